#pragma once

#include "store/catalogue.h"

#include <QString>

#include <optional>

namespace diads::store {

// The first row of a table file holding a value its field does not allow.
struct InvalidRow
{
    qint64 row = 0; // 1 for the first row, in the order the file holds them
    QString field;
};

// Checks every row of the table `def` in `file` against the catalogue, for
// tables that came from outside (a backup, a delivery medium) once they have
// the catalogue's columns (rebuilt or kept by rebuildTableFile):
// - each value is of its field's type: text for Alpha and Memo; a finite number
//   for Number, at most the largest amount any field of the program takes
//   (kValorMaximoCafe) either side of zero; a whole number in the field's range
//   for Short and Long; 0 or 1 for Logical; dates and times in their stored form;
// - no text is wider than its field's size, nor a Memo longer than 32 767
//   characters (the catalogue gives it no width; no edit of the program takes more);
// - the first key field (who the row belongs to) is present;
// - a reference month (DTREF, AAMMREF) is a valid month: MM/AAAA in a field of
//   7 characters, AAAAMM otherwise.
// Any other field may be null. Throws StoreError when the file cannot be read.
std::optional<InvalidRow> firstInvalidRow(const QString &file, const TableDef &def);

} // namespace diads::store
