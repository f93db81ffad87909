/*
 * Ties F_Dia to the shared opening templates, using DocumentoDia as the declaration and
 * TipoDocumento::Dia as the registered document type. prepararDiaDs wraps the optional
 * verification and DUA printing, and they are applied after the form is created and before it is
 * shown.
 */
#include "dia/forms/abrir_dia.h"

#include "dia/documento_dia.h"
#include "dia/forms/abrir_declaracao.h"
#include "dia/forms/dia.h"

namespace diads::dia {

std::unique_ptr<TF_Dia> novoFormularioDia(DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter,
                                          const QString &inscricao)
{
    return novoFormularioDeclaracao<TF_Dia, DocumentoDia>(documento, ajuda, prompter, inscricao);
}

void registrarFormularioDia(FormulariosDocumento &formularios, std::function<void(TF_Dia &form)> verificar,
                            std::function<void(const DadosDua &)> imprimirDua)
{
    registrarFormularioDeclaracao<TF_Dia, DocumentoDia>(formularios, TipoDocumento::Dia,
                                                        prepararDiaDs<TF_Dia>(verificar, imprimirDua));
}

} // namespace diads::dia
