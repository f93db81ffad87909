#include "dia/forms/formulario_declaracao.h"

#include "registry/contribuinte.h"
#include "shell/document_form.h"
#include "shell/documento_aberto.h"
#include "shell/forms/db_control.h"
#include "shell/forms/db_guard.h"
#include "shell/forms/main_window.h"

#include "store/catalogue.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace diads::dia {

CabecalhoDeclaracao criarCabecalho(const QString &titulo, const QString &nomeReferencia, Prompter &prompter,
                                   forms::DbEdit::ExitRule regra)
{
    CabecalhoDeclaracao c;
    c.painel = new QWidget;
    c.painel->setObjectName(QStringLiteral("pn_Cabecalho"));
    auto *rotuloTitulo = new QLabel(titulo, c.painel);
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
    c.referencia = new forms::DbEdit(referencia, prompter, c.painel);
    c.referencia->setObjectName(nomeReferencia);
    c.referencia->setWidthSample(QStringLiteral("99/9999"));
    c.referencia->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    c.referencia->setEnabled(false);
    c.referencia->setExitRule(std::move(regra), forms::DbEdit::ExitRun::Always);
    auto *legenda = new QLabel(QStringLiteral("Referência"), c.painel);
    legenda->setObjectName(QStringLiteral("lbl_Referencia"));
    legenda->setBuddy(c.referencia);

    c.vrte = new QLabel(c.painel);
    c.vrte->setObjectName(QStringLiteral("p_UFIR"));
    c.vrte->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    c.vrte->setAlignment(Qt::AlignCenter);

    auto *layout = new QHBoxLayout(c.painel);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(rotuloTitulo);
    layout->addSpacing(40);
    layout->addWidget(legenda);
    layout->addWidget(c.referencia);
    layout->addStretch(1);
    layout->addWidget(c.vrte);
    return c;
}

void entregarReferencia(const CabecalhoDeclaracao &c, const QString &refMMAAAA)
{
    c.referencia->setEnabled(true);
    c.referencia->setValue(refMMAAAA);
    c.referencia->setFocus(Qt::OtherFocusReason);
    c.referencia->commit();
}

void ajustarCabecalho(const CabecalhoDeclaracao &c)
{
    c.vrte->setMinimumWidth(c.vrte->fontMetrics().horizontalAdvance(QStringLiteral("VRTE:  9.999,9999")) +
                            16);
    c.referencia->setFixedHeight(c.referencia->fontMetrics().height() + 6);
}

void mostrarFormulario(TF_Princip &principal, QWidget *form, DocumentForm &documento, const Contribuinte &c)
{
    QMdiSubWindow *janela = principal.areaDocumentos()->addSubWindow(form);
    principal.documento().abrir(documento, c.nrInscEst, c.dsRazaoSoc);
    janela->showMaximized();
    // A font larger than the usual one needs a larger main window for the form to read whole.
    const QSize falta = form->minimumSizeHint() - principal.areaDocumentos()->viewport()->size();
    if (!principal.isMaximized() && (falta.width() > 0 || falta.height() > 0))
        principal.resize(principal.size() + falta.expandedTo(QSize(0, 0)));
}

void descartarFormulario(QWidget *form)
{
    if (auto *janela = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        janela->deleteLater();
    else
        form->deleteLater();
}

void fecharPelaJanela(QCloseEvent *event, bool fechado, DocumentoAberto &documento, Prompter &prompter)
{
    if (fechado) {
        event->accept();
        return;
    }
    event->ignore();
    forms::runGuarded(prompter, [&documento] { documento.fecharDocumento(); });
}

void verificarEReler(const std::function<void()> &verificacao, const std::function<void()> &reler)
{
    try {
        verificacao();
    } catch (...) {
        reler();
        throw;
    }
    reler();
}

bool confirmarControleEmFoco(QWidget *form, const QWidget *referencia)
{
    QWidget *foco = form->focusWidget();
    auto *controle = dynamic_cast<forms::DbControl *>(foco);
    return !controle || foco == referencia || controle->commit();
}

} // namespace diads::dia
