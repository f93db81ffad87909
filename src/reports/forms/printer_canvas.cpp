/*
 * A canvas on a QPrinter it owns, a HighResolution default when none is given. Each job sets the
 * document name and begins painting, labelled with the printer name or, when that is empty, the
 * output file. Both finishJob and the destructor end painting.
 */
#include "reports/forms/printer_canvas.h"

namespace diads::reports {

PrinterCanvas::PrinterCanvas(std::unique_ptr<QPrinter> printer)
    : m_printer(printer ? std::move(printer) : std::make_unique<QPrinter>(QPrinter::HighResolution))
{
}

PrinterCanvas::~PrinterCanvas()
{
    endPainting();
}

QSize PrinterCanvas::startJob(const QString &title, Orientation orientation)
{
    m_printer->setDocName(title);
    const QString target =
        m_printer->printerName().isEmpty() ? m_printer->outputFileName() : m_printer->printerName();
    return beginPainting(orientation, target);
}

} // namespace diads::reports
