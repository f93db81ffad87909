#pragma once

#include "store/record.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace diads::store {

class Database;

// Keyed access to one catalogue table of a Database. Results are read whole (no
// statement stays open between calls). Fields that an older file lacks read as
// null and are not written. Throws StoreError naming the table.
class Table
{
public:
    Table(Database &db, QStringView name);

    const TableDef &def() const { return *m_def; }
    Database &database() const { return m_db; }
    Record newRecord() const { return Record(*m_def); }
    bool hasField(QStringView field) const;

    // Key search: the record whose whole primary key equals `key`.
    std::optional<Record> find(const QVariantList &key) const;
    // Records whose leading key fields equal `leading`, in key order.
    QList<Record> range(const QVariantList &leading) const;
    // As above, with the next key field between `from` and `to` (inclusive).
    QList<Record> range(const QVariantList &leading, const QVariant &from, const QVariant &to) const;
    // Every record, in primary-key order or in the order of a named index.
    QList<Record> all(const QString &index = {}) const;

    struct LocateOptions
    {
        bool caseInsensitive = false;
        bool partialKey = false; // text fields match by prefix
    };
    // First record (in key order) whose fields hold `values`.
    std::optional<Record> locate(const QVariantMap &values, LocateOptions options) const;
    std::optional<Record> locate(const QVariantMap &values) const { return locate(values, LocateOptions{}); }

    int count() const;

    // Inserts a new record (rowId 0) or updates the row it was read from.
    void post(Record &record);
    void remove(const Record &record);
    // Deletes every record whose leading key fields equal `leading`; returns how many.
    int removeRange(const QVariantList &leading);
    // Appends every record with one prepared statement in one transaction.
    void appendBatch(const QList<Record> &records);

private:
    QString selectSql(const QString &where, const QString &order) const;
    QList<Record> read(const QString &sql, const QVariantList &params) const;
    QString keyOrder() const;
    enum class Lookup
    {
        First,
        All,
        Between
    };
    QString leadingWhere(int count) const;
    const QString &leadingSql(int count, Lookup kind) const;

    Database &m_db;
    const TableDef *m_def;
    QString m_sqlName;
    QList<int> m_present; // catalogue indexes of the fields the file has
    QString m_columnList;
    mutable QHash<std::pair<int, int>, QString> m_sql; // statements by leading key count
};

} // namespace diads::store
