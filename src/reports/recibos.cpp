/*
 * Loads documents for printing and prints their receipts. documentoImpresso and
 * lerDocumentoImpresso build a DocumentoImpresso, adding the month's VRTE only for a DS-MEE/EPPE.
 * drawRecibo picks the DIA, DS or CAFE page by document kind. imprimirRecibo computes the control
 * code once, wraps drawRecibo in one job per copy and reports what was printed.
 */
#include "reports/recibos.h"

#include "dia/vrte_mes.h"
#include "reports/canvas.h"
#include "reports/recibo_cafe.h"
#include "reports/recibo_dia.h"
#include "reports/recibo_ds.h"
#include "reports/report_job.h"
#include "reports/tabelas_recibo.h"
#include "reports/value_formats.h"

#include <stdexcept>

namespace diads::reports {

namespace {

// Nenhum, or any value not listed, throws invalid_argument, so no job is begun for a document
// without a kind.
ReportKind tipoRecibo(TipoDocumento tipo)
{
    switch (tipo) {
    case TipoDocumento::Dia:
        return ReportKind::DiaReceipt;
    case TipoDocumento::DsMee:
        return ReportKind::DsMeeReceipt;
    case TipoDocumento::Cafe:
        return ReportKind::CafeReceipt;
    case TipoDocumento::Nenhum:
        break;
    }
    throw std::invalid_argument("receipt of no document kind");
}

} // namespace

DocumentoImpresso documentoImpresso(store::Database &db, TipoDocumento tipo, const store::Record &declaracao)
{
    DocumentoImpresso documento{controlDocumentOf(db, tipo, declaracao), std::nullopt};
    if (tipo == TipoDocumento::DsMee) {
        // DTREF is read as AAAAMM here; if it does not parse the VRTE stays empty and the DS page
        // leaves items 15, 16, 27 and 29 blank.
        if (const auto mes = MesReferencia::fromAAAAMM(declaracao.text(u"DTREF")))
            documento.vrte = dia::vrteDoMes(db, *mes);
    }
    return documento;
}

std::optional<DocumentoImpresso> lerDocumentoImpresso(store::Database &db, TipoDocumento tipo,
                                                      const QString &inscricao, const MesReferencia &mes)
{
    std::optional<ControlDocument> registros = readControlDocument(db, tipo, inscricao, mes);
    if (!registros)
        return std::nullopt;
    DocumentoImpresso documento{std::move(*registros), std::nullopt};
    if (tipo == TipoDocumento::DsMee)
        documento.vrte = dia::vrteDoMes(db, mes);
    return documento;
}

void drawRecibo(Canvas &canvas, const DocumentoImpresso &documento, TabelasRecibo &tabelas,
                const QString &codigo, const ContextoInternet &internet)
{
    const ControlDocument &r = documento.registros;
    switch (r.kind) {
    case TipoDocumento::Dia: {
        // The DIA record's DTREF is parsed as MMAAAA; an unparsable one falls back to a default
        // MesReferencia when choosing the layout model.
        const auto mes = MesReferencia::fromMMAAAA(r.declaration.text(u"DTREF"));
        const ResumoOperacoes resumo =
            resumirOperacoes(tabelas.modelo(mes.value_or(MesReferencia())), r.lines);
        drawPaginaDia(canvas, FolhaDia::Recibo, r, resumo, codigo, internet);
        break;
    }
    case TipoDocumento::DsMee:
        drawPaginaDs(canvas, FolhaDs::Recibo, r, documento.vrte, tabelas.faixas(), codigo, internet);
        break;
    case TipoDocumento::Cafe:
        drawReciboCafe(canvas, r, tabelas, codigo, internet);
        break;
    case TipoDocumento::Nenhum:
        throw std::invalid_argument("receipt of no document kind");
    }
}

ReciboEmitido imprimirRecibo(Canvas &canvas, const DocumentoImpresso &documento, TabelasRecibo &tabelas,
                             int vias, const ContextoInternet &internet)
{
    const ControlDocument &r = documento.registros;
    const ReportKind kind = tipoRecibo(r.kind);
    // Computed once so every copy carries the same code, which is also returned.
    const QString codigo = controlCode(r);
    // With vias at 0 nothing is printed, but a ReciboEmitido with the code is still returned.
    for (int via = 0; via < vias; ++via) {
        beginReport(canvas, kind);
        drawRecibo(canvas, documento, tabelas, codigo, internet);
        canvas.endJob();
    }
    const bool dia = r.kind == TipoDocumento::Dia;
    const bool cafe = r.kind == TipoDocumento::Cafe;
    // The inscription field is CDINSCEST for a DIA and NRINSCEST otherwise; the reference is
    // AAMMREF for a CAFE and DTREF otherwise.
    return {reportJob(kind).title, r.declaration.text(dia ? u"CDINSCEST" : u"NRINSCEST"),
            formatReference(r.declaration.text(cafe ? u"AAMMREF" : u"DTREF")), codigo};
}

} // namespace diads::reports
