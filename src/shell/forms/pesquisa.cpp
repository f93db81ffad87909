/*
 * Implements the selection dialog. Rows read through store::Database, or handed in by the caller,
 * fill a QStandardItemModel shown read-only in a grid with single-row selection. An upper-casing
 * line edit moves the grid's current row to the first row whose search field starts with the typed
 * text. consultar feeds setRegistros and then replaces the field-name headers with catalogue
 * labels, so setTitulos has to follow setRegistros. m_campos keeps the names, which coluna, valor
 * and the search all use, and the caller reads the chosen row through linhaAtual and valor after
 * OK.
 */
#include "shell/forms/pesquisa.h"

#include "store/catalogue.h"
#include "store/database.h"
#include "store/row.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace diads {

namespace {

// The label of a field of the reference tables, which are what the selection
// window lists; the field's own name when none has one.
QString tituloDoCampo(const QString &campo)
{
    // Scans every catalogue table, but only reference tables count; the first one in catalogue
    // order that holds the field with a non-empty label gives the title.
    for (const store::TableDef &tabela : store::catalogue()) {
        if (!tabela.reference)
            continue;
        if (const store::FieldDef *f = tabela.field(campo); f && !f->label.isEmpty())
            return f->label;
    }
    // Also reached for a field that no reference table labels, so that column is titled with its
    // own name.
    return campo;
}

} // namespace

TF_Pesquisa::TF_Pesquisa(QWidget *parent)
    : QDialog(parent), m_modelo(new QStandardItemModel(this)), m_grade(new QTableView(this)),
      m_pesq(new QLineEdit(this)), m_rotulo(new QLabel(QStringLiteral("&Pesquisar:"), this))
{
    setObjectName(QStringLiteral("F_Pesquisa"));
    setWindowTitle(QStringLiteral("Selecionar"));

    m_grade->setObjectName(QStringLiteral("dbg_Selecao"));
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_pesq->setObjectName(QStringLiteral("ed_Pesq"));
    // The buddy lets the label's &P mnemonic put focus on the search edit.
    m_rotulo->setBuddy(m_pesq);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("bt_OK"));
    ok->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("bt_cancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Double-clicking a row acts like pressing OK, accepting the dialog with that row current.
    connect(m_grade, &QTableView::doubleClicked, ok, &QPushButton::click);

    // The edit is upper case, like the codes it searches.
    connect(m_pesq, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const QString maiusculo = texto.toUpper();
        // textEdited comes only from the user, so the setText below raises textChanged but not
        // this signal again and cannot loop; the cursor is put back because setText moves it to
        // the end.
        if (maiusculo != texto) {
            const int cursor = m_pesq->cursorPosition();
            m_pesq->setText(maiusculo);
            m_pesq->setCursorPosition(cursor);
        }
    });
    // Runs on every change, both the user's edit and the upper-casing setText above.
    connect(m_pesq, &QLineEdit::textChanged, this, &TF_Pesquisa::ed_PesqChange);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_rotulo);
    botoes->addWidget(m_pesq, 1);
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grade);
    layout->addLayout(botoes);
    resize(520, 360);
}

void TF_Pesquisa::setRegistros(const QStringList &campos, const QList<QStringList> &linhas)
{
    m_campos = campos;
    // clear drops headers and rows together, so a second call keeps nothing of the first.
    m_modelo->clear();
    m_modelo->setColumnCount(campos.size());
    m_modelo->setHorizontalHeaderLabels(campos);
    for (const QStringList &linha : linhas) {
        QList<QStandardItem *> itens;
        // Each row gets exactly one cell per field: a short row gets empty strings from value, and
        // values beyond the field count are dropped.
        for (int c = 0; c < campos.size(); ++c)
            itens << new QStandardItem(linha.value(c));
        m_modelo->appendRow(itens);
    }
    // Starting on the first row lets valor answer even if the user never moves the cursor.
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
}

QString TF_Pesquisa::consultaPadrao()
{
    return QStringLiteral("select * from codigos order by cdcontrole");
}

void TF_Pesquisa::consultar(store::Database &db, const QString &consulta)
{
    const QList<store::Row> rows = db.select(consulta);
    QStringList campos;
    // Field names come from the first row, so an empty result of a caller's own query leaves the
    // grid with no columns.
    if (!rows.isEmpty())
        campos = rows.first().names();
    else if (consulta == consultaPadrao()) {
        // An empty Codigos.DB still shows its columns.
        for (const store::FieldDef &f : store::tableDef(u"Codigos.DB").fields)
            campos << f.name;
    }
    QList<QStringList> linhas;
    linhas.reserve(rows.size());
    for (const store::Row &row : rows) {
        QStringList valores;
        for (int c = 0; c < row.size(); ++c)
            valores << row.value(c).toString();
        linhas << valores;
    }
    // The headers first show names; the labels replace them just after, while m_campos keeps the
    // names.
    setRegistros(campos, linhas);
    QStringList titulos;
    for (const QString &campo : campos)
        titulos << tituloDoCampo(campo);
    setTitulos(titulos);
    // Only the default query sets a search field, limited to CDCONTROLE's size in the catalogue;
    // other queries leave the search field as the caller set it.
    if (consulta == consultaPadrao())
        setCampoPesquisa(QStringLiteral("CDCONTROLE"),
                         store::tableDef(u"Codigos.DB").field(u"CDCONTROLE")->size);
}

void TF_Pesquisa::setTitulos(const QStringList &titulos)
{
    m_modelo->setHorizontalHeaderLabels(titulos);
}

void TF_Pesquisa::setLarguraColuna(int coluna, int largura)
{
    m_grade->setColumnWidth(coluna, largura);
}

void TF_Pesquisa::setCampoPesquisa(const QString &campo, int tamanho)
{
    m_campoPesquisa = campo;
    // 32767 is QLineEdit's own default maximum, so a zero or negative size means no practical
    // limit.
    m_pesq->setMaxLength(tamanho > 0 ? tamanho : 32767);
}

int TF_Pesquisa::coluna(const QString &campo) const
{
    for (int c = 0; c < m_campos.size(); ++c) {
        // Field names match whatever their case; -1 tells the caller the field is not shown.
        if (m_campos.at(c).compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int TF_Pesquisa::linhaAtual() const
{
    const QModelIndex atual = m_grade->currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

QString TF_Pesquisa::valor(const QString &campo) const
{
    const int c = coluna(campo);
    const int linha = linhaAtual();
    // An unknown field or an empty grid gives an empty string instead of reading an invalid index.
    if (c < 0 || linha < 0)
        return {};
    return m_modelo->index(linha, c).data().toString();
}

void TF_Pesquisa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // When the edit held text, clearing raises textChanged with an empty text, which every value
    // starts with, so the cursor returns to the first row when a search field is set.
    m_pesq->clear();
    m_pesq->setFocus();
}

void TF_Pesquisa::ed_PesqChange(const QString &texto)
{
    // Like a partial, case-insensitive locate: no match leaves the cursor where it is.
    const int c = coluna(m_campoPesquisa);
    // Without a known search field, typing only fills the edit.
    if (c < 0)
        return;
    for (int linha = 0; linha < m_modelo->rowCount(); ++linha) {
        const QModelIndex indice = m_modelo->index(linha, c);
        // A linear scan where the first prefix match wins: with rows 100, 120 and 125 in that
        // order, typing 12 lands on 120, and 13 matches nothing, so the cursor stays.
        if (indice.data().toString().startsWith(texto, Qt::CaseInsensitive)) {
            m_grade->setCurrentIndex(indice);
            m_grade->scrollTo(m_grade->currentIndex());
            return;
        }
    }
}

} // namespace diads
