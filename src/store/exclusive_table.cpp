#include "store/exclusive_table.h"

#include "store/catalogue.h"
#include "store/store_error.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace diads::store {

ExclusiveTable::ExclusiveTable(const QString &file, const QString &tableName, int busyTimeoutMs)
    : m_file(file), m_table(tableName)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        throw StoreError(StoreError::Kind::Missing, tableName, QStringLiteral("Tabela %1 não encontrada.").arg(tableName));
    int rc = sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(m_db, busyTimeoutMs);
        rc = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK)
        fail(rc);
    m_open = true;
    // An empty or foreign file is not this table.
    sqlite3_stmt *check = nullptr;
    rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE", -1,
                            &check, nullptr);
    int found = 0;
    if (rc == SQLITE_OK) {
        const QByteArray name = tableName.section(QLatin1Char('.'), 0, 0).toUtf8();
        sqlite3_bind_text(check, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if ((rc = sqlite3_step(check)) == SQLITE_ROW) {
            found = sqlite3_column_int(check, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_OK || found == 0)
        fail(rc == SQLITE_OK || rc == SQLITE_ERROR ? SQLITE_NOTADB : rc);
}

ExclusiveTable::~ExclusiveTable()
{
    if (m_db && m_open)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

void ExclusiveTable::fail(int rc) const
{
    throwForResult(rc, m_table, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void ExclusiveTable::exec(const QString &sql)
{
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

QList<std::pair<QString, QString>> ExclusiveTable::columns()
{
    QList<std::pair<QString, QString>> result;
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT name, type FROM pragma_table_info(?1)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray name = m_table.section(QLatin1Char('.'), 0, 0).toUtf8();
        sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            result.append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))),
                           QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)))});
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        fail(rc);
    return result;
}

QStringList ExclusiveTable::indexNames()
{
    QStringList names;
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL", -1, &stmt,
                                nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        fail(rc);
    return names;
}

void ExclusiveTable::commit()
{
    if (!m_open)
        return;
    const int rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    m_open = false;
}

void ExclusiveTable::compact()
{
    commit();
    const int rc = sqlite3_exec(m_db, "VACUUM", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

} // namespace diads::store
