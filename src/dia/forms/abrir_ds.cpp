#include "dia/forms/abrir_ds.h"

#include "core/paths.h"
#include "dia/documento_ds.h"
#include "dia/forms/ds.h"
#include "dia/forms/formulario_declaracao.h"
#include "documents/forms/formularios_documento.h"
#include "registry/contribuinte.h"
#include "shell/forms/main_window.h"
#include "store/database.h"

namespace diads::dia {

std::unique_ptr<TF_Ds> novoFormularioDs(DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter,
                                        const QString &inscricao)
{
    auto db = std::make_unique<store::Database>(paths().dataFolder());
    auto declaracao = std::make_unique<DocumentoDs>(*db, inscricao);
    return std::make_unique<TF_Ds>(std::move(db), std::move(declaracao), documento, ajuda, prompter);
}

void registrarFormularioDs(FormulariosDocumento &formularios, std::function<void(TF_Ds &form)> verificar,
                           std::function<void(const DadosDua &)> imprimirDua)
{
    formularios.registrar(
        TipoDocumento::DsMee,
        [verificar, imprimirDua](TF_Princip &principal, const Contribuinte &c, const QString &refMMAAAA) {
            TF_Ds *form =
                novoFormularioDs(principal.documento(), principal.ajuda(), principal.prompter(), c.nrInscEst)
                    .release();
            if (verificar)
                form->setVerificacao([form, verificar] { verificar(*form); });
            if (imprimirDua)
                form->setImpressaoDua(imprimirDua);
            mostrarFormulario(principal, form, *form, c);
            form->abrirReferencia(refMMAAAA);
        });
}

} // namespace diads::dia
