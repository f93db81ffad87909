/*
 * Sends every job to one preview QPrinter document. Only the first job sets the document name, and
 * later jobs continue on a new page through beginPaintingOrNextPage. The destructor ends painting
 * in case finish was not called.
 */
#include "reports/forms/preview_canvas.h"

#include <QPrinter>

namespace diads::reports {

PreviewCanvas::~PreviewCanvas()
{
    endPainting();
}

QPagedPaintDevice &PreviewCanvas::device()
{
    return m_printer;
}

QSize PreviewCanvas::startJob(const QString &title, Orientation orientation)
{
    if (!isPainting())
        m_printer.setDocName(title);
    return beginPaintingOrNextPage(orientation, m_printer.printerName());
}

} // namespace diads::reports
