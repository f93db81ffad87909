/*
 * Draws the reports' boxed sections and their label/value rows on a Canvas in grid units. Each
 * function switches pens as its piece needs and ends with the solid pen.
 */
#include "reports/boxed_section.h"

namespace diads::reports {

void drawSection(Canvas &canvas, const GridRect &box, const QString &title, int titleSize)
{
    canvas.setPen(PenStyle::Solid);
    canvas.drawRect({box.x1, box.y1}, {box.x2, box.y2});
    canvas.setFont(titleSize, FontStyle::Regular);
    canvas.drawText({box.x1 + 2, box.y1 - 1}, title);
}

void drawSectionRow(Canvas &canvas, const SectionRows &rows, int y, const QString &label,
                    const QString &value, FontStyle style)
{
    // Keeps the canvas's current size and changes only the style, so a row follows whatever size
    // the layout set last.
    canvas.setFont(canvas.fontSize(), style);
    canvas.drawText({rows.labelX, y}, label);
    canvas.drawTextRight({rows.valueColumn, y}, value);
    drawRowGuide(canvas, rows, y);
}

void drawRowGuide(Canvas &canvas, const SectionRows &rows, int y)
{
    const int guideY = y + rows.step;
    canvas.setPen(PenStyle::Dotted);
    // The guide is lifted from the next row by guidePixels device pixels: a row at y 10 with step
    // 2 gets its guide at grid y 12 minus 3 pixels.
    canvas.drawLine({rows.labelX, guideY, 0, -rows.guidePixels},
                    {rows.guideEnd, guideY, 0, -rows.guidePixels});
    canvas.setPen(PenStyle::Solid);
}

} // namespace diads::reports
