/*
 * Ties F_Ds to the shared opening templates, using DocumentoDs as the declaration and
 * TipoDocumento::DsMee as the registered document type. prepararDiaDs wraps the optional
 * verification and DUA printing, and they are applied to each new form before it is shown.
 */
#include "dia/forms/abrir_ds.h"

#include "dia/documento_ds.h"
#include "dia/forms/abrir_declaracao.h"
#include "dia/forms/ds.h"

namespace diads::dia {

std::unique_ptr<TF_Ds> novoFormularioDs(DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter,
                                        const QString &inscricao)
{
    return novoFormularioDeclaracao<TF_Ds, DocumentoDs>(documento, ajuda, prompter, inscricao);
}

void registrarFormularioDs(FormulariosDocumento &formularios, std::function<void(TF_Ds &form)> verificar,
                           std::function<void(const DadosDua &)> imprimirDua)
{
    registrarFormularioDeclaracao<TF_Ds, DocumentoDs>(formularios, TipoDocumento::DsMee,
                                                      prepararDiaDs<TF_Ds>(verificar, imprimirDua));
}

} // namespace diads::dia
