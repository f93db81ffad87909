/*
 * Generates the DDL for a catalogue table and writes new table files. createTableFile builds the
 * file under a staging name, running the journal mode, table and optional index statements in one
 * transaction. It closes the connection and only then renames the staging file over the target. A
 * failure at any step removes the staging file and throws through throwForResult.
 */
#include "store/table_files.h"

#include "core/paths.h"
#include "store/sql_text.h"
#include "store/store_error.h"
#include "store/table_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

namespace diads::store {

QString createTableSql(const TableDef &def, const QString &sqlName)
{
    QStringList columns;
    // Every catalogue field becomes a column, in catalogue order, with the SQL type declaredType
    // gives it.
    for (const FieldDef &field : def.fields)
        columns << quoted(field.name) + QLatin1Char(' ') + declaredType(field);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(sqlName), columns.join(QStringLiteral(", ")));
}

QStringList createIndexSql(const TableDef &def, const QString &sqlName)
{
    QStringList statements;
    // A table without key fields gets no PrimaryKey index.
    if (def.keyFields > 0) {
        QStringList key;
        for (const QString &field : def.keyFieldNames())
            key << quoted(field);
        statements << QStringLiteral("CREATE UNIQUE INDEX \"PrimaryKey\" ON %1 (%2)")
                          .arg(quoted(sqlName), key.join(QLatin1Char(',')));
    }
    for (const IndexDef &ix : def.secondary) {
        QStringList parts;
        for (const QString &field : ix.fields) {
            parts << quoted(field) + (ix.caseInsensitive ? QStringLiteral(" COLLATE NOCASE") : QString()) +
                         (ix.descending ? QStringLiteral(" DESC") : QString());
        }
        statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                          .arg(quoted(ix.name), quoted(sqlName), parts.join(QLatin1Char(',')));
    }
    return statements;
}

QStringList dropIndexSql(const QStringList &indexNames)
{
    QStringList statements;
    for (const QString &name : indexNames)
        statements << QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(name));
    return statements;
}

QString createTableFile(const QString &folder, const TableDef &def, const QString &fileName, bool replace,
                        bool withIndexes)
{
    const QString name = fileName.isEmpty() ? def.fileName : fileName;
    if (!QFileInfo(folder).isDir())
        throw StoreError(StoreError::Kind::Missing, name,
                         QStringLiteral("Pasta %1 não encontrada.").arg(folder));
    const QString existing = findEntryNoCase(folder, name);
    // When no existing entry is found, the target is folder/name.
    const QString target = QFileInfo::exists(existing) ? existing : QDir(folder).filePath(name);
    if (QFileInfo::exists(target) && !replace)
        throw StoreError(StoreError::Kind::Constraint, name,
                         QStringLiteral("Tabela %1 já existe.").arg(name));

    const QString staging = target + QStringLiteral(".novo");
    // A leftover staging file is deleted so the new one starts empty.
    QFile::remove(staging);
    // The SQL table name is the file name without its last suffix, e.g. KADDIA.DB gives KADDIA.
    const QString sqlName = QFileInfo(name).completeBaseName();
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(staging.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    // If opening fails, rc is not OK, so the loop runs nothing and the failure path below handles
    // it.
    if (rc == SQLITE_OK)
        disableQuotedLiterals(db);
    // One transaction: the file is synced once, not once per statement.
    QStringList statements{QStringLiteral("PRAGMA journal_mode=DELETE"), QStringLiteral("BEGIN"),
                           createTableSql(def, sqlName)};
    if (withIndexes)
        statements << createIndexSql(def, sqlName);
    statements << QStringLiteral("COMMIT");
    // The loop stops at the first failing statement and keeps that statement's code in rc.
    for (const QString &sql : statements) {
        if (rc != SQLITE_OK)
            break;
        rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    // The message is read before closing, since the connection and its error text are gone
    // afterwards.
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    if (rc != SQLITE_OK ||
        std::rename(QFile::encodeName(staging).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(staging);
        // A successful build whose rename failed is reported as SQLITE_CANTOPEN, which
        // throwForResult turns into a Damaged StoreError.
        throwForResult(rc == SQLITE_OK ? SQLITE_CANTOPEN : rc, name, message);
    }
    return target;
}

} // namespace diads::store
