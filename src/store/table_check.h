#pragma once

#include <QString>

struct sqlite3;

namespace diads::store {

// The name a table is shown by: the catalogue's file name ("KADDIA.DB") for a
// catalogue table, as given otherwise.
QString shownTableName(const QString &table);

// Throws StoreError when the table file exists but this user may not read it,
// so that it is not mistaken for a damaged one.
void checkAccess(const QString &file, const QString &shownName);

// Whether `schema` on the connection holds the table `sqlName` in a shape the
// program can use: the table exists and, for a catalogue table, every key column
// is there and each catalogued column the file has is declared with a type of
// the same kind. SQLITE_OK when it does, SQLITE_NOTADB when it does not, the
// engine's result code when the file cannot be read.
int checkTableShape(sqlite3 *db, const QString &schema, const QString &sqlName);

// Statements of the connection never read "text" as a string literal, so a
// misspelt column name is an error instead of a constant.
void disableQuotedLiterals(sqlite3 *db);

} // namespace diads::store
