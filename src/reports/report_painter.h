#pragma once

#include "reports/canvas.h"
#include "reports/recording_canvas.h"

#include <QFont>
#include <QFontMetrics>

#include <optional>

class QPainter;

namespace diads::reports {

// The strokes of every report on a QPainter, in its device's pixels: Arial (served
// by Liberation Sans, metric-compatible, where Arial is not installed) in points of
// the device, text placed by the top of its line on an opaque cell, pens one pixel
// wide. Fonts are measured on the painter's device, so it must be active.
class ReportPainter
{
public:
    // Pens are one device pixel wide; `cosmeticPens` keeps them one pixel wide
    // when the painter scales (a page shown reduced on screen).
    explicit ReportPainter(QPainter &painter, bool cosmeticPens = false)
        : m_painter(painter), m_cosmeticPens(cosmeticPens)
    {
    }

    // Once the painter has begun: text on opaque white cells, as a printer canvas
    // draws it, so a section title hides the part of the box edge it sits on.
    void begin();

    void setFont(int pointSize, FontStyle style);
    void setPen(PenStyle style);
    void setTextBackground(QRgb color);
    int measure(const QString &text) const;
    void text(QPoint topLeft, const QString &text);
    // Outline only, corner to corner: the outline runs through both points.
    void rect(QPoint topLeft, QPoint bottomRight);
    void line(QPoint from, QPoint to);
    void fill(QPoint topLeft, QPoint bottomRight, QRgb color);

    // A recorded operation again, in the font, pen and background it was recorded with.
    void replay(const RecordingCanvas::Item &item);

private:
    QPainter &m_painter;
    bool m_cosmeticPens;
    std::optional<QFontMetrics> m_metrics; // of the current font on the device
    int m_pointSize = 0;
    FontStyle m_style = FontStyle::Regular;
};

} // namespace diads::reports
