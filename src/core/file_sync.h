#pragma once

#include <QString>

namespace diads {

// Writes a file's data (or a folder's entries) to stable storage, so that a
// rename that follows never makes a file appear that a crash could leave empty.
// False when the path cannot be opened or synced.
bool syncFile(const QString &path);
bool syncFolder(const QString &path);

} // namespace diads
