#include "store/transaction.h"

#include "store/database.h"

#include <QByteArray>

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
    const int rc = run(m_db.handle(), m_level == 0 ? QByteArray("COMMIT") : "RELEASE " + savepoint(m_level));
    if (rc != SQLITE_OK)
        m_db.fail(rc, m_db.tablesInTransaction()); // the destructor rolls back
    m_done = true;
    --m_db.m_depth;
}

} // namespace diads::store
