#pragma once

#include "reports/canvas.h"

#include <QString>

#include <functional>
#include <memory>

namespace diads::reports {

enum class PrintDestination
{
    Printer,
    Pdf,
    None
};

struct PrintTarget
{
    PrintDestination destination = PrintDestination::None;
    QString pdfFile; // Pdf only
};

// Where a report goes: the default printer when one is installed; otherwise a PDF
// file whose name `askPdfFile` supplies (the window asks the user where to save
// it); an empty name prints nothing.
PrintTarget choosePrintTarget(bool hasDefaultPrinter, const std::function<QString()> &askPdfFile);
// Whether the system has a default printer.
bool hasDefaultPrinter();
// The canvas that draws on `target`; nullptr for None.
std::unique_ptr<Canvas> openCanvas(const PrintTarget &target);

} // namespace diads::reports
