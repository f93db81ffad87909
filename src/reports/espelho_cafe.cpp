/*
 * Draws the mirror of a coffee declaration. Each page gets a header with the taxpayer and
 * reference; below it comes a fourteen-column table with one row per item, then a summary of
 * opening and closing stocks and monthly totals by tax situation. drawEspelhoCafe builds a
 * MovimentoCafe once, and the item rows take their certificates from it while the summary takes
 * its totals from it. Coordinates grow down the page. When the next item row or the summary would
 * not fit, a new page repeats the header.
 */
#include "cafe/resumo_cafe.h"
#include "reports/canvas.h"
#include "reports/movimento_cafe.h"
#include "reports/recibo_cafe.h"
#include "reports/standard_header.h"
#include "reports/value_formats.h"

#include "core/money.h"

namespace diads::reports {

namespace {

// Item rows start at y 38 and are 5 high. The last row may start at 193, so a page holds 32 items
// (38, 43, ..., 193).
constexpr int kPrimeiraLinhaItens = 38;
constexpr int kAlturaItem = 5;
constexpr int kFimItens = 193;
// The summary draws down to 91 below its start, so it may start no lower than 94 (94 + 91 = 185).
constexpr int kFimResumoNaPagina = 94;

void drawCabecalhoPagina(Canvas &canvas, const ControlDocument &doc)
{
    const store::Record &d = doc.declaration;
    canvas.setFont(14, FontStyle::Bold);
    canvas.drawText({21, 1}, QString::fromUtf8(kGoverno));
    canvas.setFont(12, FontStyle::Bold);
    canvas.drawText({21, 6}, QString::fromUtf8(kSecretaria));
    canvas.setFont(12);
    canvas.drawTextRight({200, 15}, QStringLiteral("DECLARAÇÃO DE MOVIMENTO DO CAFÉ CRU"));
    canvas.setFont(10);
    canvas.setPen(PenStyle::Solid);
    canvas.drawRect({1, 20}, {200, 28});
    // A document without a taxpayer record shows an empty name.
    const QString razao = doc.taxpayer ? doc.taxpayer->text(u"DSRAZAOSOC") : QString();
    canvas.drawText({2, 22},
                    QStringLiteral("Contribuinte: ") + razao + QStringLiteral("   ") + d.text(u"NRINSCEST"));
    canvas.drawText({141, 22}, QStringLiteral("Referência:"));
    canvas.setFont(10, FontStyle::Bold);
    canvas.drawText({160, 22}, formatReference(d.text(u"AAMMREF")));
    canvas.setFont(10);
    // The form is shown only when STORIGINAL maps to one.
    const std::optional<FormaApresentacao> forma = formaFromStoriginal(d.text(u"STORIGINAL"));
    if (forma)
        canvas.drawText({180, 22}, QStringLiteral(": ") + textoCurto(*forma));
}

// One table column: its left and right borders, plus the title for each of the two header lines.
struct Coluna
{
    int x1, x2;
    const char *titulo1;
    const char *titulo2;
};

// The columns with blank titles (quantity, certificate, ICMS) get their titles drawn separately in
// drawCabecalhoItens, because those titles are right-aligned or split.
const Coluna kColunas[] = {{1, 11, "Nr.Nota", "Fiscal"},
                           {11, 24, "Data de", "Emissão"},
                           {24, 43, "Insc. Estadual", ""},
                           {43, 54, "Situação", "Tributária"},
                           {54, 60, "Mov.", ""},
                           {60, 70, "Municipio", "UF/País"},
                           {70, 80, "Liga/", "Espécie"},
                           {80, 91, "", ""},
                           {91, 99, "CFOP", ""},
                           {99, 121, "Número", "CSIC"},
                           {121, 153, "", ""},
                           {153, 176, "", ""},
                           {176, 195, "Insc. Estadual", "Descarga"},
                           {195, 200, "UF", ""}};

// The header box runs from y 28 to 38, right above the first item row.
void drawCabecalhoItens(Canvas &canvas)
{
    canvas.setFont(8);
    canvas.setPen(PenStyle::Solid);
    for (const Coluna &c : kColunas) {
        canvas.drawRect({c.x1, 28}, {c.x2, 38});
        canvas.drawText({c.x1 + 1, 29}, QString::fromUtf8(c.titulo1));
        canvas.drawText({c.x1 + 1, 34}, QString::fromUtf8(c.titulo2));
    }
    canvas.drawTextRight({89, 29}, QStringLiteral("Quant."));
    canvas.drawTextRight({89, 34}, QStringLiteral("Sacas"));
    canvas.drawText({122, 29}, QStringLiteral("Certificado Origem/Aproveit."));
    canvas.drawLine({121, 33}, {153, 33});
    canvas.drawLine({132, 33}, {132, 38});
    canvas.drawText({122, 34}, QStringLiteral("Número"));
    canvas.drawTextRight({152, 34}, QStringLiteral("Valor"));
    canvas.drawTextRight({175, 29}, QStringLiteral("ICMS"));
    canvas.drawTextRight({175, 34}, QStringLiteral("Recolhido"));
}

void drawItem(Canvas &canvas, const MovimentoCafe &movimento, const cafe::ItemCafe &item, int y)
{
    // Every column border is drawn for each row, so an item with empty fields still shows its
    // cells.
    for (const Coluna &c : kColunas)
        canvas.drawRect({c.x1, y}, {c.x2, y + kAlturaItem});
    const int ty = y + 1;
    canvas.drawText({2, ty}, item.nrNota);
    canvas.drawText({12, ty}, formatDate(item.dtNota));
    canvas.drawText({25, ty}, item.nrInscEst2);
    canvas.drawText({44, ty}, item.cdControle);
    canvas.drawText({55, ty}, item.stMoviment);
    canvas.drawText({61, ty}, item.cdLocal);
    canvas.drawText({71, ty}, item.sgLiga + QLatin1Char(' ') + item.tpCafe);
    // Absent values leave their cell blank. Zero is still printed.
    if (item.qtSacas)
        canvas.drawTextRight({89, ty}, formatValue(QStringLiteral("0"), *item.qtSacas));
    canvas.drawText({92, ty}, item.cdCfop);
    canvas.drawText({100, ty}, item.nrCsic);
    // Certificates are found by the item's NRSEQ, and value() gives an empty list when there are
    // none. A single certificate shows its number, several show dashes, and the value column shows
    // their sum whenever it is not zero.
    const QList<cafe::Certificado> certificados = movimento.certificados.value(item.nrSeq);
    if (certificados.size() == 1)
        canvas.drawText({122, ty}, certificados.first().nrCertific);
    else if (certificados.size() > 1)
        canvas.drawText({122, ty}, QStringLiteral("-------"));
    const double valorCertificados = cafe::somarCertificados(certificados).valor;
    if (valorCertificados != 0)
        canvas.drawTextRight({152, ty}, formatValue(QStringLiteral("#,##0.00"), valorCertificados));
    if (item.vlIcmsRec)
        canvas.drawTextRight({175, ty}, formatValue(QStringLiteral("#,##0.00"), *item.vlIcmsRec));
    canvas.drawText({177, ty}, item.nrInscEst3);
    canvas.drawText({196, ty}, item.cdUf);
}

QString sacas(double total)
{
    // A zero total is left blank instead of being printed as 0.
    return total == 0 ? QString() : formatQuantity(total);
}

// e is the y where the summary starts. The stock box spans e+5 to e+12, and the situation box
// spans e+21 to e+91 with one row every 5 units from e+31.
void drawResumo(Canvas &canvas, const ControlDocument &doc, const MovimentoCafe &movimento,
                TabelasRecibo &tabelas, int e)
{
    const store::Record &d = doc.declaration;
    canvas.setPen(PenStyle::Solid);
    canvas.drawRect({1, e + 5}, {180, e + 12});
    canvas.setFont(10);
    canvas.drawText({3, e + 4}, QStringLiteral("Estoques"));
    canvas.setFont(8);
    canvas.drawText({3, e + 8},
                    QStringLiteral("Inicial ") + QString(59, QLatin1Char('.')) + QLatin1Char(':'));
    canvas.drawTextRight({68, e + 8}, formatValue(QStringLiteral("###,##0"), d.number(u"QTGLOBINI")));
    canvas.drawText({113, e + 8},
                    QStringLiteral("Final ") + QString(58, QLatin1Char('.')) + QLatin1Char(':'));
    canvas.drawTextRight({178, e + 8}, formatValue(QStringLiteral("###,##0"), d.number(u"QTGLOBFIM")));

    canvas.drawRect({1, e + 14}, {180, e + 21});
    canvas.setFont(10);
    canvas.drawText({2, e + 16}, QStringLiteral("Resumo Mensal da Movimentação de Café Cru"));
    canvas.drawRect({1, e + 21}, {180, e + 91});
    canvas.drawText({40, e + 25}, QStringLiteral("Situação Tributária:"));
    canvas.setFont(8);
    canvas.drawText({157, e + 22}, QStringLiteral("Saídas"));
    canvas.drawTextRight({139, e + 25}, QStringLiteral("Entradas"));
    canvas.drawTextRight({159, e + 25}, QStringLiteral("Tributadas"));
    canvas.drawTextRight({179, e + 25}, QStringLiteral("Não Tributadas"));
    // The totals are computed from the items with the help of tabelas, one per tax situation, in
    // the order of rotulosSituacaoCafe.
    const auto totais = totaisSituacao(movimento, tabelas);
    for (int r = 0; r < kSituacoesCafe; ++r) {
        const int y = e + 31 + 5 * r;
        const TotaisSituacao &t = totais[std::size_t(r)];
        canvas.drawText({2, y}, rotulosSituacaoCafe().at(r));
        canvas.drawTextRight({139, y}, sacas(t.entradas));
        canvas.drawTextRight({159, y}, sacas(t.tributadas));
        canvas.drawTextRight({179, y}, sacas(t.naoTributadas));
    }
}

} // namespace

void drawEspelhoCafe(Canvas &canvas, const ControlDocument &doc, TabelasRecibo &tabelas)
{
    drawCabecalhoPagina(canvas, doc);
    const MovimentoCafe movimento(doc);
    int y = kPrimeiraLinhaItens;
    for (const cafe::ItemCafe &item : movimento.itens) {
        // The check comes before the item is drawn, so a page break happens only when another item
        // follows.
        if (y > kFimItens) {
            canvas.newPage();
            drawCabecalhoPagina(canvas, doc);
            y = kPrimeiraLinhaItens;
        }
        // The table's header only on pages that carry items.
        if (y == kPrimeiraLinhaItens)
            drawCabecalhoItens(canvas);
        canvas.setFont(8);
        drawItem(canvas, movimento, item, y);
        y += kAlturaItem;
    }
    // The summary needs 91 rows below the last item.
    if (y > kFimResumoNaPagina) {
        canvas.newPage();
        drawCabecalhoPagina(canvas, doc);
        // 25 puts the summary's first text at 29, just below the page header box, which ends at
        // 28. Example: 11 items leave y at 93 and the summary stays on the page; 12 items leave y
        // at 98 and it moves to a new page.
        y = 25;
    }
    drawResumo(canvas, doc, movimento, tabelas, y);
}

} // namespace diads::reports
