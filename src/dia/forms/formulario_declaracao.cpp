/*
 * Implements the behaviour every declaration form shares. The constructor puts a DataSource over
 * the declaration's record and connects the declaration's alterado() to atualizarDeclaracao, which
 * shows the declaration on every change and, the first time only, ends the opening through
 * concluirAbertura. The head's reference edit opens a typed month through its exit rule
 * sairDaReferencia, which calls the form's abrirMesDigitado. Closing goes through close(post):
 * pending edits are posted when asked, the declaration is discarded and the window is hidden and
 * deleted later. A window close event that close() did not start is turned into the document
 * close.
 */
#include "dia/forms/formulario_declaracao.h"

#include "core/referencia.h"
#include "dia/forms/notebook_dia.h"
#include "documents/documento_declaracao.h"
#include "documents/exclusao_documento.h"
#include "registry/contribuinte.h"
#include "shell/ajuda.h"
#include "shell/documento_aberto.h"
#include "shell/forms/data_source.h"
#include "shell/forms/db_control.h"
#include "shell/forms/db_guard.h"
#include "shell/forms/form_bindings.h"
#include "shell/forms/main_window.h"
#include "store/catalogue.h"
#include "store/database.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace diads::dia {

TF_Declaracao::TF_Declaracao(std::unique_ptr<store::Database> db,
                             std::unique_ptr<DocumentoDeclaracao> declaracao, const store::TableDef &tabela,
                             DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter, QWidget *parent)
    : QWidget(parent), m_ajuda(ajuda), m_prompter(prompter), m_documento(documento), m_db(std::move(db)),
      m_documentoDeclaracao(std::move(declaracao))
{
    // The DataSource is a QObject child of the form and goes with it; every table of bindings from
    // novosVinculos is built over it.
    m_registro = new forms::DataSource(tabela, *m_documentoDeclaracao, prompter, this);
    // Children take this 8-point font unless they set their own, so the pages and ajustarCabecalho
    // measure with it.
    QFont fonte = font();
    fonte.setPointSize(8);
    setFont(fonte);
    // Every change of the declaration reaches atualizarDeclaracao, which does nothing once the
    // form is closed or while no declaration is open.
    connect(m_documentoDeclaracao.get(), &DocumentoDeclaracao::alterado, this,
            &TF_Declaracao::atualizarDeclaracao);
}

TF_Declaracao::~TF_Declaracao() = default;

QWidget *TF_Declaracao::criarCabecalho(const QString &titulo, const QString &nomeReferencia)
{
    auto *painel = new QWidget;
    painel->setObjectName(QStringLiteral("pn_Cabecalho"));
    auto *rotuloTitulo = new QLabel(titulo, painel);
    rotuloTitulo->setObjectName(QStringLiteral("lbl_Titulo"));
    QFont grande = rotuloTitulo->font();
    grande.setPointSize(12);
    grande.setBold(true);
    rotuloTitulo->setFont(grande);

    // The edit holds MM/AAAA whatever the record keeps (a DS-MEE/EPPE and a coffee declaration keep AAAAMM).
    const store::FieldDef referencia{.name = QStringLiteral("DTREF"),
                                     .type = store::FieldType::Alpha,
                                     .size = 7,
                                     .editMask = QStringLiteral("!99/9999;1;_")};
    m_meRef = new forms::DbEdit(referencia, m_prompter, painel);
    m_meRef->setObjectName(nomeReferencia);
    m_meRef->setWidthSample(QStringLiteral("99/9999"));
    m_meRef->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Stays disabled until abrirReferencia hands the form a month; concluirAbertura disables it
    // again once the declaration is open.
    m_meRef->setEnabled(false);
    // What the rule returns is the text the edit keeps: the typed text while a declaration is
    // open, otherwise the declaration's own reference text.
    m_meRef->setExitRule([this](const QString &digitada) { return sairDaReferencia(digitada); },
                         forms::DbEdit::ExitRun::Always);
    auto *legenda = new QLabel(QStringLiteral("Referência"), painel);
    legenda->setObjectName(QStringLiteral("lbl_Referencia"));
    legenda->setBuddy(m_meRef);

    m_ufir = new QLabel(painel);
    m_ufir->setObjectName(QStringLiteral("p_UFIR"));
    m_ufir->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_ufir->setAlignment(Qt::AlignCenter);

    auto *layout = new QHBoxLayout(painel);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(rotuloTitulo);
    layout->addSpacing(40);
    layout->addWidget(legenda);
    layout->addWidget(m_meRef);
    layout->addStretch(1);
    layout->addWidget(m_ufir);
    return painel;
}

void TF_Declaracao::ajustarCabecalho()
{
    // Wide enough for the widest VRTE text, plus 16 pixels of room inside the sunken frame.
    m_ufir->setMinimumWidth(m_ufir->fontMetrics().horizontalAdvance(QStringLiteral("VRTE:  9.999,9999")) +
                            16);
    m_meRef->setFixedHeight(m_meRef->fontMetrics().height() + 6);
}

forms::FormBindings &TF_Declaracao::novosVinculos(QWidget *parent)
{
    // Each call adds a table the form owns until it is destroyed; the returned reference stays
    // valid as later calls add more, since the vector holds pointers.
    m_vinculos.push_back(
        std::make_unique<forms::FormBindings>(*m_registro, parent, forms::FormBindings::Placement::ByWindow));
    return *m_vinculos.back();
}

void TF_Declaracao::abrirReferencia(const QString &refMMAAAA)
{
    // setCurrentIndex goes to the first page without asking the notebook's guard.
    m_notebook->setCurrentIndex(0);
    m_meRef->setEnabled(true);
    m_meRef->setValue(refMMAAAA);
    m_meRef->setFocus(Qt::OtherFocusReason);
    // commit() runs the exit rule once, so sairDaReferencia opens the month now rather than when
    // the focus leaves.
    m_meRef->commit();
}

QVariant TF_Declaracao::sairDaReferencia(const QString &digitada)
{
    DocumentoDeclaracao &declaracao = documentoDeclaracao();
    // While a declaration is open, or while the document closes, an exit of the edit opens nothing
    // and keeps what was typed.
    if (declaracao.aberto() || m_documento.fechandoDocumento())
        return digitada;
    try {
        abrirMesDigitado(digitada);
    } catch (...) {
        // A refused month leaves the edit showing the declaration's reference text, and the
        // exception goes on unchanged.
        m_meRef->setValue(declaracao.textoReferencia());
        throw;
    }
    return declaracao.textoReferencia();
}

void TF_Declaracao::atualizarDeclaracao()
{
    if (m_fechado || !documentoDeclaracao().aberto())
        return;
    // Only the first show after opening gets abrindo true; later alterado() calls skip
    // concluirAbertura.
    const bool abrindo = !m_mostrado;
    m_mostrado = true;
    mostrarDeclaracao(abrindo);
    if (abrindo)
        concluirAbertura();
}

void TF_Declaracao::concluirAbertura()
{
    // Once the locks are shown, so that the focus leaving the reference edit skips locked controls.
    const QString ref = documentoDeclaracao().referencia().toMMAAAA();
    m_meRef->setValue(ref);
    m_meRef->setEnabled(false);
    m_documento.referenciaAberta(ref);
    m_ajuda.ajustar(m_documento);
}

void TF_Declaracao::mostrar(TF_Princip &principal, const Contribuinte &c)
{
    connect(this, &TF_Declaracao::ajudaPedida, &principal, &TF_Princip::abrirAjuda);
    // addSubWindow wraps the form in a QMdiSubWindow, which becomes its parent; close() hides and
    // deletes that window.
    QMdiSubWindow *janela = principal.areaDocumentos()->addSubWindow(this);
    principal.documento().abrir(*this, c.nrInscEst, c.dsRazaoSoc);
    janela->showMaximized();
    // A font larger than the usual one needs a larger main window for the form to read
    // whole, up to the screen's size; what the screen cannot hold scrolls.
    const QSize falta = minimumSizeHint() - principal.areaDocumentos()->viewport()->size();
    if (!principal.isMaximized() && (falta.width() > 0 || falta.height() > 0)) {
        QSize tamanho = principal.size() + falta.expandedTo(QSize(0, 0));
        // Bounded by the screen's available size less the frame's thickness (frameSize minus
        // size); the final expandedTo never shrinks the window.
        if (const QScreen *tela = principal.screen())
            tamanho = tamanho.boundedTo(tela->availableGeometry().size() -
                                        (principal.frameSize() - principal.size()));
        principal.resize(tamanho.expandedTo(principal.size()));
    }
}

QString TF_Declaracao::reference() const
{
    const DocumentoDeclaracao &declaracao = documentoDeclaracao();
    return declaracao.aberto() ? declaracao.referencia().toMMAAAA() : QString();
}

bool TF_Declaracao::isActive() const
{
    return documentoDeclaracao().aberto();
}

bool TF_Declaracao::confirmarControleEmFoco()
{
    QWidget *foco = focusWidget();
    auto *controle = dynamic_cast<forms::DbControl *>(foco);
    // True when the focus is not on a DbControl, is on the reference edit, or the control accepted
    // its text.
    return !controle || foco == m_meRef || controle->commit();
}

bool TF_Declaracao::fecharDeclaracao(bool post)
{
    // A refused post keeps the declaration open and makes close() return without closing anything.
    if (post && !gravarPendentes())
        return false;
    documentoDeclaracao().descartar();
    return true;
}

void TF_Declaracao::close(bool post)
{
    // With nothing open the form goes straight to tearing down.
    if (documentoDeclaracao().aberto() && !fecharDeclaracao(post))
        return;
    m_fechado = true;
    m_meRef->setEnabled(false);
    m_meRef->setValue(QString::fromLatin1(kBrancoReferencia));
    m_ufir->clear();
    // The window goes once control returns (its MDI window with it); hidden
    // now, so that a dialog the closing menu action opens, whose own event loop
    // does not run the deletion, is not shown over a closed document.
    QWidget *janela = qobject_cast<QMdiSubWindow *>(parentWidget());
    // Outside an MDI sub-window the form itself is hidden and deleted.
    if (!janela)
        janela = this;
    janela->hide();
    janela->deleteLater();
}

void TF_Declaracao::deleteDocument()
{
    DocumentoDeclaracao &declaracao = documentoDeclaracao();
    // Nothing happens when no declaration is open or the shared deletion returns false.
    if (!declaracao.aberto() ||
        !eliminarDocumentoAberto(*m_db, declaracao.inscricao(), kind(), reference(), m_prompter))
        return;
    // The deleted declaration closes without storing anything.
    declaracao.descartar();
    m_documento.fecharDocumento();
}

void TF_Declaracao::closeEvent(QCloseEvent *event)
{
    // Only a close that close() started is accepted.
    if (m_fechado) {
        event->accept();
        return;
    }
    // Any other close is refused here and turned into the document close, run through runGuarded
    // with the Prompter.
    event->ignore();
    forms::runGuarded(m_prompter, [this] { m_documento.fecharDocumento(); });
}

} // namespace diads::dia
