/*
 * Flushes a file, or a folder's entries, to disk by opening it read-only and calling fsync. It
 * also builds the warning raised when such a flush fails after the change is already in place.
 */
#include "core/file_sync.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace diads {

namespace {

bool syncPath(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    // errno is saved before close so the caller sees fsync's error rather than one close might
    // set.
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

} // namespace

bool syncFile(const QString &path)
{
    return syncPath(path, 0);
}

bool syncFolder(const QString &path)
{
    return syncPath(path, O_DIRECTORY);
}

UnconfirmedSync::UnconfirmedSync(const QString &path, int error)
    : UserError(
          QStringLiteral("Atenção"),
          QStringLiteral("Os dados foram gravados, mas o sistema não confirmou a gravação no disco: %1 (%2)")
              .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(error))))
{
}

} // namespace diads
