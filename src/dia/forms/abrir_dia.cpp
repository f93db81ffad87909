#include "dia/forms/abrir_dia.h"

#include "core/paths.h"
#include "dia/documento_dia.h"
#include "dia/forms/dia.h"
#include "dia/forms/formulario_declaracao.h"
#include "documents/forms/formularios_documento.h"
#include "registry/contribuinte.h"
#include "shell/forms/main_window.h"
#include "store/database.h"

namespace diads::dia {

std::unique_ptr<TF_Dia> novoFormularioDia(DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter,
                                          const QString &inscricao)
{
    auto db = std::make_unique<store::Database>(paths().dataFolder());
    auto declaracao = std::make_unique<DocumentoDia>(*db, inscricao);
    return std::make_unique<TF_Dia>(std::move(db), std::move(declaracao), documento, ajuda, prompter);
}

void registrarFormularioDia(FormulariosDocumento &formularios, std::function<void(TF_Dia &form)> verificar,
                            std::function<void(const DadosDua &)> imprimirDua)
{
    formularios.registrar(
        TipoDocumento::Dia,
        [verificar, imprimirDua](TF_Princip &principal, const Contribuinte &c, const QString &refMMAAAA) {
            TF_Dia *form =
                novoFormularioDia(principal.documento(), principal.ajuda(), principal.prompter(), c.nrInscEst)
                    .release();
            if (verificar)
                form->setVerificacao([form, verificar] { verificar(*form); });
            if (imprimirDua)
                form->setImpressaoDua(imprimirDua);
            QObject::connect(form, &TF_Dia::ajudaPedida, &principal, &TF_Princip::abrirAjuda);
            mostrarFormulario(principal, form, *form, c);
            form->abrirReferencia(refMMAAAA);
        });
}

} // namespace diads::dia
