/*
 * Builds the F_Gerar dialog and connects it to an `entrega::GeracaoDisquete` that does the work.
 * Leaving the month field builds the document list, and OK packs the widgets' state into a
 * `PedidoGeracao` and runs `gerar` synchronously on the GUI thread. The nested `Progresso` drives
 * the label and bar under the group box and pumps events at each step, which keeps the window
 * painted and lets Cancelar and Escape reach the dialog during the run. `m_gerando` marks the run;
 * while it is set, those two ask the generation to cancel instead of closing. Printing is lent to
 * the generation through two callbacks: one opens a single canvas per run, the other drops it.
 */
#include "delivery/forms/gerar.h"

#include "core/prompter.h"
#include "core/user_error.h"
#include "internet/gravacao_disquete.h"
#include "reports/forms/impressao.h"
#include "reports/forms/printer_canvas.h"
#include "shell/forms/db_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace diads {

namespace {

// Sets the object name and returns the same widget, so creation and naming fit into one
// expression.
template <typename W> W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

} // namespace

// `gerar` passes the same maximum (2n+62) to every stage, so only the first stage resets the bar
// and later stages continue from the position reached.
void TF_Gerar::Progresso::start(const QString &label, int maximum)
{
    m_janela.m_evento->setText(label);
    // One gauge for the whole run: a new stage keeps the position reached.
    if (m_janela.m_gauge->maximum() != maximum) {
        m_janela.m_gauge->setMaximum(maximum);
        m_janela.m_gauge->setValue(0);
    }
    m_janela.m_evento->show();
    m_janela.m_gauge->show();
    // Pumped so the new label is painted before the stage's work blocks the thread.
    QApplication::processEvents();
}

void TF_Gerar::Progresso::step()
{
    // Clamped at the maximum: with a maximum of 68 and a value of 68, further steps leave it at
    // 68.
    m_janela.m_gauge->setValue(qMin(m_janela.m_gauge->value() + 1, m_janela.m_gauge->maximum()));
    // This event pump is what lets a Cancelar click reach `CancelBtnClick` while `gerar` is still
    // running.
    QApplication::processEvents();
}

// Used while waiting without progress, such as the pause before the ZEB component runs; the bar
// does not move.
void TF_Gerar::Progresso::idle()
{
    QApplication::processEvents();
}

// Restores the initial label and a zero bar, so the next run starts from a clean area.
void TF_Gerar::Progresso::finish()
{
    m_janela.m_evento->setText(QStringLiteral("Gerando..."));
    m_janela.m_evento->hide();
    m_janela.m_gauge->hide();
    m_janela.m_gauge->setValue(0);
}

// `m_progresso` is declared before `m_geracao`, so it is fully built when the generation takes a
// reference to it.
TF_Gerar::TF_Gerar(store::Database &dados, entrega::ModoGeracao modo, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_prompter(prompter), m_progresso(*this),
      m_geracao(std::make_unique<entrega::GeracaoDisquete>(dados, prompter, m_progresso, modo))
{
    setObjectName(QStringLiteral("F_Gerar"));
    setWindowTitle(modo == entrega::ModoGeracao::Zeb ? QStringLiteral("Gerar Disquete - ZEB")
                                                     : QStringLiteral("Gerar Disquete"));
    // The ZEB settings are read again each time the dialog is built, so changed settings apply to
    // the next window.
    m_geracao->definirParametrosZeb(entrega::lerParametrosZeb());
    // The kind of print is ignored: receipts and relation share the one canvas from
    // `abrirImpressao`. The second callback drops that canvas, ending its output.
    m_geracao->definirImpressao([this](entrega::GeracaoDisquete::Impresso) { return abrirImpressao(); },
                                [this] { m_canvas.reset(); });

    auto *grupo = new QGroupBox;
    auto *campos = new QFormLayout;
    m_ref = nomeado(new QLineEdit, "ME_Ref");
    // Two digits, a slash and four digits, with `_` shown for blanks.
    m_ref->setInputMask(QStringLiteral("99/9999;_"));
    // Wide enough for the mask's text plus a margin; one extra digit in the sample gives some
    // slack.
    m_ref->setMaximumWidth(m_ref->fontMetrics().horizontalAdvance(QStringLiteral("99/99999")) + 16);
    campos->addRow(QStringLiteral("Mês Refência"), m_ref);

    auto *pessoas = nomeado(new QGroupBox(QStringLiteral("Gerar disquete")), "QTPessoa");
    m_selecionadas = nomeado(new QRadioButton(QStringLiteral("Para as empresas selecionadas")), "QTPessoa0");
    m_grupo = nomeado(new QRadioButton(QStringLiteral("Para o grupo inteiro")), "QTPessoa1");
    // Starts on the selected companies, so the list stays enabled until the group is chosen.
    m_selecionadas->setChecked(true);
    auto *pessoasLayout = new QVBoxLayout(pessoas);
    pessoasLayout->addWidget(m_selecionadas);
    pessoasLayout->addWidget(m_grupo);

    m_lista = nomeado(new QListWidget, "InscEst");
    // Extended selection allows several documents, which OK turns into `selecionadas`.
    m_lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_lista->setFont(fixa);
    // A fixed-pitch font keeps the padded columns of `EntradaGeracao::texto` aligned; the width
    // fits 60 of the widest letter.
    m_lista->setMinimumWidth(QFontMetrics(fixa).horizontalAdvance(QString(60, QLatin1Char('M'))));

    m_drive = nomeado(new QComboBox, "NMDrive");
    // Only A: and B:, the two drives `gerar` accepts.
    m_drive->addItems({QStringLiteral("A:"), QStringLiteral("B:")});
    auto *driveLayout = new QFormLayout;
    driveLayout->addRow(QStringLiteral("Drive para geração"), m_drive);

    m_recibo = nomeado(new QCheckBox(QStringLiteral("Emitir Recibo p/ Entregar à ARE")), "StRecibo");
    m_relacao = nomeado(new QCheckBox(QStringLiteral("Emitir Relação de Documentos Gravados no Disquete")),
                        "cbx_Relacao");

    auto *grupoLayout = new QVBoxLayout(grupo);
    grupoLayout->addLayout(campos);
    grupoLayout->addWidget(pessoas);
    grupoLayout->addWidget(m_lista, 1);
    grupoLayout->addLayout(driveLayout);
    grupoLayout->addWidget(m_recibo);
    grupoLayout->addWidget(m_relacao);

    m_ok = nomeado(new QPushButton(QStringLiteral("OK")), "OKBtn");
    m_cancel = nomeado(new QPushButton(QStringLiteral("Cancelar")), "CancelBtn");
    auto *config = nomeado(new QPushButton(QStringLiteral("Impressora")), "config");
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(m_ok);
    botoes->addWidget(m_cancel);
    botoes->addWidget(config);
    botoes->addStretch();

    m_evento = nomeado(new QLabel(QStringLiteral("Gerando...")), "l_Evento");
    m_gauge = nomeado(new QProgressBar, "Prog");
    // Hidden until `Progresso::start` shows them for a run.
    m_evento->hide();
    m_gauge->hide();

    auto *cima = new QHBoxLayout;
    cima->addWidget(grupo, 1);
    cima->addLayout(botoes);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cima, 1);
    layout->addWidget(m_evento);
    layout->addWidget(m_gauge);

    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    // `editingFinished` also fires when focus leaves the field, which is why `ME_RefExit` checks
    // where the focus went.
    connect(m_ref, &QLineEdit::editingFinished, this, &TF_Gerar::ME_RefExit);
    connect(m_selecionadas, &QRadioButton::toggled, this, &TF_Gerar::QTPessoaClick);
    connect(m_ok, &QPushButton::clicked, this, &TF_Gerar::OKBtnClick);
    connect(m_cancel, &QPushButton::clicked, this, &TF_Gerar::CancelBtnClick);
    connect(config, &QPushButton::clicked, this, &TF_Gerar::configClick);
    m_ref->setFocus();
}

TF_Gerar::~TF_Gerar() = default;

void TF_Gerar::ME_RefExit()
{
    // Leaving for "Cancelar" builds nothing.
    if (m_gerando || QApplication::focusWidget() == m_cancel)
        return;
    forms::runGuarded(m_prompter, [this] {
        // Cleared first, so a failed build leaves the list empty rather than showing another
        // month's documents.
        m_lista->clear();
        const QString ref = m_geracao->montarLista(m_ref->text());
        // `montarLista` returns the normalized reference, which replaces what was typed.
        m_ref->setText(ref);
        m_lista->addItems(m_geracao->textosLista());
        // The common case, the first document, needs no click.
        if (m_lista->count() > 0)
            m_lista->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        // Re-applies the group choice so that, in group mode, the new items are all selected.
        QTPessoaClick();
    });
}

// In group mode every item is selected and the list is locked; switching back unlocks it but keeps
// that selection.
void TF_Gerar::QTPessoaClick()
{
    const bool grupo = m_grupo->isChecked();
    if (grupo)
        m_lista->selectAll();
    m_lista->setEnabled(!grupo);
}

void TF_Gerar::OKBtnClick()
{
    entrega::PedidoGeracao pedido;
    // The first character of the drive text, "A:" giving `A`.
    pedido.unidade = m_drive->currentText().at(0);
    pedido.grupoInteiro = m_grupo->isChecked();
    for (const QListWidgetItem *item : m_lista->selectedItems())
        pedido.selecionadas << m_lista->row(item);
    pedido.recibos = m_recibo->isChecked();
    pedido.relacao = m_relacao->isChecked();

    internet::retomarGravacaoNaUnidade(pedido.unidade, m_prompter);
    // Set before `gerar` so Cancelar and Escape, arriving through the event pumping, request
    // cancellation instead of closing the dialog.
    m_gerando = true;
    m_ok->setEnabled(false);
    std::optional<entrega::ResultadoGeracao> resultado;
    bool cancelada = false;
    try {
        // A `UserError` is shown and keeps the window open; a confirmed cancellation closes it.
        // Other exceptions leave this method.
        resultado = m_geracao->gerar(pedido);
    } catch (const UserError &e) {
        m_prompter.error(e.caption(), e.text());
    } catch (const entrega::GeracaoCancelada &) {
        cancelada = true;
    }
    // Reset after every outcome, so a canvas opened by this run never carries into the next one.
    m_canvas.reset(); // ends what a refused or failed generation printed
    m_gerando = false;
    m_ok->setEnabled(true);
    // Gerada accepts. A cancellation, or an interrupted run flagged `fecharDialogo`, rejects.
    // Pendencias and shown errors leave the dialog open.
    if (resultado && resultado->situacao == entrega::ResultadoGeracao::Situacao::Gerada)
        accept();
    else if (cancelada || (resultado && resultado->fecharDialogo))
        QDialog::reject();
}

void TF_Gerar::CancelBtnClick()
{
    // Only raises a request; `GeracaoDisquete::passo` asks for confirmation at its next step.
    if (m_gerando)
        m_geracao->pedirCancelamento();
    else
        QDialog::reject();
}

void TF_Gerar::reject()
{
    // Escape while the generation runs asks to cancel, like the button.
    if (m_gerando)
        m_geracao->pedirCancelamento();
    else
        QDialog::reject();
}

void TF_Gerar::configClick()
{
    // Created lazily at high resolution; it keeps its settings between opens of the dialog.
    if (!m_impressora)
        m_impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialogo(m_impressora.get(), this);
    dialogo.setWindowTitle(QStringLiteral("Configurar impressora"));
    // A refused dialog discards the printer, so the next print falls back to the PDF dialog.
    if (dialogo.exec() != QDialog::Accepted)
        m_impressora.reset();
}

reports::Canvas *TF_Gerar::abrirImpressao()
{
    // Receipts and relation go to one destination, chosen once; the window closes
    // after this generation, so the printer set up is used once.
    if (m_canvas)
        return m_canvas.get();
    if (m_impressora)
        m_canvas = std::make_unique<reports::PrinterCanvas>(std::move(m_impressora));
    else
        m_canvas = reports::abrirImpressao(
            this, {QStringLiteral("Salvar os recibos e a relação em PDF"),
                   reports::nomeArquivoPdf(QStringLiteral("recibos"), {reports::dataDoArquivoPdf()})});
    // May be null if no destination was chosen; the generation then skips that print.
    return m_canvas.get();
}

} // namespace diads
