/*
 * Draws the DS-MEE/EPPE page, as receipt or as mirror, from a DIASIMPL.DB record: a header, the
 * identification box, then boxes A to E of numbered rows. calcularItensDs runs the DS calculation
 * once and copies out the computed items, leaving those that need a VRTE empty when there is none.
 * drawPaginaDs prints stored fields straight from the record and computed items from ItensDs,
 * sending every row list through drawLinhas for its label, right-aligned value and dotted guide.
 * Only the receipt gets the version, the long presentation text, the control code and the footer.
 */
#include "reports/recibo_ds.h"

#include "core/versao.h"
#include "dia/calculo_ds.h"
#include "dia/declaracao_ds.h"
#include "reports/boxed_section.h"
#include "reports/label_value.h"
#include "reports/rodape_recibo.h"
#include "reports/standard_header.h"
#include "reports/value_formats.h"

namespace diads::reports {

namespace {

// Carries its own double quotes, so both title lines print the name quoted.
const QString kMeeEppe = QStringLiteral("\"MEE/EPPE\"");

// One printed row; its y also places the dotted guide of the row drawn just before it.
struct Linha
{
    int y;
    QString rotulo;
    QString valor;
    FontStyle estilo = FontStyle::Regular;
};

double v(const store::Record &r, QStringView campo)
{
    return r.value(campo).toDouble();
}

QString n13(double valor)
{
    return formatNumber(valor, 13, 2);
}

// An empty optional prints nothing, so an item without a VRTE keeps its label and guide but leaves
// the value cell blank.
QString n13(std::optional<double> valor)
{
    return valor ? n13(*valor) : QString();
}

// Rows with labels at x 20 and values right-aligned at `coluna`; the dotted
// guide of a row runs at the next row's y minus 1 pixel.
void drawLinhas(Canvas &canvas, int coluna, int fimGuia, const QList<Linha> &linhas)
{
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const Linha &l = linhas.at(i);
        canvas.setFont(7, l.estilo);
        canvas.drawText({20, l.y}, l.rotulo);
        canvas.drawTextRight({coluna, l.y}, l.valor);
        // The guide sits on the next row's line, so it keeps up with uneven spacing: in box A, row
        // 01 at 41 gets its guide at 44 and row 02 at 46; the last row, with no successor, uses
        // its own y plus 2 (54 gives 56).
        const int proxima = i + 1 < linhas.size() ? linhas.at(i + 1).y : l.y + 2;
        canvas.setPen(PenStyle::Dotted);
        canvas.drawLine({20, proxima, 0, -1}, {fimGuia, proxima, 0, -1});
        // The pen goes back to solid after each guide so the next box frame is not drawn dotted.
        canvas.setPen(PenStyle::Solid);
    }
    // The last row may be bold (07, 13, 29), so the font is reset before the caller draws anything
    // else.
    canvas.setFont(7);
}

// Title lines at y 1, 4, 8 and 12; only the receipt's wording says delivery, and only the receipt
// shows the version at the top right.
void drawCabecalho(Canvas &canvas, FolhaDs folha)
{
    canvas.setFont(9, FontStyle::Bold);
    canvas.drawText({25, 1}, QString::fromUtf8(kGoverno));
    canvas.setFont(9);
    canvas.drawText({25, 4}, QString::fromUtf8(kSecretaria));
    canvas.setFont(9, FontStyle::Bold);
    canvas.drawText({25, 8}, (folha == FolhaDs::Recibo
                                  ? QStringLiteral("Recibo de Entrega da DECLARAÇÃO SIMPLIFICADA ")
                                  : QStringLiteral("ESPELHO DE DECLARAÇÃO SIMPLIFICADA ")) +
                                 kMeeEppe);
    canvas.drawText({25, 12}, QStringLiteral("DS - ") + kMeeEppe);
    if (folha == FolhaDs::Recibo) {
        canvas.setFont(8);
        canvas.drawTextRight({199, 1}, QStringLiteral("Versão ") + QLatin1String(kVersao));
    }
}

} // namespace

// The totals 07 to 26 are copied in every case; without a usable VRTE the function returns before
// items 15, 16, 27 and 29, which then stay empty.
ItensDs calcularItensDs(const store::Record &declaracao, std::optional<double> vrte,
                        const dia::FaixasDs &faixas)
{
    // Zero counts as missing: a VRTE of 0 sets semVrte and the calculation gets 0.0, the same as
    // no VRTE at all.
    const bool semVrte = !vrte || *vrte == 0;
    const dia::CalculoDs c = dia::calcularDs(dia::DeclaracaoDs(declaracao), semVrte ? 0.0 : *vrte, faixas,
                                             dia::kCalculoVerificacao);
    ItensDs itens;
    itens.total07 = c.total07.value();
    itens.entradas08 = c.entradas08.value();
    itens.entradas09 = c.entradas09.value();
    itens.total13 = c.total13.value();
    itens.subtotal24 = c.subtotal24.value();
    itens.total26 = c.total26.value();
    if (semVrte)
        return itens;
    itens.deducao16 = c.deducaoEmpregados16.value();
    // Items 15, 27 and 29 go through toOptional and can stay empty even with a VRTE, while the
    // deduction of 16 is always set once a VRTE exists.
    itens.bruto15 = c.recolhimentoBruto15.toOptional();
    itens.icms27 = c.icms27.toOptional();
    itens.liquido29 = c.icmsLiquido29.toOptional();
    return itens;
}

void drawPaginaDs(Canvas &canvas, FolhaDs folha, const ControlDocument &documento, std::optional<double> vrte,
                  const dia::FaixasDs &faixas, const QString &codigo, const ContextoInternet &internet)
{
    const store::Record &d = documento.declaration;
    const bool recibo = folha == FolhaDs::Recibo;
    drawCabecalho(canvas, folha);

    drawSection(canvas, {1, 18, 200, 33}, QStringLiteral("Identificação do contribuinte"), 9);
    canvas.setFont(7);
    // A missing taxpayer prints the name field empty; the inscription still comes from the
    // declaration.
    drawLabelValue(canvas, 20, 60, 21, QStringLiteral("Contribuinte"),
                   documento.taxpayer ? documento.taxpayer->text(u"DSRAZAOSOC") : QString());
    drawLabelValue(canvas, 20, 60, 23, QStringLiteral("Inscrição Estadual"), d.text(u"NRINSCEST"));
    canvas.setFont(7, FontStyle::Bold);
    drawLabelValue(canvas, 20, 60, 25, QStringLiteral("Referência"), formatReference(d.text(u"DTREF")));
    canvas.setFont(7);
    // An unrecognised STORIGINAL leaves the value empty; otherwise the receipt prints the long
    // text and the mirror the short one.
    const std::optional<FormaApresentacao> forma = formaFromStoriginal(d.text(u"STORIGINAL"));
    drawLabelValue(canvas, 20, 60, 27, QStringLiteral("Forma de Apresentação"),
                   forma ? (recibo ? textoLongo(*forma) : textoCurto(*forma)) : QString());
    // The control code, in bold 9, is printed only on the receipt, at y 29 inside the
    // identification box.
    if (recibo) {
        canvas.setFont(9, FontStyle::Bold);
        drawLabelValue(canvas, 20, 60, 29, QStringLiteral("Código Controle"), codigo);
    }

    // Computed once and shared by boxes A, C and E, so item 29 in box C and the first line of box
    // E always agree.
    const ItensDs itens = calcularItensDs(d, vrte, faixas);
    const FontStyle B = FontStyle::Bold;
    // Box A values use width 11, the other boxes width 13; item 01 alone is printed with four
    // decimals.
    auto n11 = [](double valor) { return formatNumber(valor, 11, 2); };

    drawSection(canvas, {1, 38, 200, 57}, QStringLiteral("A - Saídas"), 9);
    // Items 01 to 06 come straight from the record and 07 from the calculation; row 05's label
    // ends with the stored description DSSAIDA.
    drawLinhas(
        canvas, 199, 180,
        {{41, QStringLiteral("01 - Receita Bruta Acumulada no Exercício em VRTE"),
          formatNumber(v(d, u"VLRECEITA"), 13, 4)},
         {44, QStringLiteral("02 - Receita Bruta Mensal"), n11(v(d, u"VLRECMEN"))},
         {46, QStringLiteral("03 - Saídas com recolhimento de ICMS no ato"), n11(v(d, u"VLSAIICMS"))},
         {48, QStringLiteral("04 - Saídas sujeitas ao regime de substituição tributária"),
          n11(v(d, u"VLSAISUBS"))},
         {50, QStringLiteral("05 - ") + d.text(u"DSSAIDA"), n11(v(d, u"VLSAIOUT"))},
         {52, QStringLiteral("06 - Demais saídas não incluídas nos campos 2 a 5"), n11(v(d, u"VLSAIOUT2"))},
         {54, QStringLiteral("07 - Total das Saídas"), n11(itens.total07), B}});

    drawSection(canvas, {1, 62, 200, 78}, QStringLiteral("B - Entradas"), 9);
    // Items 08, 09 and 13 come from the calculation; 11's label ends with DSENTRADA.
    drawLinhas(
        canvas, 199, 180,
        {{65, QStringLiteral("08 - Entradas c/ dedução de 20%, excluído o IPI"), n13(itens.entradas08)},
         {67, QStringLiteral("09 - Entradas c/ dedução de 12%, excluído o IPI"), n13(itens.entradas09)},
         {69, QStringLiteral("10 - Entradas sujeitas ao regime de substituição tributária"),
          n13(v(d, u"VLENTSUBS"))},
         {71, QStringLiteral("11 - ") + d.text(u"DSENTRADA"), n13(v(d, u"VLENTOUT"))},
         {73, QStringLiteral("12 - Demais entradas não incluídas nos campos 8 a 11"),
          n13(v(d, u"VLENTOUT2"))},
         {75, QStringLiteral("13 - Total das entradas"), n13(itens.total13), B}});

    drawSection(canvas, {1, 83, 200, 122}, QStringLiteral("C - Apuração do Imposto a recolher"), 9);
    // Items 15, 16, 24, 26, 27 and 29 come from ItensDs; the rest are stored fields read as
    // written.
    drawLinhas(
        canvas, 199, 180,
        {{86, QStringLiteral("14 - ICMS recolhido no ato da saída"), n13(v(d, u"VLICMSSAI"))},
         {89, QStringLiteral("15 - Valor do recolhimento bruto estimado"), n13(itens.bruto15)},
         {92, QStringLiteral("16 - Quantidade e Dedução relativa a empregados"), n13(itens.deducao16)},
         {94, QStringLiteral("17 - Dedução de 20% relativa a aquisição de mercadorias"),
          n13(v(d, u"VLDEDAQ20"))},
         {96, QStringLiteral("18 - Dedução de 12% relativa a aquisição de mercadorias"),
          n13(v(d, u"VLDEDAQ12"))},
         {98, QStringLiteral("19 - Dedução de 12% relativa a energia elétrica"), n13(v(d, u"VLDEDEN12"))},
         {100, QStringLiteral("20 - Dedução de 12% relativa a serviços de transporte"),
          n13(v(d, u"VLDEDSE12"))},
         {102, QStringLiteral("21 - Dedução referente devolução de mercadorias"), n13(v(d, u"VLDEDDEV"))},
         {104, QStringLiteral("22 - Dedução do ICMS acumulado no início das atividades"),
          n13(v(d, u"VLDEDINI"))},
         {106, QStringLiteral("23 - ") + d.text(u"DSOUTRAS23"), n13(v(d, u"VLOUTRAS23"))},
         {108, QStringLiteral("24 - Subtotal das deduções"), n13(itens.subtotal24)},
         {110, QStringLiteral("25 - Estorno referente às tranferências de matriz para filial"),
          n13(v(d, u"VLDEDEST"))},
         {112, QStringLiteral("26 - Total das deduções"), n13(itens.total26)},
         {114, QStringLiteral("27 - Valor do ICMS a recolher"), n13(itens.icms27), B},
         {116, QStringLiteral("28 - Compensação de ICMS a recolher"), n13(v(d, u"VLCOMPICMS"))},
         {118, QStringLiteral("29 - ICMS a recolher Líquido"), n13(itens.liquido29), B}});
    // The employee count goes beside row 16's deduction, at x 160 against the value at 199, and
    // only when the field is not null; 3 prints as "3".
    const QVariant empregados = d.value(u"QTEMPREG");
    if (!empregados.isNull())
        canvas.drawTextRight({160, 92}, QString::number(empregados.toDouble()));

    drawSection(canvas, {1, 124, 120, 158}, QStringLiteral("D - Custos e Despesas"), 9);
    QList<Linha> custos;
    // Rows 30 to 38 with their fixed labels and the record fields holding their values.
    const std::pair<const char *, const char *> fixos[] = {
        {"30 - Água", "VLAGUA"},
        {"31 - Energia Elétrica", "VLENERG"},
        {"32 - Telefone", "VLTELEF"},
        {"33 - Aluguel/Condomínio", "VLALUG"},
        {"34 - Pró-Labore/Honorários", "VLRETIRADA"},
        {"35 - Tributos Federais", "VLTRIBFED"},
        {"36 - Contribuições Previdenciárias", "VLCONTPREV"},
        {"37 - Tributos Municipais", "VLTRIBMUN"},
        {"38 - Valor Bruto da Folha", "VLBRUFOLHA"}};
    // The fixed rows run from y 127 in steps of 2, ending at 143, so the free rows below start at
    // 145.
    int y = 127;
    for (const auto &[rotulo, campo] : fixos) {
        custos << Linha{y, QString::fromUtf8(rotulo), n13(v(d, QString::fromLatin1(campo)))};
        y += 2;
    }
    // Rows 39 to 44 at y 145 to 155, with labels from DSOUTROS39..44 and values from
    // VLOUTROS39..44, all inside box D, which ends at 158.
    for (int n = 39; n <= 44; ++n, y += 2) {
        custos << Linha{y, QStringLiteral("%1 - ").arg(n) + d.text(QStringLiteral("DSOUTROS%1").arg(n)),
                        n13(v(d, QStringLiteral("VLOUTROS%1").arg(n)))};
    }
    // Box D is the left half of the page, so values align at 119 and guides stop at 110.
    drawLinhas(canvas, 119, 110, custos);

    drawSection(canvas, {121, 124, 200, 158}, QStringLiteral("E) Discriminação do ICMS a recolher"), 9);
    canvas.setFont(7);
    canvas.drawText({130, 127}, QStringLiteral("Cod Receita"));
    canvas.drawText({150, 127}, QStringLiteral("Vencimento"));
    canvas.drawTextRight({199, 127}, QStringLiteral("Valor"));
    // The total starts from item 29, or from 0 when it is empty, because row 45's amount is that
    // item and not a stored field.
    double total = itens.liquido29.value_or(0);
    for (int linha = 45; linha <= 52; ++linha) {
        // Three units per row: row 45 at 130 through row 52 at 151, clear of the total at 154.
        const int yl = 130 + 3 * (linha - 45);
        canvas.drawText({130, yl}, d.text(QStringLiteral("CDVENC%1").arg(linha)));
        canvas.drawText({150, yl}, formatDate(d.value(QStringLiteral("DTVENC%1").arg(linha)).toDate()));
        // Row 45 takes its code and due date from the record, but its amount is item 29; VLVENC45
        // is never read.
        if (linha == 45) {
            canvas.drawTextRight({199, yl}, n13(itens.liquido29));
            continue;
        }
        const double valor = v(d, QStringLiteral("VLVENC%1").arg(linha));
        // Rows 46 to 52 add their stored amounts, so the total is item 29 plus those seven values.
        total += valor;
        canvas.drawTextRight({199, yl}, n13(valor));
    }
    canvas.setFont(7, FontStyle::Bold);
    canvas.drawText({130, 154}, QStringLiteral("Total"));
    canvas.drawTextRight({199, 154}, n13(total));

    // The footer boxes, at y 161 and 166, appear only on the receipt.
    if (recibo)
        drawRodapeRecibo(canvas, 161, 166, internet);
}

} // namespace diads::reports
