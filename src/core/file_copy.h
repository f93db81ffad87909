#pragma once

#include <QString>

namespace diads {

// Copies `from` to `to`, which must not exist yet, with its permissions. The
// kernel copies the data itself where the file systems allow it (several times
// faster than reading and writing it for a table of a hundred megabytes);
// elsewhere QFile::copy does. The copy is not synced. False when the copy could
// not be made whole; nothing is then left at `to`.
bool copyFile(const QString &from, const QString &to);

} // namespace diads
