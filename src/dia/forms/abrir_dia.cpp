#include "dia/forms/abrir_dia.h"

#include "dia/forms/dia.h"
#include "documents/forms/formularios_documento.h"
#include "registry/contribuinte.h"
#include "shell/forms/main_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace diads::dia {

void registrarFormularioDia(FormulariosDocumento &formularios, std::function<void(TF_Dia &form)> verificar,
                            std::function<void(const DadosDua &)> imprimirDua)
{
    formularios.registrar(TipoDocumento::Dia, [verificar, imprimirDua](TF_Princip &principal,
                                                                       const Contribuinte &c,
                                                                       const QString &refMMAAAA) {
        auto *form = new TF_Dia(principal.documento(), principal.ajuda(), principal.prompter(), c.nrInscEst);
        if (verificar)
            form->setVerificacao([form, verificar] { verificar(*form); });
        if (imprimirDua)
            form->setImpressaoDua(imprimirDua);
        QMdiSubWindow *janela = principal.mdiArea()->addSubWindow(form);
        principal.documento().abrir(*form, c.nrInscEst, c.dsRazaoSoc);
        janela->showMaximized();
        form->abrirReferencia(refMMAAAA);
    });
}

} // namespace diads::dia
