#pragma once

// The fixed texts of the DS-MEE/EPPE declaration and of its pending
// verification, one definition each. Inside a text "\r" is a line break. Texts
// shared with the DIA-ICMS/DS live in mensagens_dia.h and verificacao_mensagens.h.

namespace diads::dia {

// The reference rule of F_Ds.
inline constexpr const char *kMsgFormatoDsEncerrado =
    "A partir da referência 01/2002 não deve ser utilizado este formato de DS.";
inline constexpr const char *kMsgJaExisteDia = "Já existe uma DIA - ICMS neste mes para este contribuinte!";
inline constexpr const char *kMsgReceitaAcumuladaExcedida =
    "A Receita acumulada ultrapassa o valor máximo de 840.000,0000 VRTEs!";

// Late presentation form: the VRTE of the confirmed date's month is missing (the
// month goes between the two texts, followed by "." and a line break).
inline constexpr const char *kMsgVrteAcesseTabelaDs = "Acesse a tabela de VRTE no menu e informe o valor.";
inline constexpr const char *kMsgDadosCampo52Removidos =
    "Os dados contidos no Campo 52 do Quadro E foram removidos, esses dados deverão ser incluídos em outro "
    "campo do mesmo quadro.";

inline constexpr const char *kMsgQuatroCasasDecimais = "O número pode ter no máximo quatro casas decimais!";
inline constexpr const char *kMsgErroRecolhimentoBruto = "Erro ao calcular Recolhimento mensal bruto!";

// Accumulated revenue ceiling, in VRTE.
inline constexpr double kReceitaAcumuladaMaxima = 840000.0;

// Pending verification.
inline constexpr const char *kPendDsEncerrada[] = {
    ". A partir da Referência 01/2002 os contribuintes que entregavam DS", "  passarão a entregar DIA-MEE."};
inline constexpr const char *kPendReceitaMensalSuperior[] = {
    ". A Receita Mensal em VRTE não pode ser superior a Receita Acumulada", "  no Exercício"};
inline constexpr const char *kPendReceitaAcumuladaExcedida =
    ". A Receita acumulada ultrapassa o valor máximo de 840.000 VRTEs";
inline constexpr const char *kPendJaneiro[] = {
    ". No mês de janeiro o Campo 01 deve ser igual ao Campo 02 convertido", "  em VRTE"};
inline constexpr const char *kPendEntradas20Limite =
    ". Entradas com Direito a dedução de 20% excedeu limite máximo 999.999.999,99";
inline constexpr const char *kPendEntradas12Limite =
    ". Entradas com Direito a dedução de 12% excedeu limite máximo 999.999.999,99";
inline constexpr const char *kPendRecolhimentoBrutoLimite =
    ". O Recolhimento Bruto excedeu limite máximo 999.999.999,99";
inline constexpr const char *kPendDeducaoEmpregadosLimite =
    ". O Dedução relativa a empregados excedeu limite máximo 999.999.999,99";
inline constexpr const char *kPendIcmsRecolherLimite =
    ". O Valor do ICMS a recolher excedeu limite máximo 999.999.999,99";
inline constexpr const char *kPendIcmsLiquidoLimite =
    ". O Valor do ICMS Líquido excedeu limite máximo 999.999.999,99";
inline constexpr const char *kPendTotalIcmsLimite =
    ". O Total do ICMS a recolher excedeu limite máximo 999.999.999,99";
inline constexpr const char *kObsCampo22[] = {". O Campo 22 somente deverá ser preenchido no caso",
                                              "  de o estabelecimento ter até três meses de início de      ",
                                              "  Atividade e possuir dedução acumulada neste período       "};

} // namespace diads::dia
