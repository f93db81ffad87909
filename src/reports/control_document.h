#pragma once

#include "core/referencia.h"
#include "core/tipo_documento.h"
#include "reports/control_fields.h"
#include "store/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace diads::store {
class Database;
}

namespace diads::reports {

// The records a control code runs over, in the order it reads them: the
// taxpayer, the declaration, then (DIA-ICMS) its KADDIA2.DB lines or (coffee) its
// MOVCAFE.DB items and then its CERTIFIC.DB rows, each in key order.
struct ControlDocument
{
    TipoDocumento kind = TipoDocumento::Dia;
    // KADCONTR.DB record of the document's inscrição. Without one the sum starts
    // from TPDOC 0 and no taxpayer field takes part.
    std::optional<store::Record> taxpayer;
    store::Record declaration;         // KADDIA.DB, DIASIMPL.DB or DECCAFE.DB
    QList<store::Record> lines;        // KADDIA2.DB rows or MOVCAFE.DB items
    QList<store::Record> certificates; // CERTIFIC.DB rows (coffee only)
};

// The printed control code of `document` with `sets` (the receipts' by default).
// Throws std::invalid_argument for TipoDocumento::Nenhum.
QString controlCode(const ControlDocument &document, const ControlFieldSets &sets = receiptControlFields());
// The running sum behind that code (see ControlCode).
qint64 controlSum(const ControlDocument &document, const ControlFieldSets &sets = receiptControlFields());

// The document of `kind` of `inscricao` (as stored, with its mask) for `month`,
// read from the tables of `db` as the receipts read them: KADDIA.DB by (IE,
// MM/AAAA) with its KADDIA2.DB lines; DIASIMPL.DB by (IE, AAAAMM); DECCAFE.DB by
// (IE, AAAAMM) with its MOVCAFE.DB items and CERTIFIC.DB rows; the taxpayer from
// KADCONTR.DB. Nothing when the declaration is not stored. Throws StoreError for
// a missing or unusable table.
std::optional<ControlDocument> readControlDocument(store::Database &db, TipoDocumento kind,
                                                   const QString &inscricao, const MesReferencia &month);

// The document of `declaration` (a record of `kind`'s table read from `db`) with
// its lines (and certificates) and its taxpayer, read from the same tables.
ControlDocument controlDocumentOf(store::Database &db, TipoDocumento kind, const store::Record &declaration);

// The control code of a stored document (as above); nothing when it is not
// stored. Changes nothing.
std::optional<QString> storedControlCode(store::Database &db, TipoDocumento kind, const QString &inscricao,
                                         const MesReferencia &month,
                                         const ControlFieldSets &sets = receiptControlFields());

} // namespace diads::reports
