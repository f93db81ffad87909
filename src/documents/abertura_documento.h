#pragma once

namespace diads {

struct Contribuinte;

// OK of the list window "Abrir Documento" (CB_OkClick): the selected taxpayer
// needs its address, municipality and CNPJ before a document is opened for it,
// else {"DIA/DS/CAFÉ", "O Contribuinte não possui Endereço/Municipio/CNPJ
// preenchidos!"} and the window stays open. The kind dialog then starts from
// EscolhaTipoDocumento(c.declaraCafe(), c.tpDoc).
void verificarContribuinteParaAbrir(const Contribuinte &c);

inline constexpr const char *kMsgContribuinteIncompleto =
    "O Contribuinte não possui Endereço/Municipio/CNPJ preenchidos!";

} // namespace diads
