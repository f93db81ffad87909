/*
 * Draws report strokes on a QPainter, either directly or by replaying what a RecordingCanvas
 * recorded. The font metrics are kept alongside the current font. They give the text's baseline
 * offset and its measured width, so setFont must run before text is measured or placed.
 */
#include "reports/report_painter.h"

#include <QPainter>
#include <QPen>

namespace diads::reports {

void ReportPainter::begin()
{
    m_painter.setBackgroundMode(Qt::OpaqueMode);
    m_painter.setBackground(Qt::white);
}

void ReportPainter::setFont(int pointSize, FontStyle style)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPointSize(pointSize);
    font.setBold(style == FontStyle::Bold);
    // The metrics are taken on the painter's device so widths and ascent are in that device's
    // pixels. Until the first setFont, measure returns 0 and text uses no ascent offset.
    m_metrics.emplace(font, m_painter.device());
    m_painter.setFont(font);
    m_pointSize = pointSize;
    m_style = style;
}

void ReportPainter::setPen(PenStyle style)
{
    QPen pen(Qt::black, 1, style == PenStyle::Solid ? Qt::SolidLine : Qt::DotLine);
    pen.setCosmetic(m_cosmeticPens);
    m_painter.setPen(pen);
}

void ReportPainter::setTextBackground(QRgb color)
{
    m_painter.setBackground(QColor(color));
}

int ReportPainter::measure(const QString &text) const
{
    return m_metrics ? m_metrics->horizontalAdvance(text) : 0;
}

void ReportPainter::text(QPoint topLeft, const QString &text)
{
    // QPainter places text by its baseline; reports place it by the top of the line.
    m_painter.drawText(QPoint(topLeft.x(), topLeft.y() + (m_metrics ? m_metrics->ascent() : 0)), text);
}

void ReportPainter::rect(QPoint topLeft, QPoint bottomRight)
{
    // normalized() lets the two corners come in either order.
    m_painter.drawRect(QRectF(QPointF(topLeft), QPointF(bottomRight)).normalized());
}

void ReportPainter::line(QPoint from, QPoint to)
{
    m_painter.drawLine(from, to);
}

void ReportPainter::fill(QPoint topLeft, QPoint bottomRight, QRgb color)
{
    m_painter.fillRect(QRectF(QPointF(topLeft), QPointF(bottomRight)).normalized(), QColor(color));
}

// BeginJob, NewPage and EndJob draw nothing here; pages and jobs are left to the owner of the
// painter.
void ReportPainter::replay(const RecordingCanvas::Item &item)
{
    using Kind = RecordingCanvas::Kind;
    switch (item.kind) {
    case Kind::Text:
        // The font is rebuilt only when there is none yet or the size or style differs, so runs of
        // text in one font reuse the same metrics.
        if (!m_metrics || item.pointSize != m_pointSize || item.style != m_style)
            setFont(item.pointSize, item.style);
        // Set for every text item, because each recorded text carries its own background color.
        setTextBackground(item.color);
        text(item.from, item.text);
        break;
    case Kind::Rect:
        setPen(item.pen);
        rect(item.from, item.to);
        break;
    case Kind::Line:
        setPen(item.pen);
        line(item.from, item.to);
        break;
    case Kind::Fill:
        fill(item.from, item.to, item.color);
        break;
    case Kind::BeginJob:
    case Kind::NewPage:
    case Kind::EndJob:
        break;
    }
}

} // namespace diads::reports
