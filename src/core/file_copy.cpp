/*
 * Copies a file with copy_file_range. It falls back to QFile::copy only when the kernel refuses
 * the very first call, and any other failure removes the partly written target.
 */
#include "core/file_copy.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace diads {

namespace {

enum class KernelCopy
{
    Done,
    Failed,
    Unsupported
};

KernelCopy copyInKernel(const QString &from, const QString &to)
{
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return KernelCopy::Failed;
    struct stat st
    {
    };
    // Only a regular file is copied. Its fstat size drives the loop, so a file that shrinks ends
    // the copy as a failure.
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return KernelCopy::Failed;
    }
    // O_EXCL makes an existing target fail instead of being overwritten, and the new file takes
    // the source's permission bits.
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                           st.st_mode & 07777);
    if (out < 0) {
        ::close(in);
        return KernelCopy::Failed;
    }
    KernelCopy result = KernelCopy::Done;
    off_t left = st.st_size;
    while (left > 0) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
        if (n < 0 && errno == EINTR)
            continue;
        // The fallback is allowed only before anything was written. The empty target is then
        // removed below, so QFile::copy, which needs a free destination, can create it.
        if (n < 0 && left == st.st_size &&
            (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)) {
            result = KernelCopy::Unsupported;
            break;
        }
        // An error, or a file that shrank while it was copied.
        if (n <= 0) {
            result = KernelCopy::Failed;
            break;
        }
        left -= n;
    }
    ::close(in);
    // A failing close of the target turns an otherwise complete copy into a failure.
    if (::close(out) != 0 && result == KernelCopy::Done)
        result = KernelCopy::Failed;
    if (result != KernelCopy::Done)
        QFile::remove(to);
    return result;
}

} // namespace

bool copyFile(const QString &from, const QString &to)
{
    switch (copyInKernel(from, to)) {
    case KernelCopy::Done:
        return true;
    case KernelCopy::Failed:
        return false;
    case KernelCopy::Unsupported:
        break;
    }
    return QFile::copy(from, to);
}

} // namespace diads
