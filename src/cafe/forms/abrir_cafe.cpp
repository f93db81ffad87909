#include "cafe/forms/abrir_cafe.h"

#include "cafe/documento_cafe.h"
#include "cafe/forms/cafe.h"
#include "core/paths.h"
#include "dia/forms/formulario_declaracao.h"
#include "documents/forms/formularios_documento.h"
#include "registry/contribuinte.h"
#include "shell/forms/main_window.h"
#include "store/database.h"

namespace diads::cafe {

std::unique_ptr<TF_Cafe> novoFormularioCafe(DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter,
                                            const QString &inscricao)
{
    auto db = std::make_unique<store::Database>(paths().dataFolder());
    auto declaracao = std::make_unique<DocumentoCafe>(*db, inscricao);
    return std::make_unique<TF_Cafe>(std::move(db), std::move(declaracao), documento, ajuda, prompter);
}

void registrarFormularioCafe(FormulariosDocumento &formularios)
{
    formularios.registrar(TipoDocumento::Cafe, [](TF_Princip &principal, const Contribuinte &c,
                                                  const QString &refMMAAAA) {
        TF_Cafe *form =
            novoFormularioCafe(principal.documento(), principal.ajuda(), principal.prompter(), c.nrInscEst)
                .release();
        QObject::connect(form, &TF_Cafe::ajudaPedida, &principal, &TF_Princip::abrirAjuda);
        dia::mostrarFormulario(principal, form, *form, c);
        form->abrirReferencia(refMMAAAA);
    });
}

} // namespace diads::cafe
