#include "store/row_check.h"

#include "core/money.h"
#include "store/sql_text.h"
#include "store/store_error.h"
#include "store/table_check.h"

#include <QDateTime>

#include <sqlite3.h>

#include <memory>

namespace diads::store {

namespace {

// A memo has no width in the catalogue. The program's edits take at most
// 32 767 characters (the observations of a DIA-ICMS, the one memo, 360), so
// no memo it wrote is longer.
constexpr int kMemoMaximo = 32767;
// Times and time stamps as the tables store them (see sqlite_value.h).
const QString kTimeFormat = QStringLiteral("HH:mm:ss");
const QString kTimestampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

struct ConnectionCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
struct StatementCloser
{
    void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// data_valida(text, type): whether the text is a date, time or time stamp
// (FieldType) in the form the tables store it, as the program reads it back.
void dataValida(sqlite3_context *context, int, sqlite3_value **args)
{
    const bool isText = sqlite3_value_type(args[0]) == SQLITE_TEXT;
    const auto *raw = reinterpret_cast<const char *>(sqlite3_value_text(args[0]));
    const QString text = QString::fromUtf8(raw, sqlite3_value_bytes(args[0]));
    QString stored;
    switch (FieldType(sqlite3_value_int(args[1]))) {
    case FieldType::Date:
        stored = QDate::fromString(text, Qt::ISODate).toString(Qt::ISODate);
        break;
    case FieldType::Time:
        stored = QTime::fromString(text, kTimeFormat).toString(kTimeFormat);
        break;
    default:
        stored = QDateTime::fromString(text, kTimestampFormat).toString(kTimestampFormat);
    }
    sqlite3_result_int(context, isText && !text.isEmpty() && stored == text);
}

bool referenceMonth(const FieldDef &field)
{
    return field.type == FieldType::Alpha && (field.name.compare(u"DTREF", Qt::CaseInsensitive) == 0 ||
                                              field.name.compare(u"AAMMREF", Qt::CaseInsensitive) == 0);
}

// An SQL expression that is true when the field's value is not allowed (null
// when the value is null and allowed). Plain comparisons where they suffice: the
// engine orders every number below every text and every text below every blob,
// so a table of a million lines is read once at close to the speed of a scan.
QString invalidValue(const FieldDef &field, bool required)
{
    const QString c = quoted(field.name);
    QString bad;
    switch (field.type) {
    case FieldType::Alpha:
    case FieldType::Memo:
        bad = QStringLiteral("NOT (%1 >= '' AND %1 < x'') OR length(%1) > %2")
                  .arg(c)
                  .arg(field.type == FieldType::Alpha ? field.size : kMemoMaximo);
        break;
    case FieldType::Number:
        // Texts, blobs and infinities lie outside.
        bad = QStringLiteral("%1 NOT BETWEEN -%2 AND %2").arg(c, QString::number(kValorMaximoCafe, 'f', 2));
        break;
    case FieldType::Short:
        bad = QStringLiteral("%1 NOT BETWEEN -32768 AND 32767 OR %1 <> CAST(%1 AS INTEGER)").arg(c);
        break;
    case FieldType::Long:
        bad = QStringLiteral("%1 NOT BETWEEN -2147483648 AND 2147483647 OR %1 <> CAST(%1 AS INTEGER)").arg(c);
        break;
    case FieldType::Logical:
        bad = QStringLiteral("%1 NOT IN (0, 1)").arg(c);
        break;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Timestamp:
        bad = QStringLiteral("%1 IS NOT NULL AND NOT data_valida(%1, %2)").arg(c).arg(int(field.type));
        break;
    }
    if (referenceMonth(field)) {
        // MesReferencia's strict reading: digits only, month 01 to 12, year from 0001.
        const bool mmaaaa = field.size == 7;
        bad +=
            QStringLiteral(" OR %1 IS NULL OR NOT (%1 GLOB '%2' AND substr(%1, %3, 2) BETWEEN '01' AND '12' "
                           "AND substr(%1, %4, 4) <> '0000')")
                .arg(c, mmaaaa ? QStringLiteral("[01][0-9]/[0-9][0-9][0-9][0-9]")
                               : QStringLiteral("[0-9][0-9][0-9][0-9][01][0-9]"))
                .arg(mmaaaa ? 1 : 5)
                .arg(mmaaaa ? 4 : 1);
    }
    if (required)
        bad += QStringLiteral(" OR %1 IS NULL OR %1 = ''").arg(c);
    return QLatin1Char('(') + bad + QLatin1Char(')');
}

class Reader
{
public:
    Reader(const QString &file, QString table) : m_table(std::move(table))
    {
        sqlite3 *db = nullptr;
        const int rc = sqlite3_open_v2(fileUri(file, "ro").toUtf8().constData(), &db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        m_db.reset(db);
        if (rc != SQLITE_OK)
            fail(rc);
        disableQuotedLiterals(db);
        sqlite3_exec(db, "PRAGMA trusted_schema=OFF", nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db, "data_valida", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   dataValida, nullptr, nullptr, nullptr);
    }

    // The first column of the first row of `sql`, with `rowId` bound as ?1 when given.
    std::optional<qint64> first(const QString &sql, std::optional<qint64> rowId = std::nullopt)
    {
        const QList<qint64> row = firstRow(sql, rowId);
        return row.isEmpty() ? std::nullopt : std::optional(row.first());
    }

    QList<qint64> firstRow(const QString &sql, std::optional<qint64> rowId = std::nullopt)
    {
        sqlite3_stmt *raw = nullptr;
        int rc = sqlite3_prepare_v2(m_db.get(), sql.toUtf8().constData(), -1, &raw, nullptr);
        const Statement stmt(raw);
        if (rc != SQLITE_OK)
            fail(rc);
        if (rowId)
            sqlite3_bind_int64(raw, 1, *rowId);
        QList<qint64> row;
        rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(raw); ++i)
                row << sqlite3_column_int64(raw, i);
        } else if (rc != SQLITE_DONE) {
            fail(rc);
        }
        return row;
    }

private:
    [[noreturn]] void fail(int rc) const
    {
        throwForResult(rc, m_table, QString::fromUtf8(m_db ? sqlite3_errmsg(m_db.get()) : "sem memória"));
    }

    Connection m_db;
    QString m_table;
};

} // namespace

std::optional<InvalidRow> firstInvalidRow(const QString &file, const TableDef &def)
{
    QStringList tests;
    for (int i = 0; i < def.fields.size(); ++i)
        tests << invalidValue(def.fields.at(i), i == 0 && def.keyFields > 0);
    const QString table = QStringLiteral("main.") + quoted(def.sqlName());
    Reader reader(file, def.fileName);
    // One pass over the table in its stored order; only a bad row is looked at again.
    const std::optional<qint64> rowId =
        reader.first(QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1")
                         .arg(table, tests.join(QStringLiteral(" OR "))));
    if (!rowId)
        return std::nullopt;
    const QList<qint64> results =
        reader.firstRow(QStringLiteral("SELECT coalesce(%1, 0) FROM %2 WHERE rowid = ?1")
                            .arg(tests.join(QStringLiteral(", 0), coalesce(")), table),
                        rowId);
    InvalidRow invalid;
    invalid.row = reader.first(QStringLiteral("SELECT count(*) FROM %1 WHERE rowid <= ?1").arg(table), rowId)
                      .value_or(0);
    for (qsizetype i = 0; i < results.size(); ++i) {
        if (results.at(i) != 0) {
            invalid.field = def.fields.at(i).name;
            break;
        }
    }
    return invalid;
}

} // namespace diads::store
