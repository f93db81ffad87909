/*
 * Shared helpers for the backup tests: two state-registration constants, a record count per table
 * and an integrity check over the nine table files of a folder, and a writer of one output row.
 * contagens and integras walk the same nine tables in the same order. So in a count list, index 4
 * is KADCONTR.DB and index 6 is KADDIA2.DB.
 */
#pragma once

#include "core/paths.h"
#include "delivery/midia_fixture.h"
#include "store/tables.h"
#include "support/registros.h"

#include <QDir>

namespace diads::test {

inline const QString kIeA = QStringLiteral("081.234.56-7");
inline const QString kIeB = QStringLiteral("082.345.67-8");

// Record counts of the nine tables of a backup in `pasta`.
inline QList<int> contagens(const QString &pasta)
{
    store::Database db(pasta);
    QList<int> n;
    // The order matters because tests compare whole lists and also index into them by position.
    for (const char *t : {"CERTIFIC.DB", "DECCAFE.DB", "DIASIMPL.DB", "MOVCAFE.DB", "KADCONTR.DB",
                          "KADDIA.DB", "KADDIA2.DB", "UFIR.DB", "SAIDAS.DB"})
        n << db.recordCount(QString::fromLatin1(t));
    return n;
}

// Whether every one of the nine table files passes the engine's integrity check.
inline bool integras(const QString &pasta)
{
    for (const char *t : {"CERTIFIC.DB", "DECCAFE.DB", "DIASIMPL.DB", "MOVCAFE.DB", "KADCONTR.DB",
                          "KADDIA.DB", "KADDIA2.DB", "UFIR.DB", "SAIDAS.DB"}) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(findEntryNoCase(pasta, QLatin1String(t))).constData(), &db,
                        SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
        // A folder passes only if the check's first row reads exactly "ok". The loop stops at the
        // first table that does not.
        const bool ok = sqlite3_step(st) == SQLITE_ROW &&
                        qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok") == 0;
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (!ok)
            return false;
    }
    return true;
}

inline void gravarSaidaDe(store::Database &db, const QString &ie, const QString &aaaamm, double valor)
{
    store::Table saidas(db, u"SAIDAS.DB");
    store::Record r = saidas.newRecord();
    r.setValue(u"CDINSCEST", ie);
    r.setValue(u"AAMMREF", aaaamm);
    r.setValue(u"VLTTSAI", valor);
    saidas.post(r);
}

} // namespace diads::test
