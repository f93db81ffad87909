#include "reports/painter_canvas.h"

#include "core/user_error.h"

#include <QPagedPaintDevice>
#include <QPen>

namespace diads::reports {

PainterCanvas::~PainterCanvas() = default;

QSize PainterCanvas::beginPainting(Orientation orientation, const QString &target)
{
    QPagedPaintDevice &dev = device();
    dev.setPageOrientation(orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                                : QPageLayout::Landscape);
    if (!m_painter.isActive()) {
        if (!m_painter.begin(&dev))
            throw UserError(QStringLiteral("Erro"),
                            QStringLiteral("Não foi possível imprimir em ") + target + QLatin1Char('.'));
        // Text is drawn on an opaque white cell, as a printer canvas does, so a
        // section title hides the part of the box edge it sits on.
        m_painter.setBackgroundMode(Qt::OpaqueMode);
        m_painter.setBackground(Qt::white);
    }
    return dev.pageLayout().paintRectPixels(dev.logicalDpiX()).size();
}

QSize PainterCanvas::beginPaintingOrNextPage(Orientation orientation, const QString &target)
{
    if (!isPainting())
        return beginPainting(orientation, target);
    // The orientation set before the page break applies to the new page.
    const QSize size = beginPainting(orientation, target);
    device().newPage();
    return size;
}

void PainterCanvas::endPainting()
{
    if (m_painter.isActive())
        m_painter.end();
}

void PainterCanvas::startPage()
{
    device().newPage();
}

void PainterCanvas::applyFont(int pointSize, FontStyle style)
{
    m_font = QFont();
    m_font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    m_font.setPointSize(pointSize);
    m_font.setBold(style == FontStyle::Bold);
    m_metrics.emplace(m_font, &device());
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

void PainterCanvas::applyPen(PenStyle style)
{
    if (m_painter.isActive())
        m_painter.setPen(QPen(Qt::black, 1, style == PenStyle::Solid ? Qt::SolidLine : Qt::DotLine));
}

void PainterCanvas::applyTextBackground(QRgb color)
{
    if (m_painter.isActive())
        m_painter.setBackground(QColor(color));
}

int PainterCanvas::measure(const QString &text) const
{
    return m_metrics ? m_metrics->horizontalAdvance(text) : 0;
}

void PainterCanvas::paintText(QPoint topLeft, const QString &text)
{
    // QPainter places text by its baseline; reports place it by the top of the line.
    m_painter.drawText(QPoint(topLeft.x(), topLeft.y() + (m_metrics ? m_metrics->ascent() : 0)), text);
}

void PainterCanvas::paintRect(QPoint topLeft, QPoint bottomRight)
{
    // Corner to corner: the outline runs through both points.
    m_painter.drawRect(QRectF(QPointF(topLeft), QPointF(bottomRight)).normalized());
}

void PainterCanvas::paintLine(QPoint from, QPoint to)
{
    m_painter.drawLine(from, to);
}

void PainterCanvas::paintFilledRect(QPoint topLeft, QPoint bottomRight, QRgb color)
{
    m_painter.fillRect(QRectF(QPointF(topLeft), QPointF(bottomRight)).normalized(), QColor(color));
}

} // namespace diads::reports
