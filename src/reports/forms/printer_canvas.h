#pragma once

#include "reports/painter_canvas.h"

#include <QPrinter>

#include <memory>

namespace diads::reports {

// Reports printed on a printer, by default the system's default printer at its
// own resolution. Each job is one print job under its title.
class PrinterCanvas : public PainterCanvas
{
public:
    // `printer` as the printer set-up left it; nullptr for the default printer.
    explicit PrinterCanvas(std::unique_ptr<QPrinter> printer = nullptr);
    ~PrinterCanvas() override;

protected:
    QPagedPaintDevice &device() override { return *m_printer; }
    QSize startJob(const QString &title, Orientation orientation) override;
    void finishJob() override { endPainting(); }

private:
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace diads::reports
