#include "store/row_check.h"

#include "core/money.h"
#include "core/referencia.h"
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

// mes_valido(text, width): whether the text is a reference month as a field of
// that width stores it (MM/AAAA in 7 characters, AAAAMM otherwise).
void mesValido(sqlite3_context *context, int, sqlite3_value **args)
{
    // The type before reading the text, which may convert the value.
    const bool isText = sqlite3_value_type(args[0]) == SQLITE_TEXT;
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(args[0]));
    const QString month = QString::fromUtf8(text, sqlite3_value_bytes(args[0]));
    const bool valid = isText && (sqlite3_value_int(args[1]) == 7 ? MesReferencia::fromMMAAAA(month)
                                                                  : MesReferencia::fromAAAAMM(month))
                                     .has_value();
    sqlite3_result_int(context, valid ? 1 : 0);
}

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

QString ofTypes(const QString &column, const char *types)
{
    return QStringLiteral("typeof(%1) NOT IN ('null',%2)").arg(column, QLatin1String(types));
}

// An SQL expression that is 1 when the field's value is not allowed.
QString invalidValue(const FieldDef &field, bool required)
{
    const QString c = quoted(field.name);
    QString bad;
    switch (field.type) {
    case FieldType::Alpha:
    case FieldType::Memo:
        bad = ofTypes(c, "'text'");
        bad += QStringLiteral(" OR length(%1) > %2")
                   .arg(c)
                   .arg(field.type == FieldType::Alpha ? field.size : kMemoMaximo);
        break;
    case FieldType::Number:
        // Not abs(), which fails on the smallest integer; infinity is outside too.
        bad =
            ofTypes(c, "'integer','real'") +
            QStringLiteral(" OR %1 NOT BETWEEN -%2 AND %2").arg(c, QString::number(kValorMaximoCafe, 'f', 2));
        break;
    case FieldType::Short:
        bad = ofTypes(c, "'integer'") + QStringLiteral(" OR %1 NOT BETWEEN -32768 AND 32767").arg(c);
        break;
    case FieldType::Long:
        bad =
            ofTypes(c, "'integer'") + QStringLiteral(" OR %1 NOT BETWEEN -2147483648 AND 2147483647").arg(c);
        break;
    case FieldType::Logical:
        bad = ofTypes(c, "'integer'") + QStringLiteral(" OR %1 NOT IN (0, 1)").arg(c);
        break;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Timestamp:
        bad = ofTypes(c, "'text'") +
              QStringLiteral(" OR (%1 IS NOT NULL AND NOT data_valida(%1, %2))").arg(c).arg(int(field.type));
        break;
    }
    if (referenceMonth(field))
        bad += QStringLiteral(" OR NOT mes_valido(%1, %2)").arg(c).arg(field.size);
    if (required)
        bad += QStringLiteral(" OR %1 IS NULL OR %1 = ''").arg(c);
    // A null value makes most tests null rather than false.
    return QStringLiteral("coalesce(%1, 0)").arg(bad);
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
        sqlite3_create_function_v2(db, "mes_valido", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   mesValido, nullptr, nullptr, nullptr);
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
    const QList<qint64> results = reader.firstRow(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(tests.join(u','), table), rowId);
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
