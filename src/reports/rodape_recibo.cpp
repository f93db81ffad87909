/*
 * Draws the footer of the portrait receipts: the taxpayer's declaration box on the left and the
 * office's stamp box on the right. Both boxes run from the caller's top row to row 200. The stamp
 * box holds either the server's signature lines or, for Internet receipts, the reception block.
 */
#include "reports/rodape_recibo.h"

#include "reports/boxed_section.h"

namespace diads::reports {

void drawLinhaAssinatura(Canvas &canvas, int x1, int x2, int y, const QString &legenda)
{
    canvas.drawLine({x1, y}, {x2, y});
    canvas.drawText({x1, y, 0, 3}, legenda);
}

QString textoRecepcao(const QString &dataHora)
{
    QString texto = dataHora;
    // The date is taken to fill the first ten characters. For "10/05/2004 14:30:00" the result is
    // "em 10/05/2004 às  14:30:00 h", with two blanks because the input's own blank is kept.
    // Shorter text gets no " às ".
    if (texto.size() >= 10)
        texto.insert(10, QStringLiteral(" às "));
    return QStringLiteral("em ") + texto + QStringLiteral(" h");
}

void drawRecepcaoInternet(Canvas &canvas, int y, const ContextoInternet &internet)
{
    canvas.drawText({125, y}, QStringLiteral("Documento Recebido via INTERNET"));
    canvas.drawText({134, y + 3}, QStringLiteral("pelo Servidor QUOR/VG"));
    canvas.drawText({131, y + 6}, textoRecepcao(internet.dataHora));
    canvas.drawText({137, y + 9}, QStringLiteral("Protocolo: ") + internet.protocolo);
    canvas.drawText({125, y + 12}, QStringLiteral("Sujeito à confirmação posterior"));
}

void drawRodapeRecibo(Canvas &canvas, int topo, int linhasDeclaracao, const ContextoInternet &internet)
{
    drawSection(canvas, {1, topo, 99, 200}, QStringLiteral("Declaração do Contribuinte"), 9);
    canvas.setFont(8);
    canvas.drawText({20, linhasDeclaracao}, QStringLiteral("Declaro, sob as penas da lei, serem"));
    canvas.drawText({20, linhasDeclaracao + 3}, QStringLiteral("verdadeiras as informações prestadas"));
    // The signature rows 186 and 194 are fixed and do not follow topo.
    drawLinhaAssinatura(canvas, 20, 96, 186, QStringLiteral("Local e Data"));
    drawLinhaAssinatura(canvas, 20, 96, 194, QStringLiteral("Assinatura"));

    drawSection(canvas, {101, topo, 200, 200}, QStringLiteral("Recepção - Carimbo da repartição"), 9);
    canvas.setFont(8);
    if (internet.viaInternet) {
        // The block's five lines run from 171 to 183 and take the place of the two signature
        // lines, which the return skips.
        drawRecepcaoInternet(canvas, 171, internet);
        return;
    }
    drawLinhaAssinatura(canvas, 120, 196, 186, QStringLiteral("Local e Data"));
    drawLinhaAssinatura(canvas, 120, 196, 194, QStringLiteral("Assinatura do Servidor"));
}

} // namespace diads::reports
