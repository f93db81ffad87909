/*
 * Opens one table file on a connection of its own and holds it under an exclusive transaction
 * until commit() or close(). The constructor checks that the file exists and can be reached, and
 * settles an interrupted multi-table commit. open() then begins the transaction and verifies the
 * table's shape. exec(), columns() and indexNames() run inside that transaction, while compact()
 * commits before it vacuums. m_open records whether a transaction is still pending, so close()
 * rolls back only then. Every engine failure goes through fail(), which throws a StoreError naming
 * the table with the engine's message.
 */
#include "store/exclusive_table.h"

#include "store/catalogue.h"
#include "store/database.h"
#include "store/interrupted_commit.h"
#include "store/store_error.h"
#include "store/table_check.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace diads::store {

ExclusiveTable::ExclusiveTable(const QString &file, const QString &tableName, int busyTimeoutMs)
    : m_file(file), m_table(tableName)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        throw StoreError(StoreError::Kind::Missing, tableName,
                         QStringLiteral("Tabela %1 não encontrada.").arg(tableName));
    checkAccess(file, shownTableName(tableName));
    // This runs before the engine opens the file. A journal that names a super-journal is settled
    // or refused here, using the work file that a connection on this table's folder would use.
    recoverInterruptedCommit(file, shownTableName(tableName),
                             Database::workFilePath(QFileInfo(file).absolutePath()));
    try {
        open(busyTimeoutMs);
    } catch (...) {
        // The destructor does not run for a constructor that throws: the lock
        // and the handle go now, or the table stays held for the whole process.
        close();
        throw;
    }
}

void ExclusiveTable::open(int busyTimeoutMs)
{
    // Read-write without create, so a file removed since the check fails to open instead of being
    // created empty.
    int rc = sqlite3_open_v2(m_file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        disableQuotedLiterals(m_db);
        sqlite3_busy_timeout(m_db, busyTimeoutMs);
        // Waits up to the busy timeout while another connection holds the file, then fails with a
        // busy result.
        rc = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK)
        fail(rc);
    // Set before the shape check, so a failing check still has its transaction rolled back by
    // close().
    m_open = true;
    // An empty or foreign file is not this table.
    rc = checkTableShape(m_db, QStringLiteral("main"), m_table.section(QLatin1Char('.'), 0, 0));
    if (rc != SQLITE_OK)
        fail(rc);
}

void ExclusiveTable::close()
{
    // After commit() m_open is false, so nothing is rolled back. sqlite3_close_v2 on a null handle
    // does nothing.
    if (m_db && m_open)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_open = false;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

ExclusiveTable::~ExclusiveTable()
{
    close();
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
    // The table name is bound as a parameter, so it needs no quoting.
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
    // rc is SQLITE_DONE only when every row was read; a failed prepare or step leaves another
    // code.
    if (rc != SQLITE_DONE)
        fail(rc);
    return result;
}

QStringList ExclusiveTable::indexNames()
{
    QStringList names;
    sqlite3_stmt *stmt = nullptr;
    // Indexes made by PRIMARY KEY or UNIQUE have no sql text and cannot be dropped, so they are
    // left out.
    int rc = sqlite3_prepare_v2(m_db, "SELECT name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL",
                                -1, &stmt, nullptr);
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
    // A second commit does nothing.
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
    // VACUUM cannot run inside a transaction, hence the commit first; from then on the file is no
    // longer held exclusively.
    const int rc = sqlite3_exec(m_db, "VACUUM", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

} // namespace diads::store
