#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

struct sqlite3;

namespace diads::store {

// A table file opened exclusively: a connection of its own on the file, holding
// an exclusive lock until commit() or destruction (which rolls back). Another
// program holding the file makes the constructor throw StoreError (Busy); a
// missing or damaged file throws Missing/Damaged. Statements run on the table
// by its SQL name.
class ExclusiveTable
{
public:
    ExclusiveTable(const QString &file, const QString &tableName, int busyTimeoutMs = 200);
    ~ExclusiveTable();
    ExclusiveTable(const ExclusiveTable &) = delete;
    ExclusiveTable &operator=(const ExclusiveTable &) = delete;

    const QString &tableName() const { return m_table; }
    void exec(const QString &sql);
    // Names and declared types of the table's columns, in order.
    QList<std::pair<QString, QString>> columns();
    // Names of the indexes the file holds (those that can be dropped).
    QStringList indexNames();
    // Ends the exclusive transaction, keeping its changes.
    void commit();
    // Rewrites the file without free pages (the pack); needs no open transaction.
    void compact();

private:
    void open(int busyTimeoutMs);
    void close();
    [[noreturn]] void fail(int rc) const;

    QString m_file;
    QString m_table;
    sqlite3 *m_db = nullptr;
    bool m_open = false;
};

} // namespace diads::store
