/*
 * Draws the second page of the DIA mirror: a ruled table of the operations summary, with one row
 * per CFOP line under each of the six groups, each group's SubTotal and, after every third group,
 * the Total of its side from somaLado. A running y starts at kPrimeiraLinha and grows two units
 * per line and four per total. The box and the column rules are drawn last, so they reach down to
 * wherever y ended.
 */
#include "reports/espelho_dia.h"

#include "reports/canvas.h"
#include "reports/standard_header.h"
#include "reports/value_formats.h"

namespace diads::reports {

namespace {

// Right edges of the columns: 50 ends the CFOP column and the next five end the value columns,
// with 200 also the right side of the box.
constexpr int kColunas[] = {50, 80, 110, 140, 170, 200};
// The first row's y; each group's caption sits 2 units above its first row and a side's heading 4
// above.
constexpr int kPrimeiraLinha = 27;
constexpr int kPasso = 2;
// The rows a subtotal and a side's total take.
constexpr int kPassoTotal = 4;

void drawValores(Canvas &canvas, int y, const ValoresLinha &valores)
{
    // Value c is right-aligned at kColunas[c + 1] because index 0 is the CFOP column: the first
    // value ends at 80 and the fifth at 200.
    for (std::size_t c = 0; c < valores.size(); ++c)
        canvas.drawTextRight({kColunas[c + 1], y, -2}, formatMoney(valores[c]));
}

// The values of a total line in bold, its caption right-aligned at 49.
void drawTotal(Canvas &canvas, int y, const QString &rotulo, const ValoresLinha &valores)
{
    canvas.setFont(7, FontStyle::Bold);
    canvas.drawTextRight({49, y}, rotulo);
    drawValores(canvas, y, valores);
    // Back to regular size 7 so the rows that follow are not bold.
    canvas.setFont(7);
}

} // namespace

void drawPaginaCfop(Canvas &canvas, const QString &titulo, const ResumoOperacoes &resumo)
{
    drawStandardHeader(canvas, titulo, HeaderVersion::Without);
    canvas.setFont(8, FontStyle::Bold);
    canvas.drawText({0, 17}, QStringLiteral("F) Resumo das Operações"));
    canvas.setFont(7);
    const std::pair<int, const char *> titulos[] = {
        {50, "CFOP"},     {80, "Valor Contábil"}, {110, "Base de Cálculo"},
        {140, "Imposto"}, {170, "Isentas"},       {200, "Outras"}};
    for (const auto &[x, t] : titulos)
        canvas.drawTextRight({x, 21, -1}, QString::fromUtf8(t));

    // The first three groups are the entries (Entradas) and the last three the exits (Saídas).
    const char *legendas[kGruposResumo] = {"do Estado",     "de Outros Estados",   "do Exterior",
                                           "Para o Estado", "Para Outros Estados", "Para o Exterior"};
    int y = kPrimeiraLinha;
    for (int g = 0; g < kGruposResumo; ++g) {
        // Groups 0 and 3 open a side, so only they get the side heading above their caption.
        const bool primeiroDoLado = g % 3 == 0;
        if (primeiroDoLado) {
            canvas.setFont(7, FontStyle::Bold);
            canvas.drawText({1, y - 4}, g == 0 ? QStringLiteral("Entradas") : QStringLiteral("Saídas"));
            canvas.setFont(7);
        }
        canvas.drawText({1, y - 2}, QString::fromUtf8(legendas[g]));
        for (const LinhaResumo &linha : resumo[std::size_t(g)].linhas) {
            canvas.drawTextRight({49, y}, linha.cfop);
            drawValores(canvas, y, linha.valores);
            y += kPasso;
        }
        drawTotal(canvas, y, QStringLiteral("SubTotal"), resumo[std::size_t(g)].soma);
        y += kPassoTotal;
        // After groups 2 and 5 comes the side's total; somaLado is asked for the exit side when g
        // is 5.
        if (g % 3 == 2) {
            drawTotal(canvas, y, QStringLiteral("Total"), somaLado(resumo, g == 5));
            y += kPassoTotal;
        }
    }
    canvas.setPen(PenStyle::Solid);
    // The box runs from the title row at 21 to the final y, and the rule at 24 separates the
    // column titles from the rows.
    canvas.drawRect({0, 21}, {200, y});
    canvas.drawLine({0, 24}, {200, 24});
    for (const int x : kColunas)
        canvas.drawLine({x, 21}, {x, y});
}

} // namespace diads::reports
