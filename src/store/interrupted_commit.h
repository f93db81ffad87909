#pragma once

#include <QString>

namespace diads::store {

// A commit that spans several table files keeps one rollback journal per table
// ("<file>-journal") and one super-journal next to the connection's work file;
// each table's journal names the super-journal by its absolute path, and the
// super-journal's removal is the moment the commit counts as done. When the
// process dies before that moment and the root is then moved or restored
// elsewhere, the engine no longer finds the super-journal under its old path,
// takes the commit as done and discards the journals, keeping half of it.
//
// Call before a table file is opened. When the table's journal names a
// super-journal that is gone from its old path but present under the same name
// in `workFile`'s folder or the table's folder, every journal of the table's
// folder that names it is turned back into a plain rollback journal (so the next
// open restores the old state) and the moved super-journal is removed. When it
// is missing from a folder where it would have been (the table's own folder when
// the work file lives there, or the folder it was made in), the commit was
// completed: nothing is done and the engine discards the stale journals.
// Otherwise it cannot be told whether the commit was completed: throws
// StoreError (Damaged) saying how to recover.
void recoverInterruptedCommit(const QString &tableFile, const QString &shownName, const QString &workFile);

// Call before a table file is replaced by another file, whose next open would
// otherwise play the old file's journal back into it. A journal the engine
// ignores (its header never written: a write killed before its first sync)
// is leftover and removed, under the table's write lock so that no write can be
// starting one. Throws StoreError: Busy when another connection is writing the
// table; Damaged, saying what to do, when the journal is hot (an interrupted
// write that the next open of the table undoes).
void removeLeftoverJournal(const QString &tableFile, const QString &shownName);

} // namespace diads::store
