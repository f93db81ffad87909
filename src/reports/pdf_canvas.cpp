/*
 * Sets up a QPdfWriter for A4 without margins and routes every job into it. finish or the
 * destructor closes the file, whichever comes first, because endPainting does nothing once the
 * painter is inactive.
 */
#include "reports/pdf_canvas.h"
#include "core/titulo.h"

#include <QPageSize>

namespace diads::reports {

PdfCanvas::PdfCanvas(const QString &fileName, int resolution) : m_fileName(fileName), m_writer(fileName)
{
    m_writer.setResolution(resolution);
    m_writer.setPageSize(QPageSize(QPageSize::A4));
    m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    m_writer.setCreator(QString::fromUtf8(kTituloAplicacao));
}

PdfCanvas::~PdfCanvas()
{
    endPainting();
}

void PdfCanvas::finish()
{
    endPainting();
}

QSize PdfCanvas::startJob(const QString &title, Orientation orientation)
{
    // Only the first job names the file; later jobs keep that title.
    if (!isPainting())
        m_writer.setTitle(title);
    return beginPaintingOrNextPage(orientation, m_fileName);
}

} // namespace diads::reports
