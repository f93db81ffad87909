/*
 * Builds F_Cafe over a DocumentoCafe and registers that form under TipoDocumento::Cafe, both
 * through the shared declaration-opening templates of the dia forms.
 */
#include "cafe/forms/abrir_cafe.h"

#include "cafe/documento_cafe.h"
#include "cafe/forms/cafe.h"
#include "dia/forms/abrir_declaracao.h"

namespace diads::cafe {

std::unique_ptr<TF_Cafe> novoFormularioCafe(DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter,
                                            const QString &inscricao)
{
    return dia::novoFormularioDeclaracao<TF_Cafe, DocumentoCafe>(documento, ajuda, prompter, inscricao);
}

void registrarFormularioCafe(FormulariosDocumento &formularios)
{
    dia::registrarFormularioDeclaracao<TF_Cafe, DocumentoCafe>(formularios, TipoDocumento::Cafe);
}

} // namespace diads::cafe
