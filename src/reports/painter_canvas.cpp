/*
 * Implements the Canvas primitives once for any paged Qt device. Subclasses supply the device and
 * decide when painting begins, and every font, pen and shape call is forwarded to one
 * ReportPainter bound to the single QPainter. beginPainting sets the orientation of the next page
 * and opens the painter on first use, throwing UserError if that fails. beginPaintingOrNextPage
 * adds a page break for later jobs. endPainting closes the painter and does nothing if it was
 * never opened.
 */
#include "reports/painter_canvas.h"

#include "core/user_error.h"

#include <QPagedPaintDevice>

namespace diads::reports {

PainterCanvas::~PainterCanvas() = default;

QSize PainterCanvas::beginPainting(Orientation orientation, const QString &target)
{
    QPagedPaintDevice &dev = device();
    // The layout applies to the page begun next, so each job keeps its own.
    QPageLayout layout = dev.pageLayout();
    layout.setOrientation(orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                               : QPageLayout::Landscape);
    dev.setPageLayout(layout);
    // Only the first call opens the painter; later calls only change the orientation of the page
    // to come.
    if (!m_painter.isActive()) {
        if (!m_painter.begin(&dev))
            throw UserError(QStringLiteral("Erro"),
                            QStringLiteral("Não foi possível imprimir em ") + target + QLatin1Char('.'));
        m_stroke.begin();
    }
    // The size comes from the device's own layout at its logical horizontal DPI, so it reflects
    // the orientation just set.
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
    // While no painting is active, style changes are not passed on to the painter.
    if (isPainting())
        m_stroke.setFont(pointSize, style);
}

void PainterCanvas::applyPen(PenStyle style)
{
    if (isPainting())
        m_stroke.setPen(style);
}

void PainterCanvas::applyTextBackground(QRgb color)
{
    if (isPainting())
        m_stroke.setTextBackground(color);
}

int PainterCanvas::measure(const QString &text) const
{
    // Unlike the apply methods, measuring does not depend on isPainting.
    return m_stroke.measure(text);
}

void PainterCanvas::paintText(QPoint topLeft, const QString &text)
{
    m_stroke.text(topLeft, text);
}

void PainterCanvas::paintRect(QPoint topLeft, QPoint bottomRight)
{
    m_stroke.rect(topLeft, bottomRight);
}

void PainterCanvas::paintLine(QPoint from, QPoint to)
{
    m_stroke.line(from, to);
}

void PainterCanvas::paintFilledRect(QPoint topLeft, QPoint bottomRight, QRgb color)
{
    m_stroke.fill(topLeft, bottomRight, color);
}

} // namespace diads::reports
