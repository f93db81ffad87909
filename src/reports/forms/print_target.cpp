/*
 * Picks where a report goes and opens a canvas for it. A default printer always wins, and
 * askPdfFile is called only when there is none. A missing callback or an empty file name yields
 * None, for which openCanvas returns nullptr, so the caller prints nothing.
 */
#include "reports/forms/print_target.h"

#include "reports/forms/printer_canvas.h"
#include "reports/pdf_canvas.h"

#include <QPrinterInfo>

namespace diads::reports {

PrintTarget choosePrintTarget(bool hasDefaultPrinter, const std::function<QString()> &askPdfFile)
{
    if (hasDefaultPrinter)
        return {PrintDestination::Printer, {}};
    const QString file = askPdfFile ? askPdfFile() : QString();
    if (file.isEmpty())
        return {PrintDestination::None, {}};
    return {PrintDestination::Pdf, file};
}

bool hasDefaultPrinter()
{
    return !QPrinterInfo::defaultPrinter().isNull();
}

std::unique_ptr<Canvas> openCanvas(const PrintTarget &target)
{
    switch (target.destination) {
    case PrintDestination::Printer:
        return std::make_unique<PrinterCanvas>();
    case PrintDestination::Pdf:
        return std::make_unique<PdfCanvas>(target.pdfFile);
    case PrintDestination::None:
        break;
    }
    return nullptr;
}

} // namespace diads::reports
