#pragma once

#include <QVariant>

struct sqlite3_stmt;

namespace diads::store {

// Binds a value the way the tables store it: null as NULL, dates and times as
// YYYY-MM-DD / HH:MM:SS text, booleans as 0 and 1.
int bindValue(sqlite3_stmt *stmt, int index, const QVariant &value);

// Reads column `i` by its declared type (DATE gives a QDate, BOOLEAN a bool,
// CHAR a QString, ...); expressions by their storage class.
QVariant columnValue(sqlite3_stmt *stmt, int i);

} // namespace diads::store
