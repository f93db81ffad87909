#pragma once

// The amounts' "Os campos não podem ter valores negativos!" and the due date's
// "Data de Vencimento Inválida" are the declaration's own (dia/mensagens_dia.h).

namespace diads::dua {

inline constexpr const char *kCaptionAtencao = "Atenção";

// Opening a DUA from a due-date line of a declaration.
inline constexpr const char *kMsgPreenchaVencimento = "Preencha a Data de Vencimento";
inline constexpr const char *kMsgPreenchaCodigo = "Preencha o Código de Receita";
inline constexpr const char *kMsgPreenchaValorReceita = "Preencha o valor da Receita";
inline constexpr const char *kMsgVencimentoInvalidoAbertura = "Data de Vancimetno Inválida";
inline constexpr const char *kMsgVencimentoAntesReferenciaAbertura =
    "A data de Vencimento tem que ser maior ou igual a referêcia do documetno";

// Exits of the edits.
inline constexpr const char *kMsgFormatoNumerico = "Formato Numérico Inválido";

// "Imprimir DUA", in the order the checks run.
inline constexpr const char *kMsgPreenchaRazaoSocial = "Preencha a Razão Social";
inline constexpr const char *kMsgPreenchaEndereco = "Preencha o Endereço";
inline constexpr const char *kMsgPreenchaMunicipio = "Preencha o Municipio";
inline constexpr const char *kMsgPreenchaUf = "Preencha a UF";
inline constexpr const char *kMsgPreenchaReferencia = "Preencha a Referência";
inline constexpr const char *kMsgPreenchaDataVencimento = "Preencha a data de vencimento";
inline constexpr const char *kMsgPreenchaTipo = "Preencha o Tipo";
inline constexpr const char *kMsgPreenchaIdentificacao = "Preencha a Identificação";
inline constexpr const char *kMsgPreechaCodigoReceita = "Preecha o Código de Receita";
inline constexpr const char *kMsgPreenchaCodigoMunicipio = "Preencha o Código do Municipio";
inline constexpr const char *kMsgVencimentoAntesReferencia =
    "Data de Vencimento deve ser maior ou igual a data de referência";
inline constexpr const char *kMsgTipoIdentificacao = "O tipo de Identificação deve ser 1,2,3 ou 4";
inline constexpr const char *kMsgIdentificacaoInvalida = "Identificação Inválida";
inline constexpr const char *kMsgCpfIdentificacao = "CPF da Identificação inválido";
inline constexpr const char *kMsgCgcIdentificacao = "CGC da Identificação inválido";
inline constexpr const char *kMsgInscricaoIdentificacao = "Inscrição Estadual da Identificação inválida";
inline constexpr const char *kMsgCodigoFunres = "Código de Receita Inválido para preenchimento do FUNRES";
// A credit larger than the amounts leaves nothing to pay: no form is printed.
inline constexpr const char *kMsgTotalNegativo = "O Total a Recolher não pode ser negativo!";
inline constexpr const char *kMsgDuaImpresso = "Dua Impresso corretamente!";

} // namespace diads::dua
