#include "dia/forms/formulario_declaracao.h"

#include "registry/contribuinte.h"
#include "shell/document_form.h"
#include "shell/documento_aberto.h"
#include "shell/forms/db_guard.h"
#include "shell/forms/main_window.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace diads::dia {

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

} // namespace diads::dia
