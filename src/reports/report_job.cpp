/*
 * Turns a report kind into its print-job title and page orientation, and beginReport opens the
 * canvas job with them. Only the coffee receipt and the coffee mirror are landscape. diaTipo is
 * read only for the DIA-ICMS mirror.
 */
#include "reports/report_job.h"

namespace diads::reports {

ReportJob reportJob(ReportKind kind, DiaTipo diaTipo)
{
    switch (kind) {
    case ReportKind::DiaReceipt:
        return {QStringLiteral("DIA-ICMS - Recibo"), Orientation::Portrait};
    case ReportKind::DsMeeReceipt:
        return {QStringLiteral("DS - Recibo"), Orientation::Portrait};
    case ReportKind::CafeReceipt:
        return {QStringLiteral("Movimento de Café Cru - Recibo"), Orientation::Landscape};
    case ReportKind::DiaMirror:
        // DiaIcms, and any DIATIPO this switch does not list, falls through to the DIA-ICMS mirror
        // title.
        switch (diaTipo) {
        case DiaTipo::Ds:
            return {QStringLiteral("DS - Espelho"), Orientation::Portrait};
        case DiaTipo::DsIndustria:
            return {QStringLiteral("DS Indústria - Espelho"), Orientation::Portrait};
        case DiaTipo::DiaIcms:
            break;
        }
        return {QStringLiteral("DIA-ICMS - Espelho"), Orientation::Portrait};
    case ReportKind::DsMeeMirror:
        return {QStringLiteral("DS - Espelho"), Orientation::Portrait};
    case ReportKind::CafeMirror:
        return {QStringLiteral("Movimento de Café Cru - Espelho"), Orientation::Landscape};
    case ReportKind::Dua:
        return {QStringLiteral("DUA - Documento Único de Arrecadação"), Orientation::Portrait};
    case ReportKind::DocumentList:
        // DocumentList, and any kind not listed, gets the relation's title after the switch.
        break;
    }
    return {QStringLiteral("Relação de Documentos no Disquete"), Orientation::Portrait};
}

void beginReport(Canvas &canvas, ReportKind kind, DiaTipo diaTipo)
{
    const ReportJob job = reportJob(kind, diaTipo);
    canvas.beginJob(job.title, job.orientation);
}

} // namespace diads::reports
