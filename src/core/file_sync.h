#pragma once

#include "core/user_error.h"

#include <QString>

namespace diads {

// Writes a file's data (or a folder's entries) to stable storage, so that a
// rename that follows never makes a file appear that a crash could leave empty.
// False when the path cannot be opened or synced (errno tells why).
bool syncFile(const QString &path);
bool syncFolder(const QString &path);

// A change that is complete and in place whose writing to stable storage the
// system did not confirm: a sync after the moment the change counts as done
// failed. The work was done (callers report it as done); only a crash before
// the system writes out its cache could still lose it. `path` is what was being
// synced, `error` the errno of the failure.
class UnconfirmedSync : public UserError
{
public:
    UnconfirmedSync(const QString &path, int error);
};

} // namespace diads
