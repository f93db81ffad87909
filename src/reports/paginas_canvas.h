#pragma once

#include "reports/recording_canvas.h"
#include "reports/report_painter.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>

namespace diads::reports {

// A page as its job drew it, to be shown later: the paper in its own orientation,
// the printable area on it and what was drawn there, in device pixels at the
// resolution of the recording.
struct PaginaGravada
{
    Orientation orientation = Orientation::Portrait;
    QSize paper; // the whole sheet
    QRect area;  // the printable area on the sheet
    QList<RecordingCanvas::Item> items;
};

// The pages of every job drawn on it, recorded for the print preview: each job
// starts a page on the paper of `layout` in the job's own orientation, and text is
// measured with the fonts the printer draws at `resolution` dots per inch, so the
// pages look as they print.
class PaginasCanvas : public RecordingCanvas
{
public:
    PaginasCanvas(const QPageLayout &layout, int resolution);
    ~PaginasCanvas() override;

    int resolution() const { return m_resolution; }
    QList<PaginaGravada> paginas() const;

protected:
    QSize startJob(const QString &title, Orientation orientation) override;
    void applyFont(int pointSize, FontStyle style) override { m_metrics.setFont(pointSize, style); }
    int measure(const QString &text) const override { return m_metrics.measure(text); }

private:
    QPageLayout layoutOf(Orientation orientation) const;

    QPageLayout m_layout;
    int m_resolution;
    QImage m_device; // of the printer's resolution, for the font metrics only
    QPainter m_painter;
    ReportPainter m_metrics{m_painter};
};

// Draws `pagina` with `painter` at `scale` device pixels per recorded pixel, the
// sheet's top-left corner at the painter's origin; lines stay one pixel wide. The
// device's resolution must be the recording's: fonts are sized in its points.
void desenharPagina(QPainter &painter, const PaginaGravada &pagina, double scale);

} // namespace diads::reports
