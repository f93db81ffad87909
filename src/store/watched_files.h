#pragma once

#include <QString>

namespace diads::store {

// The engine's file layer as the store's connections use it: the system's own,
// with a note of the last file (table, journal, super-journal) on which a write,
// sync, lock or delete failed, so that a failed commit can name the table that
// failed; and the test fault points of those syncs (DIADS_FALHA, test_pause.h):
// "sincroniza <file name>" fails the sync of that file, "super-journal-apagado"
// the sync of the folder after a super-journal is deleted (the moment a commit
// across several tables counts as done).

// The name to open a connection with (sqlite3_open_v2's last argument).
const char *watchedFilesVfs();

struct FileFailure
{
    QString path;  // empty when nothing failed
    int error = 0; // errno, when the system reported one
};

// The last failure of this thread's connections since clearFileFailure().
FileFailure lastFileFailure();
void clearFileFailure();

} // namespace diads::store
