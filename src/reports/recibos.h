#pragma once

#include "reports/contexto_internet.h"
#include "reports/control_document.h"

#include <QList>
#include <QString>

#include <optional>

namespace diads::store {
class Database;
}

namespace diads::reports {

class Canvas;
class TabelasRecibo;

// A document as the receipts and mirrors print it: its records and, for a
// DS-MEE/EPPE, the VRTE of its month from the same folder's UFIR.DB.
struct DocumentoImpresso
{
    ControlDocument registros;
    std::optional<double> vrte;
};

// `declaracao` (a record of `tipo`'s table in `db`) with its lines, taxpayer and
// VRTE read from the same folder.
DocumentoImpresso documentoImpresso(store::Database &db, TipoDocumento tipo, const store::Record &declaracao);
// The stored document of `tipo` of `inscricao` for `mes`; nothing when missing.
std::optional<DocumentoImpresso> lerDocumentoImpresso(store::Database &db, TipoDocumento tipo,
                                                      const QString &inscricao, const MesReferencia &mes);

// One printed receipt, as the caller reports it.
struct ReciboEmitido
{
    QString titulo;     // job title
    QString inscricao;  // as stored
    QString referencia; // MM/AAAA
    QString codigo;     // control code
};

// The receipt of `documento` on the current page of a job already begun.
void drawRecibo(Canvas &canvas, const DocumentoImpresso &documento, TabelasRecibo &tabelas,
                const QString &codigo, const ContextoInternet &internet = {});

// Prints the receipt of `documento` as `vias` separate jobs (diskette generation
// prints two, re-issue one) and returns what was printed.
ReciboEmitido imprimirRecibo(Canvas &canvas, const DocumentoImpresso &documento, TabelasRecibo &tabelas,
                             int vias = 1, const ContextoInternet &internet = {});

} // namespace diads::reports
