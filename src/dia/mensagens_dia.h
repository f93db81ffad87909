/*
 * Fixed captions, messages, descriptions and revenue codes of the DIA-ICMS/DS declaration, held as
 * plain const char * literals that callers convert to strings. Some texts are pieces that a caller
 * joins or completes.
 */
#pragma once

#include "core/titulo.h"

// The fixed texts of the DIA-ICMS/DS declaration, one definition each. Inside a
// text "\r" is a line break.

namespace diads::dia {

// "Erro" and "Erro!" are two separate captions.
inline constexpr const char *kCaptionErro = "Erro";
inline constexpr const char *kCaptionErroExclamacao = "Erro!";
inline constexpr const char *kCaptionAviso = "Aviso!";
inline constexpr const char *kCaptionConfirma = "Confirma?";

inline constexpr const char *kMsgJaExisteDs = "Já existe uma DS para este contribuinte neste mes!";
inline constexpr const char *kMsgSelecioneTipo = "Selecione o tipo para a DIA-ICMS.";

// Kind change to DS or DS Indústria; the codes cited changed with the 2003 numbering.
inline constexpr const char *kMsgConfirmaTipoInicio =
    "Confirma alteração no Tipo da DIA-ICMS ? \r\rEssa operação fará com que os dados contidos nos "
    "campos Quadro A (todos (exceto o campo 10)), Quadro B (18, 19 e 20), Quadro D (40), Entradas "
    "(Base Cálculo, Imposto, Isentas e Outros) e Saídas (Imposto, Isentas e Outros(exceto os itens ";
// The kind-change confirmation is kMsgConfirmaTipoInicio, then one of the two code lists, then
// kMsgConfirmaTipoFim; the list fills the parenthesis "(exceto os itens " opened in the first
// piece, and the last piece closes both parentheses.
inline constexpr const char *kMsgConfirmaTipoCodigos2003 = "5.900, 6.900 e 7.900";
inline constexpr const char *kMsgConfirmaTipoCodigosAntigos = "5.90, 6.90 e 7.90";
inline constexpr const char *kMsgConfirmaTipoFim = ")) sejam apagados e tenham seu preenchimento impedido.";

// Late presentation form: the VRTE of the confirmed date's month is missing.
inline constexpr const char *kMsgVrteNaoRegistradaMes = "VRTE não registrada para o mês ";
// The preceding text ends in a space so that a month can follow it.
inline constexpr const char *kMsgVrteAcesseTabela = "Acesse a Tabela de VRTE no menu e informe o valor.";
inline constexpr const char *kMsgDadosMultaRemovidos =
    "Os dados contidos nos Campos 47 do Quadro D e 23 do Quadro B foram removidos, esses dados deverão ser "
    "incluídos em outro campo do mesmo quadro.";

// Value validation.
inline constexpr const char *kMsgValorNegativo = "Os campos não podem ter valores negativos!";
// Pairs with the negative-value message as the two value-validation errors.
inline constexpr const char *kMsgDuasCasasDecimais = "O número pode ter no máximo duas casas decimais!";

inline constexpr const char *kMsgVencimentoInvalido = "Data de Vencimento Inválida";
inline constexpr const char *kMsgDuaNegativo = "Não é necessário imprimir DUA Negativo.";

// Field 10's credit is capped by the total debit; the next message covers the capped value being
// lowered after the exits changed.
inline constexpr const char *kMsgCampo10ExcedeDebito =
    "O valor do crédito informado no campo 10 não deve exceder o Total do Débito.";
inline constexpr const char *kMsgSaidasReduziramLimite =
    "A alteração no valor das saídas reduziu o limite para os créditos informados no campo 10, o valor "
    "anteriormente contido neste campo foi alterado para adequar-se ao novo limite.";

inline constexpr const char *kMsgConfirmaCampos36e37 =
    "Os campos 36 e 37 devem ser preenchidos apenas quando da apresentação da declaração do mês de "
    "referência abril, exceto em caso de cancelamento ou baixa de inscrição. Confirma preenchimento como "
    "sendo adequado ?";
inline constexpr const char *kMsgConfirmaCampos38e39 =
    "Os campos 38 e 39 devem ser preenchidos somente em caso de cancelamento ou baixa de inscrição. "
    "Confirma preenchimento como sendo adequado ?";

// Descriptions the system writes.
inline constexpr const char *kDescricaoEstimativa = "ICMS Estim. Microempresa";
inline constexpr const char *kDescricaoMulta = "Multa DIA/DS fora do prazo";
inline constexpr const char *kDescricaoBonus = "Bônus MEE (Art.150/RICMS)";
inline constexpr const char *kDescricaoOutros = "Outros";
// Both stock descriptions end with an open parenthesis for the caller to complete.
inline constexpr const char *kDescricaoEstoqueInicial = "Valor Estoque Inicial (";
inline constexpr const char *kDescricaoEstoqueFinal = "Valor Estoque Final (";

// Revenue codes the rules write.
inline constexpr const char *kCodigoDs = "1333";
// The revenue codes are kept as digit text, not numbers.
inline constexpr const char *kCodigoDsIndustria = "1546";
inline constexpr const char *kCodigoMulta = "8010";
inline constexpr const char *kCodigoExtinto = "1341";

// The trailing spaces separate the label from the value shown after it.
inline constexpr const char *kPanelVrte = "VRTE:  ";
// The newer title carries a trailing space and adds "Estoque"; the older one has neither.
inline constexpr const char *kTituloQuadroC = "C) Custos, Despesas e Estoque ";
inline constexpr const char *kTituloQuadroCAntigo = "C) Custos e Despesas";

} // namespace diads::dia
