#pragma once

#include "store/row.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace diads::store {

// A folder of table files: the data folder (alias "dia-ds"), a delivery medium,
// the temporary folder, a backup. Owns one SQLite connection (use it from one
// thread) whose main database is an empty work file, with each table file
// attached under the table's own name, so statements name tables plainly
// ("select * from kaddia2"). Table files are found without regard to case and
// never created by opening them: a missing table stays missing.
//
// Every failure throws StoreError naming the table.
class Database
{
public:
    explicit Database(const QString &folder);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &folder() const { return m_folder; }

    // Path of the table's file, found without regard to case; empty when missing.
    QString tableFile(QStringView table) const;
    bool hasTable(QStringView table) const { return !tableFile(table).isEmpty(); }

    // Makes `table` reachable by its SQL name (the file name without extension).
    // Throws StoreError (Missing, Damaged, Busy) naming the table.
    void use(QStringView table);
    // Detaches the table (before its file is replaced or removed by others).
    void release(QStringView table);

    // Runs a statement with named parameters (":ins"); the catalogue tables it
    // names are attached first. Values are always bound, never pasted.
    QList<Row> select(const QString &sql, const QVariantMap &params = {});
    QVariant scalar(const QString &sql, const QVariantMap &params = {});
    // Returns the number of rows changed.
    int exec(const QString &sql, const QVariantMap &params = {});

    // A cached prepared statement, reset and with its bindings cleared; the
    // tables it names are attached. Valid until the next release()/detach.
    sqlite3_stmt *prepare(const QString &sql);
    // Steps a prepared statement, throwing StoreError on failure. True while it yields a row.
    bool step(sqlite3_stmt *stmt, const QString &table = {});

    int recordCount(QStringView table);

    // Upper-case names of the columns the table's file has (read once while attached).
    const QSet<QString> &columns(QStringView table);

    // Milliseconds a statement waits for a table another program holds.
    void setBusyTimeout(int ms);

    sqlite3 *handle() const { return m_db; }
    bool inTransaction() const;
    // File names of the attached tables the open transaction has touched (all
    // attached tables when it has touched none), for messages.
    QString tablesInTransaction() const;

    // The file that serves as the connection's main database. Multi-table commits
    // keep their recovery journal (the super-journal) next to it, so it must live
    // on stable storage. By default the data folder's connections keep it in the
    // data folder itself, so that a commit cut short travels with the tables when
    // the root or the folder is moved or restored elsewhere; other folders (media,
    // the temporary folder) use one in the program folder. Tests and benchmarks
    // may name one file for every connection.
    static void setWorkFile(const QString &path);
    // The work file a connection on `folder` opened now would use.
    static QString workFilePath(const QString &folder);

    [[noreturn]] void fail(int rc, const QString &table) const;

private:
    friend class Transaction;
    struct Cached;

    void attachNamedTables(const QString &sql);
    void makeRoom();
    void finalizeStatementsOn(const QString &alias);

    QString m_folder;
    QString m_workFile;
    sqlite3 *m_db = nullptr;
    QStringList m_attached; // aliases, least recently used first
    QHash<QString, std::shared_ptr<Cached>> m_statements;
    QHash<QString, QSet<QString>> m_columns; // by alias, while attached
    int m_depth = 0;                         // transaction nesting
};

} // namespace diads::store
