/*
 * Gathers the records a declaration's control code is computed from and adds them to a
 * ControlCode: the taxpayer, the declaration, and its lines and certificates where the kind has
 * them. readControlDocument finds the declaration by taxpayer and month, and controlDocumentOf
 * loads the related tables with keys taken from it. controlSum and controlCode turn the document
 * into the sum or its printed text. Each of these throws std::invalid_argument for
 * TipoDocumento::Nenhum.
 */
#include "reports/control_document.h"

#include "reports/control_code.h"
#include "store/database.h"
#include "store/table.h"

#include <stdexcept>

namespace diads::reports {

QString controlCode(const ControlDocument &document, const ControlFieldSets &sets)
{
    return controlCodeFromSum(controlSum(document, sets));
}

qint64 controlSum(const ControlDocument &document, const ControlFieldSets &sets)
{
    // TPDOC comes from the taxpayer record. Without a taxpayer the start counts TPDOC as 0, and no
    // taxpayer fields are added.
    ControlCode code(document.taxpayer ? document.taxpayer->value(u"TPDOC") : QVariant());
    if (document.taxpayer)
        code.add(sets.taxpayer, *document.taxpayer);
    // Each kind adds through its own field sets; DS-MEE has no lines, so its sum covers only the
    // taxpayer and the declaration.
    switch (document.kind) {
    case TipoDocumento::Dia:
        code.add(sets.dia, document.declaration);
        code.add(sets.diaLine, document.lines);
        break;
    case TipoDocumento::DsMee:
        code.add(sets.dsMee, document.declaration);
        break;
    case TipoDocumento::Cafe:
        code.add(sets.cafe, document.declaration);
        code.add(sets.cafeItem, document.lines);
        code.add(sets.certificate, document.certificates);
        break;
    case TipoDocumento::Nenhum:
        throw std::invalid_argument("control code of no document kind");
    }
    return code.sum();
}

ControlDocument controlDocumentOf(store::Database &db, TipoDocumento kind, const store::Record &declaration)
{
    ControlDocument document;
    document.kind = kind;
    document.declaration = declaration;
    switch (kind) {
    case TipoDocumento::Dia: {
        const QString inscricao = declaration.text(u"CDINSCEST");
        // The lines are the KADDIA2 range under the declaration's CDINSCEST and its DTREF as
        // stored, and the taxpayer is found by that same CDINSCEST.
        document.lines = store::Table(db, u"KADDIA2.DB").range({inscricao, declaration.value(u"DTREF")});
        document.taxpayer = store::Table(db, u"KADCONTR.DB").find({inscricao});
        break;
    }
    case TipoDocumento::DsMee:
        // DS-MEE and CAFÉ declarations name their taxpayer in NRINSCEST rather than CDINSCEST.
        document.taxpayer = store::Table(db, u"KADCONTR.DB").find({declaration.value(u"NRINSCEST")});
        break;
    case TipoDocumento::Cafe: {
        // CAFÉ items and certificates share the declaration's key (taxpayer, AAMMREF); key.first()
        // is the taxpayer.
        const QVariantList key{declaration.value(u"NRINSCEST"), declaration.value(u"AAMMREF")};
        document.lines = store::Table(db, u"MOVCAFE.DB").range(key);
        document.certificates = store::Table(db, u"CERTIFIC.DB").range(key);
        document.taxpayer = store::Table(db, u"KADCONTR.DB").find({key.first()});
        break;
    }
    case TipoDocumento::Nenhum:
        throw std::invalid_argument("control code of no document kind");
    }
    return document;
}

std::optional<ControlDocument> readControlDocument(store::Database &db, TipoDocumento kind,
                                                   const QString &inscricao, const MesReferencia &month)
{
    std::optional<store::Record> declaration;
    switch (kind) {
    case TipoDocumento::Dia:
        // KADDIA keys its month as MM/AAAA, while DIASIMPL and DECCAFE use AAAAMM, so the month is
        // converted to each table's form.
        declaration = store::Table(db, u"KADDIA.DB").find({inscricao, month.toMMAAAA()});
        break;
    case TipoDocumento::DsMee:
        declaration = store::Table(db, u"DIASIMPL.DB").find({inscricao, month.toAAAAMM()});
        break;
    case TipoDocumento::Cafe:
        declaration = store::Table(db, u"DECCAFE.DB").find({inscricao, month.toAAAAMM()});
        break;
    case TipoDocumento::Nenhum:
        throw std::invalid_argument("control code of no document kind");
    }
    // When the taxpayer has no declaration for that month, the result is nothing rather than the
    // code of an empty document.
    if (!declaration)
        return std::nullopt;
    return controlDocumentOf(db, kind, *declaration);
}

// The code is recomputed from the records as they are now stored, not read from a saved value.
std::optional<QString> storedControlCode(store::Database &db, TipoDocumento kind, const QString &inscricao,
                                         const MesReferencia &month, const ControlFieldSets &sets)
{
    const std::optional<ControlDocument> document = readControlDocument(db, kind, inscricao, month);
    if (!document)
        return std::nullopt;
    return controlCode(*document, sets);
}

} // namespace diads::reports
