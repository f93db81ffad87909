#include "reports/recibo_dia.h"

#include "reports/boxed_section.h"
#include "reports/label_value.h"
#include "reports/memo_block.h"
#include "reports/rodape_recibo.h"
#include "reports/standard_header.h"
#include "reports/value_formats.h"

namespace diads::reports {

namespace {

// One labelled row of a box: the label, the already formatted value, and its font style, regular
// unless given.
struct Linha
{
    QString rotulo;
    QString valor;
    FontStyle estilo = FontStyle::Regular;
};

// Numeric field by Latin-1 name; a null or non-numeric value gives 0.
double v(const store::Record &r, const char *campo)
{
    return r.value(QString::fromLatin1(campo)).toDouble();
}

// Text of a field; a null value gives an empty string.
QString t(const store::Record &r, const QString &campo)
{
    return r.value(campo).toString();
}

// Rows go down from y by rows.step. The font is reset to regular 7 after every row, so a bold
// row's style cannot carry into the next.
void drawLinhas(Canvas &canvas, const SectionRows &rows, int y, const QList<Linha> &linhas)
{
    canvas.setFont(7);
    for (const Linha &l : linhas) {
        drawSectionRow(canvas, rows, y, l.rotulo, l.valor, l.estilo);
        canvas.setFont(7);
        y += rows.step;
    }
}

void drawIdentificacao(Canvas &canvas, FolhaDia folha, const ControlDocument &doc, const QString &codigo)
{
    const store::Record &d = doc.declaration;
    drawSection(canvas, {0, 15, 200, 30}, QStringLiteral("Identificação do Contribuinte"));
    canvas.setFont(7);
    const QString razao = doc.taxpayer ? doc.taxpayer->text(u"DSRAZAOSOC") : QString();
    drawLabelValue(canvas, 2, 30, 18, QStringLiteral("Contribuinte"), razao);
    drawLabelValue(canvas, 2, 30, 20, QStringLiteral("Inscrição Estadual"), d.text(u"CDINSCEST"));
    canvas.setFont(7, FontStyle::Bold);
    drawLabelValue(canvas, 2, 30, 22, QStringLiteral("Referência"), d.text(u"DTREF"));
    canvas.setFont(7);
    const QVariant sttipo = d.value(u"STTIPO");
    drawLabelValue(canvas, 2, 30, 24, QStringLiteral("Forma de Apresentação"),
                   presentationFormText(
                       formaFromSttipo(sttipo.isNull() ? std::nullopt : std::optional<int>(sttipo.toInt())))
                       .mid(2));
    // Only the receipt shows the control code, in bold 9.
    if (folha == FolhaDia::Recibo) {
        canvas.setFont(9, FontStyle::Bold);
        drawLabelValue(canvas, 2, 30, 26, QStringLiteral("Código Controle"), codigo);
    }
    // The ordinary-regime notice at the top right needs both IC_ATVECO = "I" and IC_CAMPO49 = "S".
    if (d.text(u"IC_ATVECO") == QLatin1String("I") && d.text(u"IC_CAMPO49") == QLatin1String("S")) {
        canvas.setFont(9);
        canvas.drawText({155, 19}, QStringLiteral("Optante Regime Ordinário"));
        canvas.drawText({156, 22}, QStringLiteral("(Lei 7468/03 Art.159 §3º)"));
    }
}

void drawQuadroA(Canvas &canvas, FolhaDia folha, const store::Record &d)
{
    drawSection(canvas, {0, 33, 100, 67}, QStringLiteral("A)Apuração do Imposto"));
    const double debito = v(d, "VLDEBPER") + v(d, "VLDEBOUT") + v(d, "VLESTCRED") + v(d, "VLOUTROS04");
    const double subtotal =
        v(d, "VLCREDPER") + v(d, "VLCREDOUT") + v(d, "VLESTDEB") + v(d, "VLDEDUC") + v(d, "VLOUTROS10");
    const FontStyle B = FontStyle::Bold;
    const QString saldoAnterior = folha == FolhaDia::Recibo
                                      ? QStringLiteral("12 - Saldo Cr do mês Ant.")
                                      : QStringLiteral("12 - Saldo Credor do mês Anterior");
    drawLinhas(
        canvas, {2, 90, 99}, 35,
        {{QStringLiteral("01 - Débito do Período"), formatMoney(v(d, "VLDEBPER"))},
         {QStringLiteral("02 - Outros Débitos"), formatMoney(v(d, "VLDEBOUT"))},
         {QStringLiteral("03 - Estorno de Créditos"), formatMoney(v(d, "VLESTCRED"))},
         {QStringLiteral("04 - ") + t(d, QStringLiteral("DSOUTROS04")), formatMoney(v(d, "VLOUTROS04"))},
         {QStringLiteral("05 - Total do Débito"), formatMoney(debito), B},
         {QStringLiteral("06 - Crédito do Período"), formatMoney(v(d, "VLCREDPER"))},
         {QStringLiteral("07 - Outros Créditos"), formatMoney(v(d, "VLCREDOUT"))},
         {QStringLiteral("08 - Estorno de Débitos"), formatMoney(v(d, "VLESTDEB"))},
         {QStringLiteral("09 - Deduções"), formatMoney(v(d, "VLDEDUC"))},
         {QStringLiteral("10 - ") + t(d, QStringLiteral("DSOUTROS10")), formatMoney(v(d, "VLOUTROS10"))},
         {QStringLiteral("11 - SubTotal"), formatMoney(subtotal), B},
         {saldoAnterior, formatMoney(v(d, "VLSALDCRED"))},
         {QStringLiteral("13 - Total dos Créditos"), formatMoney(subtotal + v(d, "VLSALDCRED")), B},
         {QStringLiteral("14 - ICMS a Recolher"), formatMoney(v(d, "VLICMSREC")), B},
         {QStringLiteral("15 - Saldo Credor p/ mês seguinte"), formatMoney(v(d, "VLMESSEG")), B}});
}

void drawQuadroB(Canvas &canvas, const store::Record &d)
{
    drawSection(canvas, {101, 33, 200, 67}, QStringLiteral("B)ICMS a rec. não Inc. no Campo 14"));
    const SectionRows rows{103, 190, 199};
    drawLinhas(
        canvas, rows, 35,
        {{QStringLiteral("16 - Diferencial de Alíquota"), formatMoney(v(d, "VLICMSDIF"))},
         {QStringLiteral("17 - Substituição Tributária"), formatMoney(v(d, "VLICMSSUB"))},
         {QStringLiteral("18 - FUNDAP"), formatMoney(v(d, "VLICMSFUND"))},
         {QStringLiteral("19 - Estimativa Supermercados"), formatMoney(v(d, "VLOUTROS19"))},
         {QStringLiteral("20 - Estimativa Atacadistas"), formatMoney(v(d, "VLOUTROS20"))},
         {QStringLiteral("21 - ") + t(d, QStringLiteral("DSOUTROS21")), formatMoney(v(d, "VLOUTROS21"))},
         {QStringLiteral("22 - ") + t(d, QStringLiteral("DSOUTROS22")), formatMoney(v(d, "VLOUTROS22"))},
         {QStringLiteral("23 - ") + t(d, QStringLiteral("DSOUTROS23")), formatMoney(v(d, "VLOUTROS23"))}});
    double total = 0;
    for (const char *campo : {"VLICMSDIF", "VLICMSSUB", "VLICMSFUND", "VLOUTROS19", "VLOUTROS20",
                              "VLOUTROS21", "VLOUTROS22", "VLOUTROS23"})
        total += v(d, campo);
    canvas.setFont(7, FontStyle::Bold);
    canvas.drawText({103, 52}, QStringLiteral("24 - Total"));
    canvas.drawTextRight({199, 52}, formatMoney(total));
}

void drawQuadroC(Canvas &canvas, const store::Record &d)
{
    // toAAAAMM's result is compared as text with "200201"; references that sort before it get the
    // title without "Estoque".
    const bool antigo = toAAAAMM(d.text(u"DTREF")) < QLatin1String("200201");
    drawSection(canvas, {0, 70, 100, 105},
                antigo ? QStringLiteral("C) Custos e Despesas.")
                       : QStringLiteral("C) Custos, Despesas e Estoque."));
    QList<Linha> linhas = {
        {QStringLiteral("25 - Água"), formatMoney(v(d, "VLAGUA"))},
        {QStringLiteral("26 - Energia elétrica"), formatMoney(v(d, "VLENERG"))},
        {QStringLiteral("27 - Telefone"), formatMoney(v(d, "VLTELEF"))},
        {QStringLiteral("28 - Aluguel/Condomínio"), formatMoney(v(d, "VLALUG"))},
        {QStringLiteral("29 - Pró-labore/honorários"), formatMoney(v(d, "VLRETIRADA"))},
        {QStringLiteral("30 - Tributos Federais"), formatMoney(v(d, "VLTRIBFED"))},
        {QStringLiteral("31 - Contribuições Previdenciarias"), formatMoney(v(d, "VLCONTPREV"))},
        {QStringLiteral("32 - Tributos Municipais"), formatMoney(v(d, "VLTRIBMUN"))},
        {QStringLiteral("33 - Vlr. Bruto da Folha"), formatMoney(v(d, "VLBRUFOLHA"))}};
    for (int n = 34; n <= 39; ++n) {
        linhas << Linha{QStringLiteral("%1 - ").arg(n) + t(d, QStringLiteral("DSOUTROS%1").arg(n)),
                        formatMoney(d.value(QStringLiteral("VLOUTROS%1").arg(n)).toDouble())};
    }
    drawLinhas(canvas, {2, 90, 99}, 73, linhas);
}

void drawQuadroD(Canvas &canvas, const store::Record &d)
{
    drawSection(canvas, {101, 70, 200, 105}, QStringLiteral("D)Discriminação do ICMS a recolher"));
    canvas.setFont(7);
    canvas.drawText({110, 73}, QStringLiteral("Cod Receita"));
    canvas.drawText({150, 73}, QStringLiteral("Data"));
    canvas.drawTextRight({199, 73}, QStringLiteral("Valor"));
    double total = 0;
    for (int n = 40; n <= 47; ++n) {
        const int y = 76 + 2 * (n - 40);
        const double valor = d.value(QStringLiteral("VLVENC%1").arg(n)).toDouble();
        // The total adds every line's value, filled or not; an empty line adds 0.
        total += valor;
        canvas.drawText({110, y}, t(d, QStringLiteral("CDVENC%1").arg(n)));
        canvas.drawText({150, y}, formatDate(d.value(QStringLiteral("DTVENC%1").arg(n)).toDate()));
        canvas.drawTextRight({199, y}, formatMoney(valor));
    }
    canvas.setFont(7, FontStyle::Bold);
    canvas.drawText({150, 93, 0, 2}, QStringLiteral("Total"));
    canvas.drawTextRight({199, 93, 0, 2}, formatMoney(total));
}

// Value c is right-aligned at column edge colunas[c], so a ValoresLinha may hold at most five
// values.
void drawValores(Canvas &canvas, int y, const ValoresLinha &valores)
{
    const int colunas[] = {80, 110, 140, 170, 200};
    for (std::size_t c = 0; c < valores.size(); ++c)
        canvas.drawTextRight({colunas[c], y, -2}, formatMoney(valores[c]));
}

void drawQuadroF(Canvas &canvas, const ResumoOperacoes &resumo)
{
    canvas.setFont(8);
    canvas.drawText({2, 123}, QStringLiteral("F) Resumo das operações"));
    canvas.setFont(7);
    canvas.setPen(PenStyle::Solid);
    // Seven verticals make a label column from 0 to 50 and five value columns 30 units wide, from
    // 50 to 200.
    for (const int x : {0, 50, 80, 110, 140, 170, 200})
        canvas.drawLine({x, 126}, {x, 153});
    canvas.drawLine({0, 126}, {200, 126});
    const std::pair<int, const char *> titulos[] = {{80, "Valor Contábil"},
                                                    {110, "Base de Cálculo"},
                                                    {140, "Imposto"},
                                                    {170, "Isentas"},
                                                    {200, "Outras"}};
    for (const auto &[x, titulo] : titulos)
        canvas.drawTextRight({x, 126, -1}, QString::fromUtf8(titulo));

    struct Grupo
    {
        const char *rotulo;
        ValoresLinha valores;
        FontStyle estilo;
    };
    const FontStyle R = FontStyle::Regular;
    // Going by their labels, resumo[0..2] are entries and resumo[3..5] exits. The totals come from
    // somaLado with false for entries and true for exits. Only the exit total is bold.
    const Grupo grupos[] = {{"Entradas do Estado", resumo[0].soma, R},
                            {"Entradas de outros Estados", resumo[1].soma, R},
                            {"Entradas do Exterior", resumo[2].soma, R},
                            {"Total de Entradas", somaLado(resumo, false), R},
                            {"Saídas para o Estado", resumo[3].soma, R},
                            {"Saídas para outros Estados", resumo[4].soma, R},
                            {"Saidas para o Exterior", resumo[5].soma, R},
                            {"Total de Saidas", somaLado(resumo, true), FontStyle::Bold}};
    // Eight rows 3 units apart from row 129, each topped by a rule. The closing rule lands at 129
    // + 24 = 153, where the verticals end.
    int y = 129;
    for (const Grupo &g : grupos) {
        canvas.drawLine({0, y}, {200, y});
        canvas.setFont(7, g.estilo);
        canvas.drawText({1, y}, QString::fromUtf8(g.rotulo));
        drawValores(canvas, y, g.valores);
        y += 3;
    }
    canvas.drawLine({0, y}, {200, y});
    // Regular 7 again for whatever the page draws next.
    canvas.setFont(7);
}

} // namespace

// A null DIATIPO, or a code diaTipoFromCode maps to nothing, falls back to DIA-ICMS.
DiaTipo diaTipoDe(const store::Record &declaracao)
{
    const QVariant codigo = declaracao.value(u"DIATIPO");
    return diaTipoFromCode(codigo.isNull() ? std::nullopt : std::optional<int>(codigo.toInt()))
        .value_or(DiaTipo::DiaIcms);
}

// DiaIcms leaves the switch, so its titles are the ones returned after it.
QString tituloDia(FolhaDia folha, DiaTipo tipo)
{
    const bool recibo = folha == FolhaDia::Recibo;
    switch (tipo) {
    case DiaTipo::Ds:
        return recibo ? QStringLiteral("Recibo de DS - DECLARAÇÃO SIMPLIFICADA")
                      : QStringLiteral("Espelho de DS - DECLARAÇÃO SIMPLIFICADA");
    case DiaTipo::DsIndustria:
        return recibo ? QStringLiteral("Recibo de DS Indústria - DECLARAÇÃO SIMPLIFICADA INDÚSTRIA")
                      : QStringLiteral("Espelho de DS INDÚSTRIA - DECLARAÇÃO SIMPLIFICADA INDÚSTRIA");
    case DiaTipo::DiaIcms:
        break;
    }
    return recibo ? QStringLiteral("Recibo do DIA-ICMS - Documento de Informação e Apuração do ICMS")
                  : QStringLiteral("Espelho do DIA-ICMS - Documento de Informação e Apuração do ICMS");
}

void drawPaginaDia(Canvas &canvas, FolhaDia folha, const ControlDocument &documento,
                   const ResumoOperacoes &resumo, const QString &codigo, const ContextoInternet &internet)
{
    const store::Record &d = documento.declaration;
    const DiaTipo tipo = diaTipoDe(d);
    // Only the receipt header carries the version.
    drawStandardHeader(canvas, tituloDia(folha, tipo),
                       folha == FolhaDia::Recibo ? HeaderVersion::With : HeaderVersion::Without);
    drawIdentificacao(canvas, folha, documento, codigo);
    drawQuadroA(canvas, folha, d);
    drawQuadroB(canvas, d);
    drawQuadroC(canvas, d);
    drawQuadroD(canvas, d);
    // Box E is only framed here; the memo drawn next starts at row 110, inside it.
    drawSection(canvas, {0, 108, 200, 122}, QStringLiteral("E) Informações Complementares"));
    canvas.setFont(7);
    drawMemoBlock(canvas, d.text(u"DSOBSER"));
    drawQuadroF(canvas, resumo);
    // The mirror has no footer; the receipt's footer is placed at the two given rows.
    if (folha == FolhaDia::Recibo)
        drawRodapeRecibo(canvas, 157, 162, internet);
}

} // namespace diads::reports
