#include "store/transaction.h"

#include "core/file_sync.h"
#include "store/catalogue.h"
#include "store/database.h"
#include "store/watched_files.h"

#include <QByteArray>
#include <QFileInfo>

#include <sqlite3.h>

namespace diads::store {

namespace {

int run(sqlite3 *db, const QByteArray &sql)
{
    return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
}

QByteArray savepoint(int level)
{
    return "sp" + QByteArray::number(level);
}

// The table a file of a commit belongs to (the table file or its journal);
// `others` when the file is none of them (the super-journal, the work file).
QString tableOfFile(const QString &path, const QString &others)
{
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(QLatin1String("-journal")))
        name.chop(8);
    const TableDef *def = name.isEmpty() ? nullptr : findTableDef(name);
    return def && def->fileName.compare(name, Qt::CaseInsensitive) == 0 ? def->fileName : others;
}

} // namespace

Transaction::Transaction(Database &db) : m_db(db), m_level(db.m_depth)
{
    const int rc = run(db.handle(), m_level == 0 ? QByteArray("BEGIN") : "SAVEPOINT " + savepoint(m_level));
    if (rc != SQLITE_OK)
        db.fail(rc, db.tablesInTransaction());
    ++db.m_depth;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    if (m_level == 0) {
        run(m_db.handle(), "ROLLBACK");
    } else {
        run(m_db.handle(), "ROLLBACK TO " + savepoint(m_level));
        run(m_db.handle(), "RELEASE " + savepoint(m_level));
    }
    --m_db.m_depth;
}

void Transaction::commit()
{
    if (m_level > 0) {
        const int rc = run(m_db.handle(), "RELEASE " + savepoint(m_level));
        if (rc != SQLITE_OK)
            m_db.fail(rc, m_db.tablesInTransaction()); // the destructor rolls back
    } else {
        // Named now: a failed commit ends the transaction of every table.
        const QString touched = m_db.tablesInTransaction();
        clearFileFailure();
        const int rc = run(m_db.handle(), "COMMIT");
        if (rc != SQLITE_OK) {
            const FileFailure failure = lastFileFailure();
            if (sqlite3_extended_errcode(m_db.handle()) == SQLITE_IOERR_DIR_FSYNC) {
                // The super-journal is deleted, so the commit counts: only the
                // sync of its folder failed.
                m_done = true;
                --m_db.m_depth;
                throw UnconfirmedSync(failure.path.isEmpty() ? m_db.folder()
                                                             : QFileInfo(failure.path).absolutePath(),
                                      failure.error);
            }
            m_db.fail(rc, tableOfFile(failure.path, touched)); // the destructor rolls back
        }
    }
    m_done = true;
    --m_db.m_depth;
}

} // namespace diads::store
