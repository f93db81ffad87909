/*
 * Prints the mirror of one document as its own job, chosen by the document's kind. A DIA gets its
 * first page from drawPaginaDia and a second page of operations by CFOP, a DS-MEE gets one page
 * from drawPaginaDs, and a coffee document is drawn by drawEspelhoCafe. Each branch opens with
 * beginReport, closes with endJob and returns the job title from reportJob. A document of kind
 * Nenhum throws invalid_argument.
 */
#include "reports/espelhos.h"

#include "reports/canvas.h"
#include "reports/espelho_dia.h"
#include "reports/recibo_cafe.h"
#include "reports/recibo_dia.h"
#include "reports/recibo_ds.h"
#include "reports/report_job.h"
#include "reports/tabelas_recibo.h"

#include <stdexcept>

namespace diads::reports {

QString imprimirEspelho(Canvas &canvas, const DocumentoImpresso &documento, TabelasRecibo &tabelas)
{
    const ControlDocument &r = documento.registros;
    switch (r.kind) {
    case TipoDocumento::Dia: {
        const DiaTipo tipo = diaTipoDe(r.declaration);
        // When DTREF does not parse as MMAAAA, the summary model of a default MesReferencia is
        // used instead.
        const auto mes = MesReferencia::fromMMAAAA(r.declaration.text(u"DTREF"));
        const ResumoOperacoes resumo =
            resumirOperacoes(tabelas.modelo(mes.value_or(MesReferencia())), r.lines);
        beginReport(canvas, ReportKind::DiaMirror, tipo);
        // The same resumo feeds both pages, so the summary is computed once before the job starts.
        drawPaginaDia(canvas, FolhaDia::Espelho, r, resumo, {}, {});
        canvas.newPage();
        drawPaginaCfop(canvas, tituloDia(FolhaDia::Espelho, tipo), resumo);
        canvas.endJob();
        return reportJob(ReportKind::DiaMirror, tipo).title;
    }
    case TipoDocumento::DsMee:
        beginReport(canvas, ReportKind::DsMeeMirror);
        drawPaginaDs(canvas, FolhaDs::Espelho, r, documento.vrte, tabelas.faixas(), {}, {});
        canvas.endJob();
        return reportJob(ReportKind::DsMeeMirror).title;
    case TipoDocumento::Cafe:
        beginReport(canvas, ReportKind::CafeMirror);
        drawEspelhoCafe(canvas, r, tabelas);
        canvas.endJob();
        return reportJob(ReportKind::CafeMirror).title;
    case TipoDocumento::Nenhum:
        break;
    }
    throw std::invalid_argument("mirror of no document kind");
}

} // namespace diads::reports
