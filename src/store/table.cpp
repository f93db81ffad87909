/*
 * Implements keyed reads and writes on one catalogue table by building SQL text from its TableDef
 * and running it through the Database's prepare, step and exec. The constructor records which
 * catalogue fields the file has (m_present) and builds the column list every SELECT starts with,
 * rowid first. read maps result column c+1 back to catalogue field m_present[c], and writes bind
 * values in the same m_present order. Lookups by leading key fields reuse SQL strings cached in
 * m_sql by key count and lookup kind. Each statement is reset after use.
 */
#include "store/table.h"

#include "store/database.h"
#include "store/sql_text.h"
#include "store/sqlite_value.h"
#include "store/store_error.h"
#include "store/transaction.h"

#include <sqlite3.h>

namespace diads::store {

namespace {

// A name the catalogue does not know throws a Missing StoreError, so a Table always has a
// definition.
const TableDef &defOf(QStringView name)
{
    if (const TableDef *def = findTableDef(name))
        return *def;
    throw StoreError(StoreError::Kind::Missing, name.toString(),
                     QStringLiteral("Tabela %1 não pertence ao catálogo.").arg(name.toString()));
}

} // namespace

Table::Table(Database &db, QStringView name) : m_db(db), m_def(&defOf(name)), m_sqlName(m_def->sqlName())
{
    // File column names are compared with the catalogue names upper-cased, so a field matches
    // regardless of case.
    const QSet<QString> &present = m_db.columns(m_sqlName);
    // rowid is always column 0 of each SELECT. read uses it for setRowId, and post and remove use
    // it to address the row.
    QStringList list{QStringLiteral("rowid")};
    for (int i = 0; i < m_def->fields.size(); ++i) {
        if (present.contains(m_def->fields.at(i).name.toUpper())) {
            m_present << i;
            list << quoted(m_def->fields.at(i).name);
        }
    }
    m_columnList = list.join(QLatin1Char(','));
}

bool Table::hasField(QStringView field) const
{
    // A catalogue field that the file lacks reports false.
    return m_present.contains(m_def->fieldIndex(field));
}

QString Table::keyOrder() const
{
    QStringList order;
    for (const QString &f : m_def->keyFieldNames())
        order << quoted(f);
    // A table without key fields is ordered by rowid.
    return order.isEmpty() ? QStringLiteral("rowid") : order.join(QLatin1Char(','));
}

QString Table::selectSql(const QString &where, const QString &order) const
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(m_columnList, quoted(m_sqlName));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // Without an explicit order, results are sorted by the primary key, so LIMIT 1 in find and
    // locate yields the lowest matching key.
    return sql + QStringLiteral(" ORDER BY ") + (order.isEmpty() ? keyOrder() : order);
}

QList<Record> Table::read(const QString &sql, const QVariantList &params) const
{
    sqlite3_stmt *stmt = m_db.prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        bindValue(stmt, i + 1, params.at(i));
    QList<Record> records;
    while (m_db.step(stmt, m_sqlName)) {
        Record record(*m_def);
        record.setRowId(sqlite3_column_int64(stmt, 0));
        for (int c = 0; c < m_present.size(); ++c) {
            const int field = m_present.at(c);
            // Column c+1 holds catalogue field m_present[c] because the column list was built in
            // that order after rowid. Fields the file lacks stay as the Record constructor left
            // them.
            record.m_values[field] = columnValue(stmt, c + 1, m_def->fields.at(field).type);
        }
        records << record;
    }
    // Resetting ends the statement's read, so no statement stays mid-step between calls.
    sqlite3_reset(stmt);
    return records;
}

QString Table::leadingWhere(int count) const
{
    QStringList where;
    // The first count catalogue fields are taken as the key prefix; e.g. a count of 2 gives "A"=?1
    // AND "B"=?2, binding the key values in list order.
    for (int i = 0; i < count; ++i)
        where << QStringLiteral("%1=?%2").arg(quoted(m_def->fields.at(i).name)).arg(i + 1);
    return where.join(QStringLiteral(" AND "));
}

const QString &Table::leadingSql(int count, Lookup kind) const
{
    // operator[] inserts an empty string on first use, which marks the entry as not yet built. The
    // returned reference is used by read before any other insertion into the hash.
    QString &sql = m_sql[{count, int(kind)}];
    if (sql.isEmpty()) {
        // A count of 0 gives no WHERE, so find({}) returns the first record in key order and
        // range({}) returns every record.
        sql = selectSql(leadingWhere(count), {});
        if (kind == Lookup::First)
            sql += QStringLiteral(" LIMIT 1");
    }
    return sql;
}

std::optional<Record> Table::find(const QVariantList &key) const
{
    const QList<Record> found = read(leadingSql(int(key.size()), Lookup::First), key);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<Record> Table::range(const QVariantList &leading) const
{
    return read(leadingSql(int(leading.size()), Lookup::All), leading);
}

QList<Record> Table::range(const QVariantList &leading, const QVariant &from, const QVariant &to) const
{
    // Cached under Lookup::Between, separately from the equality-only forms with the same leading
    // count.
    QString &sql = m_sql[{int(leading.size()), int(Lookup::Between)}];
    if (sql.isEmpty()) {
        // With one leading value this builds "A"=?1 AND "B" BETWEEN ?2 AND ?3, where B is the
        // catalogue field right after the leading ones.
        QString where = leadingWhere(int(leading.size()));
        where += QStringLiteral("%1%2 BETWEEN ?%3 AND ?%4")
                     .arg(leading.isEmpty() ? QString() : QStringLiteral(" AND "),
                          quoted(m_def->fields.at(leading.size()).name))
                     .arg(leading.size() + 1)
                     .arg(leading.size() + 2);
        sql = selectSql(where, {});
    }
    // from and to follow the leading values, matching parameter numbers leading.size()+1 and +2.
    QVariantList params = leading;
    params << from << to;
    return read(sql, params);
}

QList<Record> Table::all(const QString &index) const
{
    QString order;
    // Index names match case-insensitively. An unknown or empty name leaves order empty, so
    // selectSql falls back to primary-key order.
    for (const IndexDef &ix : m_def->secondary) {
        if (ix.name.compare(index, Qt::CaseInsensitive) != 0)
            continue;
        QStringList parts;
        for (const QString &f : ix.fields) {
            // Each field repeats the index's collation and direction, the same text createIndexSql
            // uses, so the ORDER BY mirrors that index.
            parts << quoted(f) + (ix.caseInsensitive ? QStringLiteral(" COLLATE NOCASE") : QString()) +
                         (ix.descending ? QStringLiteral(" DESC") : QString());
        }
        order = parts.join(QLatin1Char(','));
    }
    return read(selectSql({}, order), {});
}

std::optional<Record> Table::locate(const QVariantMap &values, LocateOptions options) const
{
    QStringList where;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // A field name the catalogue does not know makes the whole search return no record rather
        // than skip that condition.
        const FieldDef *field = m_def->field(it.key());
        if (!field)
            return std::nullopt;
        // n is the next parameter number; a null value adds no parameter, so the later conditions
        // keep consecutive numbers.
        const int n = int(params.size()) + 1;
        const bool text = field->type == FieldType::Alpha || field->type == FieldType::Memo;
        // A null value is matched with IS NULL, because = NULL is never true in SQL.
        if (it.value().isNull()) {
            where << quoted(field->name) + QStringLiteral(" IS NULL");
            continue;
        }
        // SQLite's LIKE ignores case for ASCII letters by default, so this branch serves a prefix
        // search that ignores case.
        if (text && options.partialKey && options.caseInsensitive) {
            QString prefix = it.value().toString();
            // Backslash is escaped first so the escapes added for % and _ are not doubled; e.g.
            // A_1 becomes the pattern A\_1%.
            prefix.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                .replace(QLatin1Char('%'), QLatin1String("\\%"))
                .replace(QLatin1Char('_'), QLatin1String("\\_"));
            where << QStringLiteral("%1 LIKE ?%2 ESCAPE '\\'").arg(quoted(field->name)).arg(n);
            params << QVariant(prefix + QLatin1Char('%'));
        } else if (text && options.partialKey) {
            where << QStringLiteral("substr(%1,1,length(?%2))=?%2").arg(quoted(field->name)).arg(n);
            params << it.value();
        } else {
            where << QStringLiteral("%1=?%2%3")
                         .arg(quoted(field->name))
                         .arg(n)
                         .arg(text && options.caseInsensitive ? QStringLiteral(" COLLATE NOCASE")
                                                              : QString());
            params << it.value();
        }
    }
    // The conditions are joined with AND; an empty map gives no WHERE and so the first record in
    // key order.
    const QList<Record> found =
        read(selectSql(where.join(QStringLiteral(" AND ")), {}) + QStringLiteral(" LIMIT 1"), params);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

int Table::count() const
{
    return m_db.recordCount(m_sqlName);
}

void Table::post(Record &record)
{
    // rowId 0 marks a record not yet stored. Insertion goes through appendBatch, and the new rowid
    // is then read back from the connection.
    if (record.rowId() == 0) {
        appendBatch({record});
        record.setRowId(sqlite3_last_insert_rowid(m_db.handle()));
        return;
    }
    QStringList sets;
    for (int c = 0; c < m_present.size(); ++c)
        sets << QStringLiteral("%1=?%2").arg(quoted(m_def->fields.at(m_present.at(c)).name)).arg(c + 1);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?%3")
                            .arg(quoted(m_sqlName), sets.join(QLatin1Char(',')))
                            .arg(m_present.size() + 1);
    sqlite3_stmt *stmt = m_db.prepare(sql);
    for (int c = 0; c < m_present.size(); ++c)
        bindValue(stmt, c + 1, record.value(m_present.at(c)));
    sqlite3_bind_int64(stmt, int(m_present.size()) + 1, record.rowId());
    m_db.step(stmt, m_sqlName);
    sqlite3_reset(stmt);
}

void Table::remove(const Record &record)
{
    sqlite3_stmt *stmt = m_db.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid=?1").arg(quoted(m_sqlName)));
    sqlite3_bind_int64(stmt, 1, record.rowId());
    m_db.step(stmt, m_sqlName);
    sqlite3_reset(stmt);
}

int Table::removeRange(const QVariantList &leading)
{
    QStringList where;
    QVariantMap params;
    for (int i = 0; i < leading.size(); ++i) {
        where << QStringLiteral("%1=:k%2").arg(quoted(m_def->fields.at(i).name)).arg(i);
        params.insert(QStringLiteral("k%1").arg(i), leading.at(i));
    }
    return m_db.exec(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(m_sqlName), where.join(QStringLiteral(" AND "))),
        params);
}

void Table::appendBatch(const QList<Record> &records)
{
    QStringList columns;
    QStringList marks;
    for (int c = 0; c < m_present.size(); ++c) {
        columns << quoted(m_def->fields.at(m_present.at(c)).name);
        marks << QStringLiteral("?%1").arg(c + 1);
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(quoted(m_sqlName), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    // Every insert runs inside this transaction, and commit is reached only after every record has
    // been stepped.
    Transaction transaction(m_db);
    sqlite3_stmt *stmt = m_db.prepare(sql);
    for (const Record &record : records) {
        for (int c = 0; c < m_present.size(); ++c)
            bindValue(stmt, c + 1, record.value(m_present.at(c)));
        m_db.step(stmt, m_sqlName);
        // Resetting lets the same prepared statement run again; the next record's values overwrite
        // the bindings.
        sqlite3_reset(stmt);
    }
    transaction.commit();
}

} // namespace diads::store
