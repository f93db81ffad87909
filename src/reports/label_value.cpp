/*
 * Draws a label and its colon-prefixed value on one row, at two separate x positions.
 */
#include "reports/label_value.h"

namespace diads::reports {

void drawLabelValue(Canvas &canvas, int labelX, int valueX, int y, const QString &label, const QString &value)
{
    canvas.drawText({labelX, y}, label);
    canvas.drawText({valueX, y}, QStringLiteral(": ") + value);
}

} // namespace diads::reports
