#pragma once

#include "reports/canvas.h"

#include <QString>

namespace diads::reports {

// A box on the grid, corner to corner.
struct GridRect
{
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// A boxed section: the rectangle with the solid pen and `title` at (x1 + 2,
// y1 − 1) in `titleSize` points, so that it sits on the box's top edge. Leaves
// the title's font and the solid pen.
void drawSection(Canvas &canvas, const GridRect &box, const QString &title, int titleSize = 8);

// The rows of a section: labels at `labelX`, values right-aligned at
// `valueColumn`, rows `step` units apart, and under each row a dotted guide from
// `labelX` to `guideEnd` at the next row's y minus `guidePixels` pixels.
struct SectionRows
{
    int labelX = 2;
    int guideEnd = 90;
    int valueColumn = 99;
    int step = 2;
    int guidePixels = 3;
};

// One row in the canvas's current font size, label and value in `style`
// (a bold row prints both in bold); leaves the solid pen.
void drawSectionRow(Canvas &canvas, const SectionRows &rows, int y, const QString &label,
                    const QString &value, FontStyle style = FontStyle::Regular);

// The dotted guide under the row at `y`.
void drawRowGuide(Canvas &canvas, const SectionRows &rows, int y);

} // namespace diads::reports
