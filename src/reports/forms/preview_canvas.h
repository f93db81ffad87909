#pragma once

#include "reports/painter_canvas.h"

class QPrinter;

namespace diads::reports {

// Reports drawn on the printer of a print preview: every job goes into the one
// document the preview shows (and prints when asked), each starting on a new
// page in its own orientation. The printer belongs to the preview.
class PreviewCanvas : public PainterCanvas
{
public:
    explicit PreviewCanvas(QPrinter &printer) : m_printer(printer) {}
    ~PreviewCanvas() override;

    // Ends the document after the last job.
    void finish() { endPainting(); }

protected:
    QPagedPaintDevice &device() override;
    QSize startJob(const QString &title, Orientation orientation) override;
    void finishJob() override {}

private:
    QPrinter &m_printer;
};

} // namespace diads::reports
