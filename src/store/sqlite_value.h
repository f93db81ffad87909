#pragma once

#include "store/catalogue.h"

#include <QList>
#include <QVariant>

#include <optional>

struct sqlite3_stmt;

namespace diads::store {

// Binds a value the way the tables store it: null as NULL, dates and times as
// YYYY-MM-DD / HH:MM:SS text, booleans as 0 and 1.
int bindValue(sqlite3_stmt *stmt, int index, const QVariant &value);

// Reads column `i` as a field of catalogue type `type` (DATE gives a QDate,
// BOOLEAN a bool, CHAR a QString, ...).
QVariant columnValue(sqlite3_stmt *stmt, int i, FieldType type);
// Reads column `i` by its declared type; expressions by their storage class.
QVariant columnValue(sqlite3_stmt *stmt, int i);
// The catalogue type of each result column, from its declared type (nothing for expressions).
QList<std::optional<FieldType>> columnTypes(sqlite3_stmt *stmt);

} // namespace diads::store
