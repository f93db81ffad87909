#include "store/table_check.h"

#include "store/catalogue.h"
#include "store/sql_text.h"
#include "store/store_error.h"

#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

namespace diads::store {

namespace {

// Types whose values the program reads the same way.
int kindOf(FieldType type)
{
    // Text types share 0 and numeric types share 1, and every other type gets its own value above
    // 1. So a Short column where the catalogue has Long passes, but Date against Time does not.
    switch (type) {
    case FieldType::Alpha:
    case FieldType::Memo:
        return 0;
    case FieldType::Number:
    case FieldType::Short:
    case FieldType::Long:
        return 1;
    default:
        return 2 + int(type);
    }
}

QString columnText(sqlite3_stmt *stmt, int column)
{
    // A NULL column gives a null pointer and thus a null QString; the text ends at its first zero
    // byte.
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)));
}

} // namespace

QString shownTableName(const QString &table)
{
    const TableDef *def = findTableDef(table);
    return def ? def->fileName : table;
}

void checkAccess(const QString &file, const QString &shownName)
{
    // A missing file does not throw here; only an existing, unreadable one does.
    if (QFileInfo(file).isFile() && !QFileInfo(file).isReadable())
        throw StoreError(StoreError::Kind::Other, shownName,
                         QStringLiteral("Tabela %1 sem permissão de acesso.").arg(shownName));
}

int checkTableShape(sqlite3 *db, const QString &schema, const QString &sqlName)
{
    const QByteArray name = sqlName.toUtf8();
    const QString sql =
        QStringLiteral("SELECT name, type FROM pragma_table_info(?1, ?2) WHERE EXISTS (SELECT 1 FROM "
                       "%1.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE)")
            .arg(quoted(schema));
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    QHash<QString, QString> columns; // upper-case name -> declared type
    if (rc == SQLITE_OK) {
        const QByteArray schemaName = schema.toUtf8();
        sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, schemaName.constData(), int(schemaName.size()), SQLITE_TRANSIENT);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            columns.insert(columnText(stmt, 0).toUpper(), columnText(stmt, 1));
    }
    sqlite3_finalize(stmt);
    // A generic SQLITE_ERROR from prepare or step is reported as SQLITE_NOTADB; other codes, such
    // as SQLITE_BUSY, pass through unchanged.
    if (rc != SQLITE_DONE)
        return rc == SQLITE_ERROR ? SQLITE_NOTADB : rc;
    // No rows means the schema has no such table.
    if (columns.isEmpty())
        return SQLITE_NOTADB;
    const TableDef *def = findTableDef(sqlName);
    // A table outside the catalogue only has to exist.
    if (!def)
        return SQLITE_OK;
    for (qsizetype i = 0; i < def->fields.size(); ++i) {
        const FieldDef &field = def->fields.at(i);
        const auto it = columns.constFind(field.name.toUpper());
        if (it == columns.cend()) {
            // A missing key column fails the check, while a missing non-key column is tolerated.
            if (i < def->keyFields)
                return SQLITE_NOTADB;
            continue; // added by the start-up upgrade
        }
        FieldType type;
        int size = 0;
        if (!typeFromDeclared(*it, &type, &size) || kindOf(type) != kindOf(field.type))
            return SQLITE_NOTADB;
    }
    return SQLITE_OK;
}

void disableQuotedLiterals(sqlite3 *db)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
}

} // namespace diads::store
