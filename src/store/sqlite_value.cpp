/*
 * Converts between QVariant values and SQLite statement parameters and result columns. bindValue
 * writes each value in the text, integer, real or blob form the tables use. columnValue reads a
 * value back in one of two ways: as a given catalogue FieldType, or, when none is given, by the
 * column's declared type through typeFromDeclared. Expressions have no declared type and are read
 * by the class SQLite stored them in. columnTypes does the same declared-type lookup for every
 * result column at once.
 */
#include "store/sqlite_value.h"

#include "store/catalogue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <sqlite3.h>

namespace diads::store {

namespace {

int bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    // The UTF-8 bytes live only in this local array, so SQLITE_TRANSIENT makes SQLite copy them
    // before the array is freed on return.
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString columnText(sqlite3_stmt *stmt, int i)
{
    // The text is fetched before the byte count so that the count refers to the UTF-8 form;
    // passing the count keeps any embedded zero bytes.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, i));
}

// Used when no catalogue type is known: the value takes the C++ type of its stored class, e.g. a
// stored integer 7 becomes qlonglong 7 and NULL an invalid QVariant.
QVariant byStorageClass(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(columnText(stmt, i));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)),
                                   sqlite3_column_bytes(stmt, i)));
    default:
        return QVariant();
    }
}

} // namespace

int bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    // Invalid and null variants both bind NULL, so a null QDate or QString is written as NULL
    // rather than as empty text.
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
        // Every integer width is bound as a 64-bit integer.
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
    case QMetaType::QDate:
        // YYYY-MM-DD text, the same format columnValue parses for FieldType::Date.
        return bindText(stmt, index, value.toDate().toString(Qt::ISODate));
    case QMetaType::QTime:
        return bindText(stmt, index, value.toTime().toString(QStringLiteral("HH:mm:ss")));
    case QMetaType::QDateTime:
        // The format has no zone or milliseconds, so a QDateTime read back carries whole seconds
        // only.
        return bindText(stmt, index, value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default:
        // Any other type, QString included, is bound as its string conversion.
        return bindText(stmt, index, value.toString());
    }
}

QVariant columnValue(sqlite3_stmt *stmt, int i, FieldType type)
{
    // NULL is checked first, so a NULL Date column reads as an invalid QVariant rather than a
    // QDate parsed from empty text.
    if (sqlite3_column_type(stmt, i) == SQLITE_NULL)
        return QVariant();
    switch (type) {
    case FieldType::Alpha:
    case FieldType::Memo:
        return columnText(stmt, i);
    case FieldType::Number:
        return sqlite3_column_double(stmt, i);
    case FieldType::Short:
    case FieldType::Long:
        // Short and Long are read as 64-bit integers and narrowed to int.
        return int(sqlite3_column_int64(stmt, i));
    case FieldType::Logical:
        // Any nonzero integer reads as true, matching the 1 that bindValue writes for true.
        return sqlite3_column_int(stmt, i) != 0;
    case FieldType::Date:
        return QDate::fromString(columnText(stmt, i), Qt::ISODate);
    case FieldType::Time:
        return QTime::fromString(columnText(stmt, i), QStringLiteral("HH:mm:ss"));
    case FieldType::Timestamp:
        return QDateTime::fromString(columnText(stmt, i), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    // Reached only for a FieldType value outside the cases above; the column is then read by its
    // storage class.
    return byStorageClass(stmt, i);
}

QList<std::optional<FieldType>> columnTypes(sqlite3_stmt *stmt)
{
    QList<std::optional<FieldType>> types;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const char *decl = sqlite3_column_decltype(stmt, i);
        FieldType type;
        int size = 0;
        if (decl && typeFromDeclared(QString::fromLatin1(decl), &type, &size))
            types << type;
        else
            types << std::nullopt;
    }
    return types;
}

QVariant columnValue(sqlite3_stmt *stmt, int i)
{
    const char *decl = sqlite3_column_decltype(stmt, i);
    FieldType type;
    int size = 0;
    // A missing declaration (an expression column) or one typeFromDeclared does not recognize
    // falls back to the storage class; the size it reports is not used.
    if (!decl || !typeFromDeclared(QString::fromLatin1(decl), &type, &size))
        return byStorageClass(stmt, i);
    return columnValue(stmt, i, type);
}

} // namespace diads::store
