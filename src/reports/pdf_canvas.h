#pragma once

#include "reports/painter_canvas.h"

#include <QPdfWriter>

namespace diads::reports {

// Reports drawn into one PDF file: A4 without margins at `resolution` dots per
// inch (4958 × 7017 pixels at 600, grid units 24 × 35). Every job of the canvas goes into the same
// file, each starting on a new page in its own orientation; the file takes the
// first job's title. The file is complete after finish() (or destruction).
class PdfCanvas : public PainterCanvas
{
public:
    explicit PdfCanvas(const QString &fileName, int resolution = 600);
    ~PdfCanvas() override;

    // Ends the file after the last job.
    void finish();

protected:
    QPagedPaintDevice &device() override { return m_writer; }
    QSize startJob(const QString &title, Orientation orientation) override;
    void finishJob() override {}

private:
    QString m_fileName;
    QPdfWriter m_writer;
};

} // namespace diads::reports
