#pragma once

// The fixed texts of the coffee declaration, one definition each.

namespace diads::cafe {

inline constexpr const char *kTituloCafe = "Movimento Café Cru";
inline constexpr const char *kTituloCertificados = "Certificados de Origem/Aproveitamento";

// Typing rules of the items and of the initial stock.
inline constexpr const char *kMsgConteudoInvalido =
    "Conteúdo Inválido. Efetue a correção ou tecle <Esc> para cancelar a linha";
inline constexpr const char *kMsgDataInvalida = "Data Inválida";
inline constexpr const char *kMsgSacasFaixa = "O Valor deve estar entre 0 e 9999";
inline constexpr const char *kMsgEstoqueFaixa = "O Valor deve estar entre 0 e 9999999";
inline constexpr const char *kMsgValorInteiro = "O valor deve ser inteiro";
inline constexpr const char *kMsgIcmsNegativo = "O campo não pode ter valor negativo!";
inline constexpr const char *kMsgIcmsCasas = "O número pode ter no máximo duas casas decimais!";
inline constexpr const char *kMsgIcmsExcede = "O valor digitado não pode exceder 999999999999,99!";

// Cancelling the edit of an item whose certificates changed kind.
inline constexpr const char *kMsgCancelarCertificados =
    "Foram preenchidos vários certificados, para cancelar, elimine os excedentes, mantendo apenas um "
    "certificado de origem.";
// Opening the certificates of an item while another item of the invoice holds them.
inline constexpr const char *kMsgCertificadosOutroItem =
    "Os certicados estão cadastrados para outro item desta Nota. Qualquer modificação deverá ser efetuada "
    "no referido item.";

// Storing a certificate.
inline constexpr const char *kMsgCertificadoNumero =
    "O Número do certificado deve ser preenchido. Efetue a correção ou tecle <Esc> para cancelar a linha";
inline constexpr const char *kMsgCertificadoValor =
    "O valor do certificado deve ser informado. Efetue a correção ou tecle <Esc> para cancelar a linha";
inline constexpr const char *kMsgCertificadoDigito =
    "O digito verificador do Número do certificado é inválido. "
    "Efetue a correção ou tecle <Esc> para cancelar a linha";
inline constexpr const char *kMsgCertificadoRepetido =
    "Este certificado já esta cadastrado para esta operacao. Efetue a correção ou tecle <Esc> para cancelar "
    "a "
    "linha";
inline constexpr const char *kMsgUmCertificadoOrigem =
    "As operações de Entrada devem ter apenas um Certificado "
    "de Origem. Efetue a correção ou tecle <Esc> para cancelar "
    "a linha";
// The duplicate-origin message: kMsgOrigemUsada + IE + kMsgOrigemReferencia + MM/AAAA
// [+ kMsgOrigemNota + NRNOTA + kMsgOrigemData + DTNOTA] + kMsgOrigemFim.
inline constexpr const char *kMsgOrigemUsada = "Número do certificao de origem já utilizado para a Inscrição "
                                               "Estadual ";
inline constexpr const char *kMsgOrigemReferencia = ", Referência ";
inline constexpr const char *kMsgOrigemNota = ", Nota Fiscal ";
inline constexpr const char *kMsgOrigemData = " de ";
inline constexpr const char *kMsgOrigemFim = ".   Efetue a correção ou tecle <Esc> para cancelar a linha";

// The pending verification.
inline constexpr const char *kPendEstoqueInicial = ". Estoque Inicial deve ser preechido";
inline constexpr const char *kPendEstoqueNegativo = ". Estoque Final não pode ser negativo";
inline constexpr const char *kObsEstoqueAnterior =
    ". Estoque Inicial diferente do Estoque Final do mês anterior";

} // namespace diads::cafe
