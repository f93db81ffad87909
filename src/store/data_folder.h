#pragma once

#include "store/record.h"

#include <QList>

namespace diads::store {

// The project's own rows of a reference table (compiled into the program from
// data/<file>.csv). Throws StoreError when the table has no such data.
QList<Record> referenceRows(const TableDef &def);

// Creates a new data folder: every table of the data folder, the user tables
// empty and the reference tables with the project's rows. The folder appears
// whole or not at all. Throws StoreError when it exists already or on failure.
void createDataFolder(const QString &folder);

} // namespace diads::store
