/*
 * Builds the consult dialog: a combo of the taxpayers read once at construction, a two-column grid
 * of the chosen taxpayer's documents, and open, delete and close buttons. Choosing a taxpayer
 * refills the grid from listarDocumentos; the grid never has fewer than one row, so with no
 * documents it shows a single blank row whose empty Ref disables OK and makes delete a no-op.
 * Opening goes through FormulariosDocumento::abrir and closes the dialog only when the form
 * opened; deleting goes through excluirDaConsulta and then rebuilds the grid near the same row.
 * Both run inside forms::runGuarded.
 */
#include "documents/forms/consult.h"

#include "documents/exclusao_documento.h"
#include "documents/forms/formularios_documento.h"
#include "registry/cadastro_contribuintes.h"
#include "shell/forms/db_guard.h"
#include "shell/forms/font_sizing.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace diads {

TF_Consult::TF_Consult(store::Database &db, Prompter &prompter, const FormulariosDocumento &formularios,
                       QWidget *parent)
    : QDialog(parent), m_db(db), m_prompter(prompter), m_formularios(formularios),
      m_contribuintes(CadastroContribuintes(db).lista()), m_contribuinte(new QComboBox(this)),
      m_grade(new QTableWidget(1, 2, this)), m_abrir(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("F_Consult"));
    setWindowTitle(QStringLiteral("Consultar/Excluir Documentos por Contribuinte"));

    m_contribuinte->setObjectName(QStringLiteral("cbx_Contr"));
    for (const Contribuinte &c : std::as_const(m_contribuintes))
        m_contribuinte->addItem(c.descricao());
    m_contribuinte->setMinimumContentsLength(50);
    auto *rotulo = new QLabel(QStringLiteral("Contribuinte:"), this);
    rotulo->setBuddy(m_contribuinte);

    m_grade->setObjectName(QStringLiteral("Grade"));
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Ref."), QStringLiteral("Tipo do Documento")});
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->verticalHeader()->hide();
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setTabKeyNavigation(false);
    forms::keepColumnsWhole(m_grade, 240);
    // Installed after keepColumnsWhole, so it runs first: the widths, then the grid's size from them.
    forms::followFonts(m_grade, [this] {
        const QFontMetrics fm = m_grade->fontMetrics();
        // Column 0 fits the text "99/9999" plus two average characters of padding; column 1 fits
        // 50 average characters.
        m_grade->setColumnWidth(0,
                                fm.horizontalAdvance(QStringLiteral("99/9999")) + 2 * fm.averageCharWidth());
        m_grade->setColumnWidth(1, 50 * fm.averageCharWidth());
    });

    m_abrir->setObjectName(QStringLiteral("BitBtn1"));
    auto *excluir = new QPushButton(QStringLiteral("Excluir"), this);
    excluir->setObjectName(QStringLiteral("BitBtn2"));
    // The dialog's own way out besides the title bar's close box.
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btn_Fechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    // Also fires when showEvent clears the selection, which then empties the grid through the
    // no-taxpayer branch.
    connect(m_contribuinte, &QComboBox::currentIndexChanged, this, &TF_Consult::cbx_ContrChange);
    connect(m_grade, &QTableWidget::currentCellChanged, this, &TF_Consult::atualizarBotoes);
    // A double click takes the same path as OK, with the same checks, so it does nothing on a row
    // OK would refuse.
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, &TF_Consult::BitBtn1Click);
    connect(m_abrir, &QPushButton::clicked, this, &TF_Consult::BitBtn1Click);
    connect(excluir, &QPushButton::clicked, this, &TF_Consult::BitBtn2Click);

    auto *topo = new QHBoxLayout;
    topo->addWidget(rotulo);
    topo->addWidget(m_contribuinte, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_abrir);
    botoes->addWidget(excluir);
    botoes->addWidget(fechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);

    limparGrade();
}

void TF_Consult::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows coming from the window system, such as restoring from minimised, keep the selection;
    // only a show by the application starts over.
    if (event->spontaneous())
        return;
    m_contribuinte->setCurrentIndex(-1);
    limparGrade();
    m_contribuinte->setFocus();
}

std::optional<Contribuinte> TF_Consult::contribuinte() const
{
    const int i = m_contribuinte->currentIndex();
    if (i < 0)
        return std::nullopt;
    return m_contribuintes.at(i);
}

LinhaConsulta TF_Consult::linhaAtual() const
{
    const int linha = m_grade->currentRow();
    if (linha < 0)
        return {};
    const auto texto = [&](int coluna) {
        const QTableWidgetItem *item = m_grade->item(linha, coluna);
        // A blank row has no items, so it yields empty texts.
        return item ? item->text() : QString();
    };
    return {texto(0), texto(1)};
}

void TF_Consult::limparGrade()
{
    m_grade->clearContents();
    // clearContents keeps the rows, so the count is cut back to one blank row here.
    m_grade->setRowCount(1);
    atualizarBotoes();
}

void TF_Consult::cbx_ContrChange()
{
    const std::optional<Contribuinte> c = contribuinte();
    const QList<LinhaConsulta> linhas = c ? listarDocumentos(m_db, c->nrInscEst) : QList<LinhaConsulta>();
    m_grade->clearContents();
    // Three documents give three rows; none gives one blank row.
    m_grade->setRowCount(std::max<int>(1, int(linhas.size())));
    for (int i = 0; i < linhas.size(); ++i) {
        m_grade->setItem(i, 0, new QTableWidgetItem(linhas.at(i).ref));
        m_grade->setItem(i, 1, new QTableWidgetItem(linhas.at(i).tipo));
    }
    // The cell may already be (0, 0), in which case currentCellChanged does not fire, so the
    // buttons are refreshed explicitly.
    m_grade->setCurrentCell(0, 0);
    atualizarBotoes();
}

void TF_Consult::atualizarBotoes()
{
    const LinhaConsulta linha = linhaAtual();
    // OK is enabled only for a row with a Ref whose kind label maps to a registered form.
    m_abrir->setEnabled(!linha.ref.isEmpty() && m_formularios.possui(tipoDaLinha(linha.tipo)));
}

void TF_Consult::BitBtn1Click()
{
    const LinhaConsulta linha = linhaAtual();
    const std::optional<Contribuinte> c = contribuinte();
    // The enabled check is what stops a double click on a row without a form.
    if (!c || linha.ref.isEmpty() || !m_abrir->isEnabled())
        return;
    bool aberto = false;
    forms::runGuarded(m_prompter,
                      [&] { aberto = m_formularios.abrir(tipoDaLinha(linha.tipo), *c, linha.ref); });
    // abrir returns false when a document stayed open or the kind has no form; the dialog then
    // stays open.
    if (aberto)
        accept();
}

void TF_Consult::BitBtn2Click()
{
    const std::optional<Contribuinte> c = contribuinte();
    if (!c)
        return;
    // Taken before the delete, because rebuilding the grid moves the cursor to row 0.
    const int linha = m_grade->currentRow();
    forms::runGuarded(m_prompter, [&] {
        if (excluirDaConsulta(m_db, c->nrInscEst, linhaAtual(), m_prompter)) {
            cbx_ContrChange();
            // Deleting row 2 of three leaves two rows and the cursor on row 1; deleting the only
            // document leaves the blank row 0.
            m_grade->setCurrentCell(std::min(linha, m_grade->rowCount() - 1), 0);
        }
    });
}

} // namespace diads
