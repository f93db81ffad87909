/*
 * Builds the taxpayer list dialog: a read-only grid over all KADCONTR.DB records, buttons that
 * add, edit and delete taxpayers through TF_Cont and the register, and OK, which checks the
 * selected taxpayer, asks for kind and reference in TF_TipoDoc and closes the dialog. atualizar
 * reloads the grid from the table after every change, places the cursor, and enables or disables
 * OK, Alterar and Excluir. The caller reads tipo, referencia and contribuinte after exec returns.
 */
#include "documents/forms/novo_doc.h"

#include "documents/abertura_documento.h"
#include "documents/forms/tipo_doc.h"
#include "registry/forms/cont.h"
#include "shell/forms/db_grid.h"
#include "shell/forms/db_guard.h"
#include "shell/forms/font_sizing.h"
#include "store/catalogue.h"
#include "store/table.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace diads {

namespace {

QPushButton *botao(const QString &nome, const QString &texto, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(nome);
    return b;
}

} // namespace

TF_NovoDoc::TF_NovoDoc(store::Database &db, Prompter &prompter, Ajuda &ajuda, QWidget *parent)
    : QDialog(parent), m_db(db), m_cadastro(db), m_vrte(db), m_prompter(prompter), m_ajuda(ajuda),
      m_grade(new forms::DbGrid(store::tableDef(u"KADCONTR.DB"), prompter)),
      m_ok(botao(QStringLiteral("CB_Ok"), QStringLiteral("&OK"), this)),
      m_alterar(botao(QStringLiteral("BitBtn2"), QStringLiteral("&Alterar"), this)),
      m_excluir(botao(QStringLiteral("BitBtn3"), QStringLiteral("&Excluir"), this))
{
    setObjectName(QStringLiteral("F_NovoDoc"));
    setWindowTitle(QStringLiteral("Novo Documento"));

    auto *grupo = new QGroupBox(QStringLiteral("Contribuintes Cadastrados"), this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    m_grade->setParent(grupo);
    m_grade->setObjectName(QStringLiteral("DB_Grade"));
    m_grade->setReadOnly(true);
    m_grade->setRowSelect(true);
    // A list to choose from: Tab goes on to the buttons.
    m_grade->setTabKeyNavigation(false);
    m_grade->setColumns({
        {.field = QStringLiteral("NRINSCEST"),
         .caption = QStringLiteral("Inscrição Estadual"),
         .displayWidth = 16},
        {.field = QStringLiteral("DSRAZAOSOC"),
         .caption = QStringLiteral("Razão Social"),
         .displayWidth = 46},
        {.field = QStringLiteral("STSimpl"),
         .caption = QStringLiteral("Doc."),
         .displayWidth = 14,
         .calculate = [](const store::Record &r) -> QVariant { return Contribuinte::fromRecord(r).doc(); }},
    });
    m_grade->horizontalHeader()->setStretchLastSection(true);
    forms::keepColumnsWhole(m_grade, 260);
    // A double click acts as OK only while OK is enabled, that is, while the register has
    // taxpayers.
    connect(m_grade, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_ok->isEnabled())
            m_ok->click();
    });
    auto *layoutGrupo = new QVBoxLayout(grupo);
    layoutGrupo->addWidget(m_grade);

    auto *novo = botao(QStringLiteral("BitBtn1"), QStringLiteral("&Novo"), this);
    auto *cancelar = botao(QStringLiteral("BC_Cancel"), QStringLiteral("&Cancelar"), this);
    m_ok->setDefault(true);
    connect(novo, &QPushButton::clicked, this, &TF_NovoDoc::BitBtn1Click);
    connect(m_alterar, &QPushButton::clicked, this, &TF_NovoDoc::BitBtn2Click);
    connect(m_excluir, &QPushButton::clicked, this, &TF_NovoDoc::BitBtn3Click);
    connect(m_ok, &QPushButton::clicked, this, &TF_NovoDoc::CB_OkClick);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {novo, m_alterar, m_excluir})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(m_ok);
    botoes->addWidget(cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupo, 1);
    layout->addLayout(botoes);
    // The grid first, then the buttons from left to right.
    QWidget *anterior = m_grade;
    // Each widget passes Tab to the next one in this list, starting from the grid.
    for (QWidget *proximo : std::initializer_list<QWidget *>{novo, m_alterar, m_excluir, m_ok, cancelar}) {
        setTabOrder(anterior, proximo);
        anterior = proximo;
    }

    atualizar();
}

TipoDocumento TF_NovoDoc::tipo() const
{
    // Only CB_OkClick accepts; Cancelar or the close box gives Nenhum whatever m_tipo holds.
    return result() == QDialog::Accepted ? m_tipo : TipoDocumento::Nenhum;
}

void TF_NovoDoc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        atualizar();
        m_grade->setFocus();
    }
}

void TF_NovoDoc::atualizar(const QString &inscricao)
{
    // With no number given, the cursor stays on the registration number of the current row, so
    // after an edit the same taxpayer stays selected.
    const QString atual = inscricao.isEmpty() && m_grade->currentRow() >= 0
                              ? m_grade->record(m_grade->currentRow()).text(u"NRINSCEST")
                              : inscricao;
    const QList<store::Record> registros = store::Table(m_db, u"KADCONTR.DB").all();
    // A number not found, for example after a delete, puts the cursor on row 0; with a duplicate
    // number the last match wins.
    int linha = 0;
    for (int i = 0; i < registros.size(); ++i) {
        if (registros.at(i).text(u"NRINSCEST") == atual)
            linha = i;
    }
    m_grade->reload(registros, linha);
    const bool haContribuintes = !registros.isEmpty();
    m_ok->setEnabled(haContribuintes);
    m_alterar->setEnabled(haContribuintes);
    m_excluir->setEnabled(haContribuintes);
}

std::optional<Contribuinte> TF_NovoDoc::selecionado() const
{
    const int linha = m_grade->currentRow();
    if (linha < 0)
        return std::nullopt;
    // The selection is read again from the register by its registration number, not taken from the
    // grid row.
    return m_cadastro.buscar(m_grade->record(linha).text(u"NRINSCEST"));
}

void TF_NovoDoc::BitBtn1Click()
{
    TF_Cont cont(m_db, m_prompter, m_ajuda, this);
    cont.novo();
    // gravar runs only after OK; when it fails the cursor stays where it was instead of moving to
    // the new taxpayer.
    if (cont.exec() == QDialog::Accepted && cont.gravar())
        atualizar(cont.contribuinte().nrInscEst);
    else
        atualizar();
}

void TF_NovoDoc::BitBtn2Click()
{
    const std::optional<Contribuinte> c = selecionado();
    if (!c)
        return;
    TF_Cont cont(m_db, m_prompter, m_ajuda, this);
    cont.alterar(*c);
    // gravar's result is not checked; the grid reloads either way.
    if (cont.exec() == QDialog::Accepted)
        cont.gravar();
    atualizar();
}

void TF_NovoDoc::BitBtn3Click()
{
    const std::optional<Contribuinte> c = selecionado();
    if (!c)
        return;
    // The register may ask through the prompter; the grid reloads whether or not anything was
    // deleted.
    forms::runGuarded(m_prompter, [&] { m_cadastro.excluir(c->nrInscEst, m_prompter); });
    atualizar();
}

void TF_NovoDoc::CB_OkClick()
{
    const std::optional<Contribuinte> c = selecionado();
    // A taxpayer that fails the open check keeps the dialog open.
    if (!c || !forms::runGuarded(m_prompter, [&] { verificarContribuinteParaAbrir(*c); }))
        return;
    // A taxpayer with no TPDOC is treated as kTpDocDia.
    TF_TipoDoc tipoDoc(c->declaraCafe(), c->tpDoc.value_or(kTpDocDia), m_vrte, m_prompter, this);
    if (tipoDoc.exec() == QDialog::Accepted) {
        m_tipo = tipoDoc.tipo();
        m_referencia = tipoDoc.referencia();
    } else {
        m_tipo = TipoDocumento::Nenhum;
        m_referencia.clear();
    }
    m_contribuinte = c;
    accept();
}

} // namespace diads
