#pragma once

#include "reports/canvas.h"

#include <QString>

namespace diads::reports {

// A label at (labelX, y) and its value, preceded by ": ", at (valueX, y), both in
// the current font.
void drawLabelValue(Canvas &canvas, int labelX, int valueX, int y, const QString &label,
                    const QString &value);

} // namespace diads::reports
