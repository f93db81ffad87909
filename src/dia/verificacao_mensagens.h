/*
 * Holds the fixed texts of the pending-verification report as UTF-8 constants, and linhas() turns
 * an array of whole lines into report lines. A single-line message is a plain pointer. A
 * multi-line one is an array whose elements are lines, except where a value is inserted: there
 * some elements are fragments that the verification joins around the value. The kPend texts are
 * pending items (the vencimento ones are passed to relatorio.erro); the kObs texts are
 * observations.
 */
#pragma once

// The fixed lines of the pending-verification report, one definition each (its
// frame, "Erros" and the totals, is in documents/relatorio_pendencias.h). Every
// text is one list line, trailing spaces included; a message of several lines is
// an array. Texts followed by a number or a date end where the value is inserted.
// The DS-MEE/EPPE verification lists several of the same lines.

#include <QStringList>

namespace diads::dia {

// A message of several lines as report lines.
template <std::size_t N> QStringList linhas(const char *const (&textos)[N])
{
    // N is deduced from the array, so only arrays can be passed; a single-line constant such as
    // kPendTipoDocumento is not accepted and must be converted on its own.
    QStringList l;
    // Each element becomes one line in array order, decoded from UTF-8 so that accented letters
    // such as those of Saídas come through.
    for (const char *t : textos)
        l << QString::fromUtf8(t);
    return l;
}

// A single line, so it is a plain pointer rather than an array, and linhas() cannot take it.
inline constexpr const char *kPendTipoDocumento = ". Informe o Tipo do Documento.";

// The three "Outros" lines of a DS not filled; the first line cites the codes of the layout.
inline constexpr const char *kPendOutrosCodigos900 =
    ". Os códigos 5.900, 6.900 e 7.900 (coluna Outros) no Quadro Saídas não";
// An alternative to the line above that differs only in the codes it cites; either one precedes
// the lines of kPendOutrosResto.
inline constexpr const char *kPendOutrosCodigos90 =
    ". Os códigos 5.90, 6.90 e 7.90 (coluna Outros) no Quadro Saídas não";
// Only the continuation lines, indented by two spaces like every continuation here; one of the two
// first lines must come before them.
inline constexpr const char *kPendOutrosResto[] = {
    "  foram informados. Preencha com o valor da receita bruta para efeito",
    "  de enquadramento como microempresa, ou com zeros se não houver", "  receita a informar."};

// Four whole lines with no value inserted, so linhas(kPendVendas) gives the complete message.
inline constexpr const char *kPendVendas[] = {
    ". Preencha os campos Vendas Valor Contábil e Base de Cálculo do",
    "  quadro Saídas. Preencha com zero se não houve movimento.",
    "  Atenção: Na Base de Cálculo, preencha com o valor da receita para",
    "  efeito de Cálculo do ICMS Estimativa MEE."};

// Pairs with kPendExcedeuAnoCorrente: both end by asking for the DIA-ICMS, and this one adds when
// the taxpayer is classified as a microempresa again.
inline constexpr const char *kPendExcedeuAnoAnterior[] = {
    ". O valor total de saídas acumuladas no ano anterior excedeu o limite ",
    "  para enquadramento de microempresas, o contribuinte será novamente  ",
    "  enquadrado como microempresa somente no ano seguinte, caso não      ",
    "  exceda o limite no ano corrente, preencher a DIA-ICMS               "};
inline constexpr const char *kPendExcedeuAnoCorrente[] = {
    ". O valor total de saídas acumuladas no ano corrente excedeu o limite ",
    "  para enquadramento de microempresas, preencher a DIA-ICMS           "};
// The year goes between the first two texts.
inline constexpr const char *kPendSaidasDoAno[] = {
    ". Informe os totais de saídas no ano de ", ", os dados devem ser ",
    "  informados utilizando a opção \"Saídas Acumuladas no Ano\" no menu ",
    "  \"Utilitários\"                                                    "};

// Followed by MM/AAAA.
inline constexpr const char *kPendVrteNaoRegistrada = ". VRTE não registrada para o mês ";

// Whole lines, usable with linhas() as they stand; the same holds for kPendEstoquesAbril.
inline constexpr const char *kPendCustosEmBranco[] = {
    ". Existem campos no quadro Custos e Despesas em branco, preencha com ",
    "  zero os campos sem valor a declarar."};
inline constexpr const char *kPendEstoquesAbril[] = {
    ". No mês de referência abril, deverão ser informados os valores dos ",
    "  estoques inicial e final nos campos 36 e 37 respectivamente, ",
    "  preencha com zero os campos sem valor a declarar."};
// Two wordings of the field 48 check, each a single line: the sum of fields 14 and 24 here,
// equality with field 24 in the next one.
inline constexpr const char *kPendCampo48Soma =
    ". O Campo 48 deve corresponder à soma dos campos 14 e 24           ";
inline constexpr const char *kPendCampo48Igual = ". O Campo 48 deve ser igual ao campo 24           ";
// The five field-limit lines share one wording and differ only in the field number; a further
// field limit would follow the same pattern.
inline constexpr const char *kPendCampo05Limite =
    ". O Campo 05 excedeu limite máximo 999.999.999,99                  ";
inline constexpr const char *kPendCampo11Limite =
    ". O Campo 11 excedeu limite máximo 999.999.999,99                  ";
inline constexpr const char *kPendCampo13Limite =
    ". O Campo 13 excedeu limite máximo 999.999.999,99                  ";
inline constexpr const char *kPendCampo24Limite =
    ". O Campo 24 excedeu limite máximo 999.999.999,99                  ";
inline constexpr const char *kPendCampo48Limite =
    ". O Campo 48 excedeu limite máximo 999.999.999,99                  ";
// The code and the month are written into the text itself, so nothing is inserted.
inline constexpr const char *kPendCodigo1341 =
    ". O Código de Tributo 1341 foi extinto a partir de Janeiro/2000";
// ". Preencha os dados do vencimento " nn " corretamente".
inline constexpr const char *kPendVencimentoIncompleto[] = {". Preencha os dados do vencimento ",
                                                            " corretamente"};
// ". Vencimento " dd/mm/aaaa " inválido".
inline constexpr const char *kPendVencimentoInvalido[] = {". Vencimento ", " inválido"};
// ". Os campos " i " e " j " estão com ...", then the second line.
inline constexpr const char *kPendVencimentosIguais[] = {
    ". Os campos ", " e ", " estão com a data de vencimento e o codigo", "  de receita iguais!"};

// Totals of quadro F over the limit: entries then exits, columns in grid order.
inline constexpr const char *kPendTotalLinhas[2][5] = {
    {". O Total de Entradas Valor Contábil excedeu limite máximo 999.999.999,99",
     ". O Total de Entradas Valor Base excedeu limite máximo 999.999.999,99",
     ". O Total de Entradas Valor Imposto excedeu limite máximo 999.999.999,99",
     ". O Total de Entradas Valor Isentos excedeu limite máximo 999.999.999,99",
     ". O Total de Entradas Valor Outros excedeu limite máximo 999.999.999,99"},
    {". O Total de Saídas Valor Contábil excedeu limite máximo 999.999.999,99",
     ". O Total de Saídas Valor Base excedeu limite máximo 999.999.999,99",
     ". O Total de Saídas Valor Imposto excedeu limite máximo 999.999.999,99",
     ". O Total de Saídas Valor Isentos excedeu limite máximo 999.999.999,99",
     ". O Total de Saídas Valor Outros excedeu limite máximo 999.999.999,99"}};

// This line and the next are single-line pointers, each one a complete report line.
inline constexpr const char *kPendAtividadeEconomica = ". Informe a Atividade Econômica.";
inline constexpr const char *kPendCampo49 = ". Informe a Opção de Regime através do Campo49.";
// Two whole lines; the 12% is part of the text, not a value that the check inserts.
inline constexpr const char *kPendBonusMee[] = {". O Bônus MEE informado no Campo 10 não deve exceder 12%",
                                                "  da Estimativa MEE."};

// Observations.
inline constexpr const char *kObsEnquadramentoGlobal[] = {
    ". Para fins de enquadramento, o valor global das saídas a ser",
    "  informado deverá ser o faturamento do conjunto dos estabelecimentos",
    "  conforme §4º do art. 159 da Lei 7684."};
// Like the other observation arrays, every line here is whole, so linhas(kObsTransferencias) gives
// the message; only kObsVencimentoForaDoPadrao needs a date joined in.
inline constexpr const char *kObsTransferencias[] = {
    ". No caso específico do §4º do art. 159 da Lei 7684, o valor das",
    "  transferências do estabelecimento industrial para filial ou",
    "  depósito fechado não será computado para efeito de apuração da",
    "  receita bruta do estabelecimento industrial."};
inline constexpr const char *kObsAtraso[] = {
    ". Nos casos de apresentação de DIA-ICMS ou DS (Orig. ou Retif.) em ",
    "  atraso, este aplicativo preencherá no Quadro 'Discriminação do ICMS",
    "  a recolher' o valor da multa respectiva, que deverá ser recolhida",
    "  até o dia em que a declaração for entregue efetivamente."};
// Pairs with kPendEstoquesAbril: the pending item asks for fields 36 and 37 in April, and this
// observation says when they may be filled.
inline constexpr const char *kObsCampos36e37[] = {
    ". Os campos 36 e 37 devem ser preenchidos apenas quando da ",
    "  apresentação da declaração do mês de referência abril, exceto em ",
    "  caso de cancelamento ou baixa de inscrição."};
inline constexpr const char *kObsCampos38e39[] = {
    ". Os campos 38 e 39 devem ser preenchidos somente em caso de ", "  cancelamento ou baixa de inscrição."};
// Mirrors the next array, which differs only in the order of fields 5 and 13 and names field 15
// instead of 14.
inline constexpr const char *kObsCampo14[] = {". O campo 14 deve corresponder à diferença  ",
                                              "  entre o campo 5 e o campo 13 "};
inline constexpr const char *kObsCampo15[] = {". O campo 15 deve corresponder à diferença  ",
                                              "  entre o campo 13 e o campo 5 "};
// ". Vencimento " dd/mm/aaaa " fora do padrão para esta referência".
inline constexpr const char *kObsVencimentoForaDoPadrao[] = {". Vencimento ",
                                                             " fora do padrão para esta referência"};
// The totals observations compare a grid tax total with a field: exits with Campo 01 here, entries
// with campo 06 in the next array.
inline constexpr const char *kObsTotalSaidas[] = {". O campo Total de Saidas (imposto) deve ",
                                                  "  corresponder ao informado no Campo 01. A diferença ",
                                                  "  deverá estar demonstrada no quadro \"B\""};
inline constexpr const char *kObsTotalEntradas[] = {". O campo Total de Entradas (imposto) deve",
                                                    "  corresponder ao informado no campo 06."};

} // namespace diads::dia
