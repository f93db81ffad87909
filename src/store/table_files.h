#pragma once

#include "store/catalogue.h"

#include <QStringList>

namespace diads::store {

// The SQLite statements that make a catalogue table inside its file: columns
// with the catalogue's declared types, the primary key as the unique index
// "PrimaryKey", secondary indexes by name (NOCASE, DESC as catalogued). They
// run on a connection whose main database is the table's file.
QString createTableSql(const TableDef &def, const QString &sqlName);
QStringList createIndexSql(const TableDef &def, const QString &sqlName);
QStringList dropIndexSql(const QStringList &indexNames);

// Creates the file `fileName` (the definition's own by default) in `folder`
// holding an empty table with the fields and keys of `def`, so a table can also
// be made with the fields of another. The file appears whole or not at all; an
// existing one is replaced only when `replace`. Without `withIndexes` the table
// gets no key or index (bulk copies add them afterwards). Returns the file's path.
QString createTableFile(const QString &folder, const TableDef &def, const QString &fileName = {},
                        bool replace = false, bool withIndexes = true);

} // namespace diads::store
