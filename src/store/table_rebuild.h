#pragma once

#include "store/catalogue.h"

#include <QString>

namespace diads::store {

// Table files that came from outside (a delivery medium, a backup) are read as
// hostile: checked before anything opens them for writing, then rebuilt into a
// new file made from the catalogue, so nothing of the original file but its rows
// survives (no trigger, view, index or free page of another program).

// Empty when `file` may be read as the table `def`: no journal of an
// interrupted write beside it, no trigger or view, the engine's quick check
// passes. Otherwise a short reason, for logs and messages. With `checkedWhole`,
// a file already in the store's own form (exactly the catalogue's table and
// keys, UTF-8, rollback journal, no free page) gets the engine's full integrity
// check instead, its keys checked against its rows, and *checkedWhole tells
// whether it passed it.
QString untrustedFileProblem(const QString &file, const TableDef &def, bool *checkedWhole = nullptr);

// Rebuilds the table of `file` in "tmp_" + its name in the same folder: the
// table created empty from the catalogue, the columns of the file compared with
// it position by position (name and declared type), every row copied, the count
// compared, the keys created when `withKeys` (a duplicate key fails). Only then
// does the new file replace `file`; on failure `file` is left as it was and
// StoreError (Damaged) is thrown. The new file holds no free pages (it is packed).
// A file `checkedWhole` by untrustedFileProblem that is still in the store's own
// form is left as it is when `withKeys`: the rebuild would write the same.
void rebuildTableFile(const QString &file, const TableDef &def, bool withKeys, bool checkedWhole = false);

// Copies the rows of `def` that match `where` from `sourceFile` into
// `targetFile` (both holding that table) in one statement on a connection of
// their own, and returns how many were copied. `where` is the program's own SQL
// over the source's columns; it may name the temporary table "chosen" (one text
// column "key"), filled with `keys` as bound values. Rows are inserted in the
// order of the table's key, so a target created with its keys needs no sort and
// a duplicate key fails the copy. Without `where`, when both files have the
// catalogue's columns, the source's records and keys are copied as they are
// stored: the source must be the program's own file. The target is a scratch
// file: it is written without a journal and not synced (whoever keeps it syncs it).
int copyRows(const QString &sourceFile, const QString &targetFile, const TableDef &def,
             const QString &where = {}, const QStringList &keys = {});

} // namespace diads::store
