/*
 * Keeps a print job's device-independent state and converts grid points to pixels before handing
 * each drawing call to the backend's virtual operations. Each setter records the value and then
 * applies it, so the getters report what the device was last told. beginJob must come first: until
 * then both units are 0, and every point maps to its pixel offsets alone.
 */
#include "reports/canvas.h"

namespace diads::reports {

void Canvas::beginJob(const QString &title, Orientation orientation)
{
    m_page = startJob(title, orientation);
    // Integer division: a printable width of 4850 pixels gives 24 pixels per unit, and the last 50
    // pixels lie beyond column 200.
    m_unitX = m_page.width() / 200;
    m_unitY = m_page.height() / 200;
    // Every job starts in the same state, whatever the previous one left.
    setFont(10, FontStyle::Regular);
    setPen(PenStyle::Solid);
    setTextBackground(kWhite);
}

void Canvas::newPage()
{
    startPage();
}

void Canvas::endJob()
{
    finishJob();
}

QPoint Canvas::toPixels(GridPoint point) const
{
    return {point.x * m_unitX + point.dx, point.y * m_unitY + point.dy};
}

void Canvas::setFont(int pointSize, FontStyle style)
{
    m_fontSize = pointSize;
    m_fontStyle = style;
    applyFont(pointSize, style);
}

void Canvas::setPen(PenStyle style)
{
    m_pen = style;
    applyPen(style);
}

void Canvas::setTextBackground(QRgb color)
{
    m_textBackground = color;
    applyTextBackground(color);
}

void Canvas::drawText(GridPoint topLeft, const QString &text)
{
    paintText(toPixels(topLeft), text);
}

void Canvas::drawTextRight(GridPoint right, const QString &text)
{
    const QPoint edge = toPixels(right);
    // Shifts left by the text's width in the current font, so the text ends at the given point.
    paintText({edge.x() - measure(text), edge.y()}, text);
}

void Canvas::drawRect(GridPoint topLeft, GridPoint bottomRight)
{
    paintRect(toPixels(topLeft), toPixels(bottomRight));
}

void Canvas::drawLine(GridPoint from, GridPoint to)
{
    paintLine(toPixels(from), toPixels(to));
}

void Canvas::fillRect(GridPoint topLeft, GridPoint bottomRight, QRgb color)
{
    paintFilledRect(toPixels(topLeft), toPixels(bottomRight), color);
}

} // namespace diads::reports
