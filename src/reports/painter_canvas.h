#pragma once

#include "reports/canvas.h"
#include "reports/report_painter.h"

#include <QPainter>

class QPagedPaintDevice;

namespace diads::reports {

// The drawing shared by the printer and the PDF backends: a QPainter on a paged
// device, in the device's pixels from the top-left corner of its printable area,
// with the strokes of ReportPainter. Needs a QGuiApplication (any platform,
// offscreen included).
class PainterCanvas : public Canvas
{
public:
    ~PainterCanvas() override;

protected:
    // The device being drawn on; it outlives the painter.
    virtual QPagedPaintDevice &device() = 0;

    // Sets the device's orientation, begins painting and returns the printable
    // size. Throws UserError naming `target` when the device cannot be opened.
    QSize beginPainting(Orientation orientation, const QString &target);
    // For devices that hold every job in one document (a PDF file): the first
    // job begins painting, each later one starts a new page in its own orientation.
    QSize beginPaintingOrNextPage(Orientation orientation, const QString &target);
    void endPainting();
    bool isPainting() const { return m_painter.isActive(); }

    void startPage() override;
    void applyFont(int pointSize, FontStyle style) override;
    void applyPen(PenStyle style) override;
    void applyTextBackground(QRgb color) override;
    int measure(const QString &text) const override;
    void paintText(QPoint topLeft, const QString &text) override;
    void paintRect(QPoint topLeft, QPoint bottomRight) override;
    void paintLine(QPoint from, QPoint to) override;
    void paintFilledRect(QPoint topLeft, QPoint bottomRight, QRgb color) override;

private:
    QPainter m_painter;
    ReportPainter m_stroke{m_painter};
};

} // namespace diads::reports
