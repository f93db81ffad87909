#pragma once

#include "core/tipo_documento.h"
#include "reports/canvas.h"

#include <QString>

namespace diads::reports {

enum class ReportKind
{
    DiaReceipt,   // DIA-ICMS, DS and DS Indústria receipt
    DsMeeReceipt, // DS-MEE/EPPE receipt
    CafeReceipt,  // coffee receipt
    DiaMirror,    // DIA-ICMS mirror (title by DIATIPO)
    DsMeeMirror,  // DS-MEE/EPPE mirror
    CafeMirror,   // coffee mirror
    DocumentList, // relation of the documents on a diskette
    Dua           // the payment document, two copies on one page
};

// The print job of a report: the title shown in the printer queue and the page
// orientation.
struct ReportJob
{
    QString title;
    Orientation orientation = Orientation::Portrait;
};

// `diaTipo` names the DIA-ICMS mirror's job ("DIA-ICMS - Espelho", "DS - Espelho",
// "DS Indústria - Espelho"); the other reports ignore it.
ReportJob reportJob(ReportKind kind, DiaTipo diaTipo = DiaTipo::DiaIcms);

// Begins the report's job on `canvas`.
void beginReport(Canvas &canvas, ReportKind kind, DiaTipo diaTipo = DiaTipo::DiaIcms);

} // namespace diads::reports
