/*
 * Draws the coffee receipt page in grid units. The page has a header with government, secretariat
 * and version, the identification box, the initial and final stocks, the monthly summary table by
 * tax situation, and a footer with the declaration and reception boxes. The summary builds a
 * MovimentoCafe from the document and passes it with TabelasRecibo to totaisSituacao, so the
 * coffee records are read once per receipt. ContextoInternet decides whether the reception box
 * shows the internet reception block or two blank signature lines for the office.
 */
#include "reports/recibo_cafe.h"

#include "core/money.h"
#include "core/versao.h"
#include "reports/boxed_section.h"
#include "reports/label_value.h"
#include "reports/movimento_cafe.h"
#include "reports/rodape_recibo.h"
#include "reports/standard_header.h"
#include "reports/value_formats.h"

namespace diads::reports {

namespace {

QString sacas(double total)
{
    // A zero total prints as a blank cell, so situations without movement leave their row empty.
    return total == 0 ? QString() : formatQuantity(total);
}

void drawResumoReciboCafe(Canvas &canvas, const ControlDocument &doc, TabelasRecibo &tabelas)
{
    canvas.setPen(PenStyle::Solid);
    canvas.drawRect({1, 62}, {200, 69});
    canvas.setFont(10);
    canvas.drawText({4, 64}, QStringLiteral("Resumo Mensal da Movimentação de Café Cru"));
    // The table frame runs from row 69 to 139. Verticals at 120, 150 and 175 split it into the
    // label, entries, taxed and untaxed columns. The short rule at row 73 from 150 to 200 puts the
    // "Saídas" heading over the last two columns.
    canvas.drawRect({1, 69}, {200, 139});
    canvas.drawText({33, 74}, QStringLiteral("Situação Tributária:"));
    canvas.setFont(8);
    canvas.drawLine({120, 69}, {120, 139});
    canvas.drawLine({150, 69}, {150, 139});
    canvas.drawLine({175, 73}, {175, 139});
    canvas.drawLine({150, 73}, {200, 73});
    canvas.drawText({173, 69, 0, 1}, QStringLiteral("Saídas"));
    canvas.drawTextRight({149, 74}, QStringLiteral("Entradas"));
    canvas.drawTextRight({174, 74}, QStringLiteral("Tributadas"));
    canvas.drawTextRight({199, 74}, QStringLiteral("Não Tributadas"));
    const auto totais = totaisSituacao(MovimentoCafe(doc), tabelas);
    for (int r = 0; r < kSituacoesCafe; ++r) {
        // Rows are 5 units apart: situation 1 sits at row 79 and situation 12 at 79 + 55 = 134,
        // inside the frame that ends at 139.
        const int y = 79 + 5 * r;
        canvas.drawLine({1, y}, {200, y});
        canvas.drawText({2, y, 0, 1}, rotulosSituacaoCafe().at(r));
        const TotaisSituacao &t = totais[std::size_t(r)];
        // Each value is right-aligned just left of its column's closing line.
        canvas.drawTextRight({148, y, 0, 3}, sacas(t.entradas));
        canvas.drawTextRight({174, y, 0, 3}, sacas(t.tributadas));
        canvas.drawTextRight({198, y, 0, 3}, sacas(t.naoTributadas));
    }
}

void drawRodapeCafe(Canvas &canvas, const ContextoInternet &internet)
{
    drawSection(canvas, {1, 145, 99, 200}, QStringLiteral("Declaração do Contribuinte"), 9);
    canvas.drawText({3, 150}, QStringLiteral("Declaro, sob as penas da lei, serem verdadeiras as "));
    canvas.drawText({3, 153}, QStringLiteral("informações prestadas"));
    drawLinhaAssinatura(canvas, 3, 96, 176, QStringLiteral("Local e Data"));
    drawLinhaAssinatura(canvas, 3, 96, 194, QStringLiteral("Assinatura"));
    drawSection(canvas, {101, 145, 200, 200}, QStringLiteral("Recepção - Carimbo da repartição"), 9);
    canvas.setFont(8);
    // With internet reception, the office's date and signature lines are not drawn.
    if (internet.viaInternet) {
        drawRecepcaoInternet(canvas, 165, internet);
        return;
    }
    drawLinhaAssinatura(canvas, 103, 196, 176, QStringLiteral("Local e Data"));
    drawLinhaAssinatura(canvas, 103, 196, 194, QStringLiteral("Assinatura do Servidor"));
}

} // namespace

void drawReciboCafe(Canvas &canvas, const ControlDocument &doc, TabelasRecibo &tabelas, const QString &codigo,
                    const ContextoInternet &internet)
{
    const store::Record &d = doc.declaration;
    canvas.setFont(10, FontStyle::Bold);
    canvas.drawText({21, 3}, QString::fromUtf8(kGoverno));
    canvas.setFont(10);
    canvas.drawText({21, 7}, QString::fromUtf8(kSecretaria));
    canvas.drawTextRight({200, 4}, QStringLiteral("Recibo de Entrega da DECLARAÇÃO DE"));
    canvas.drawTextRight({200, 8}, QStringLiteral("MOVIMENTO DO CAFÉ CRU"));
    canvas.setFont(8);
    canvas.drawTextRight({199, 1}, QStringLiteral("Versão ") + QLatin1String(kVersao));

    drawSection(canvas, {1, 19, 200, 41}, QStringLiteral("Identificação"), 10);
    canvas.setFont(8);
    drawLabelValue(canvas, 3, 40, 22, QStringLiteral("Razão Social"),
                   doc.taxpayer ? doc.taxpayer->text(u"DSRAZAOSOC") : QString());
    drawLabelValue(canvas, 3, 40, 25, QStringLiteral("Inscrição Estadual"), d.text(u"NRINSCEST"));
    drawLabelValue(canvas, 3, 40, 28, QStringLiteral("Referência"), formatReference(d.text(u"AAMMREF")));
    drawLabelValue(canvas, 3, 40, 31, QStringLiteral("Forma de Apresentação"),
                   presentationFormText(formaFromStoriginal(d.text(u"STORIGINAL"))).mid(2));
    canvas.setFont(8, FontStyle::Bold);
    // The control code is the only bold line of the box; the next section sets regular 8 again.
    drawLabelValue(canvas, 3, 40, 38, QStringLiteral("Código de Controle"), codigo);

    drawSection(canvas, {1, 45, 200, 55}, QStringLiteral("Estoques"), 10);
    canvas.setFont(8);
    canvas.setPen(PenStyle::Dotted);
    // Each pair gives the row and the DECCAFE field; row 48 is labelled "Inicial" and any other
    // row "Final".
    const std::pair<int, const char *> estoques[] = {{48, "QTGLOBINI"}, {51, "QTGLOBFIM"}};
    for (const auto &[y, campo] : estoques) {
        canvas.drawText({3, y}, y == 48 ? QStringLiteral("Inicial") : QStringLiteral("Final"));
        canvas.drawText({40, y}, QStringLiteral(":"));
        const QVariant q = d.value(QString::fromLatin1(campo));
        // A null stock prints only the colon. Any non-null value, zero included, goes through
        // formatValue.
        if (!q.isNull())
            canvas.drawTextRight({60, y}, formatValue(QStringLiteral("0"), q.toDouble()));
    }
    // Back to a solid pen once the dotted stock lines are done.
    canvas.setPen(PenStyle::Solid);

    // The summary and the footer come last and set their own fonts.
    drawResumoReciboCafe(canvas, doc, tabelas);
    drawRodapeCafe(canvas, internet);
}

} // namespace diads::reports
