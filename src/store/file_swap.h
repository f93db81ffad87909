#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace diads::store {

// Replaces several files of a folder by new ones as one change: after a failure
// or a dead process the folder holds every old file or every new one, never a
// mixture. The new files are first copied beside the old ones under temporary
// names ("<name>.novo") and synced; a swap record ("TROCA.PENDENTE") is written
// before the first rename; each old file is renamed to "<name>.antigo" and the
// new one into its place; the record is marked complete, and only then are the
// old files removed. recover() finishes a complete swap or undoes an unfinished
// one; it runs before the folder's files are used (at start-up for the data
// folder, before a backup place is read or written).
class FileSwap
{
public:
    // `files`: the name in `folder` (an existing entry is matched without regard
    // to case) and the path of the new file, which is moved when it lies on the
    // same file system (staged files are not needed afterwards) and copied
    // otherwise. A leftover journal of a table file replaced is removed; a
    // table being written, or with a journal the next open plays back, refuses
    // the swap. Throws StoreError when the swap cannot be done; the folder is
    // then as it was. Throws UnconfirmedSync when the swap was done but the
    // folder's sync after it failed.
    static void replace(const QString &folder, const QList<std::pair<QString, QString>> &files);
    static void recover(const QString &folder);

    static QString recordName();
};

} // namespace diads::store
