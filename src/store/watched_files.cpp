/*
 * Wraps the engine's default file layer in a pass-through layer registered as "diads", so that
 * connections opened with it leave a per-thread note of the last file whose write, truncate, sync,
 * lock or delete failed, with its errno. Each engine file handle holds a WatchedFile header
 * followed by the system layer's own handle, and every method forwards to that inner handle. The
 * failing methods pass their result through noted(), and deletes fill the note directly. Syncs and
 * super-journal deletes also consult the test fault points. watchedFilesVfs() registers the layer
 * once. lastFileFailure() and clearFileFailure() read and reset the calling thread's note.
 */
#include "store/watched_files.h"

#include "core/test_pause.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>

#include <sqlite3.h>

namespace diads::store {

namespace {

// Thread-local, so a thread only sees failures of its own connections. Each new failure overwrites
// the previous one, so it holds the latest since clearFileFailure().
thread_local FileFailure t_failure;

// The default layer as found at registration. Every call of ours ends in it.
sqlite3_vfs *g_system = nullptr;
sqlite3_vfs g_vfs;
// One method table shared by every wrapped file. It declares version 3, so the engine may call the
// shared-memory and fetch methods below, which check the system layer's version themselves.
sqlite3_io_methods g_methods;

// The engine's file handle: ours, followed by the system layer's own.
struct WatchedFile
{
    // Must stay the first member: the engine's sqlite3_file pointer is reinterpreted as a
    // WatchedFile pointer.
    sqlite3_file base;
    const char *path; // valid until the file is closed (the engine keeps it)
};

sqlite3_file *inner(sqlite3_file *file)
{
    // The system layer's handle starts right after the header, in the room the engine allocates
    // from g_vfs.szOsFile.
    return reinterpret_cast<sqlite3_file *>(reinterpret_cast<WatchedFile *>(file) + 1);
}

int noted(sqlite3_file *file, int rc)
{
    if (rc != SQLITE_OK) {
        // errno is read before the QString is built, so it still comes from the failing system
        // call. The result code is returned unchanged, and a busy lock counts as a failure too.
        const int error = errno;
        const char *path = reinterpret_cast<WatchedFile *>(file)->path;
        t_failure = {QString::fromUtf8(path ? path : ""), error};
    }
    return rc;
}

QByteArrayView fileName(const char *path)
{
    if (!path)
        return {};
    // Keeps the part after the last slash, e.g. "/data/KADDIA.DB-journal" gives
    // "KADDIA.DB-journal", which is the name used in the "sincroniza" fault point. A null path
    // gives an empty view.
    const char *slash = std::strrchr(path, '/');
    return slash ? QByteArrayView(slash + 1) : QByteArrayView(path);
}

int fileClose(sqlite3_file *f)
{
    return inner(f)->pMethods->xClose(inner(f));
}

int fileRead(sqlite3_file *f, void *data, int amount, sqlite3_int64 offset)
{
    // Reads, size queries, unlocks and controls are forwarded without touching the note.
    return inner(f)->pMethods->xRead(inner(f), data, amount, offset);
}

int fileWrite(sqlite3_file *f, const void *data, int amount, sqlite3_int64 offset)
{
    return noted(f, inner(f)->pMethods->xWrite(inner(f), data, amount, offset));
}

int fileTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return noted(f, inner(f)->pMethods->xTruncate(inner(f), size));
}

int fileSync(sqlite3_file *f, int flags)
{
    QByteArray point("sincroniza ");
    point.append(fileName(reinterpret_cast<WatchedFile *>(f)->path));
    // When the fault point fires, the real sync is skipped and the failure is noted as if the
    // system had reported it.
    if (failForTest(point))
        return noted(f, SQLITE_IOERR_FSYNC);
    return noted(f, inner(f)->pMethods->xSync(inner(f), flags));
}

int fileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return inner(f)->pMethods->xFileSize(inner(f), size);
}

int fileLock(sqlite3_file *f, int lock)
{
    return noted(f, inner(f)->pMethods->xLock(inner(f), lock));
}

int fileUnlock(sqlite3_file *f, int lock)
{
    return inner(f)->pMethods->xUnlock(inner(f), lock);
}

int fileCheckReservedLock(sqlite3_file *f, int *reserved)
{
    return inner(f)->pMethods->xCheckReservedLock(inner(f), reserved);
}

int fileControl(sqlite3_file *f, int op, void *arg)
{
    return inner(f)->pMethods->xFileControl(inner(f), op, arg);
}

int fileSectorSize(sqlite3_file *f)
{
    return inner(f)->pMethods->xSectorSize(inner(f));
}

int fileDeviceCharacteristics(sqlite3_file *f)
{
    return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
}

// Shared memory (WAL) and memory mapping: not used by the store's journal mode
// and settings, passed on when the system layer has them.
int fileShmMap(sqlite3_file *f, int page, int size, int extend, void volatile **memory)
{
    // The system layer predates shared memory, so any attempt to map it fails.
    if (inner(f)->pMethods->iVersion < 2)
        return SQLITE_IOERR_SHMMAP;
    return inner(f)->pMethods->xShmMap(inner(f), page, size, extend, memory);
}

int fileShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    if (inner(f)->pMethods->iVersion < 2)
        return SQLITE_IOERR_SHMLOCK;
    return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
}

void fileShmBarrier(sqlite3_file *f)
{
    if (inner(f)->pMethods->iVersion >= 2)
        inner(f)->pMethods->xShmBarrier(inner(f));
}

int fileShmUnmap(sqlite3_file *f, int deleteFlag)
{
    if (inner(f)->pMethods->iVersion < 2)
        return SQLITE_OK;
    return inner(f)->pMethods->xShmUnmap(inner(f), deleteFlag);
}

int fileFetch(sqlite3_file *f, sqlite3_int64 offset, int amount, void **data)
{
    if (inner(f)->pMethods->iVersion < 3) {
        *data = nullptr;
        return SQLITE_OK;
    }
    return inner(f)->pMethods->xFetch(inner(f), offset, amount, data);
}

int fileUnfetch(sqlite3_file *f, sqlite3_int64 offset, void *data)
{
    if (inner(f)->pMethods->iVersion < 3)
        return SQLITE_OK;
    return inner(f)->pMethods->xUnfetch(inner(f), offset, data);
}

int vfsOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *watched = reinterpret_cast<WatchedFile *>(file);
    // The path is kept before opening, so a failed open's note can still name the file.
    watched->path = name;
    const int rc = g_system->xOpen(g_system, name, inner(file), flags, outFlags);
    // The engine closes a file whose methods are set, even after a failed open.
    watched->base.pMethods = inner(file)->pMethods ? &g_methods : nullptr;
    return rc;
}

int vfsDelete(sqlite3_vfs *, const char *name, int syncFolder)
{
    // Only a super-journal is deleted with its folder synced.
    const bool fail = syncFolder && failForTest("super-journal-apagado");
    // With the fault point, the file is still deleted but the folder is not synced, and the result
    // becomes SQLITE_IOERR_DIR_FSYNC with EIO. Transaction::commit takes that as a commit that
    // counted but whose sync is unconfirmed.
    int rc = g_system->xDelete(g_system, name, fail ? 0 : syncFolder);
    if (rc == SQLITE_OK && fail)
        rc = SQLITE_IOERR_DIR_FSYNC;
    // A file that is already gone is not noted as a failure.
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_DELETE_NOENT)
        t_failure = {QString::fromUtf8(name), fail ? EIO : errno};
    return rc;
}

int vfsAccess(sqlite3_vfs *, const char *name, int flags, int *result)
{
    return g_system->xAccess(g_system, name, flags, result);
}

int vfsFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return g_system->xFullPathname(g_system, name, size, out);
}

void *vfsDlOpen(sqlite3_vfs *, const char *name)
{
    return g_system->xDlOpen(g_system, name);
}

void vfsDlError(sqlite3_vfs *, int size, char *message)
{
    g_system->xDlError(g_system, size, message);
}

void (*vfsDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return g_system->xDlSym(g_system, handle, symbol);
}

void vfsDlClose(sqlite3_vfs *, void *handle)
{
    g_system->xDlClose(g_system, handle);
}

int vfsRandomness(sqlite3_vfs *, int size, char *out)
{
    return g_system->xRandomness(g_system, size, out);
}

int vfsSleep(sqlite3_vfs *, int microseconds)
{
    return g_system->xSleep(g_system, microseconds);
}

int vfsCurrentTime(sqlite3_vfs *, double *now)
{
    return g_system->xCurrentTime(g_system, now);
}

int vfsGetLastError(sqlite3_vfs *, int size, char *message)
{
    return g_system->xGetLastError(g_system, size, message);
}

int vfsCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *now)
{
    if (g_system->iVersion < 2 || !g_system->xCurrentTimeInt64) {
        double days = 0;
        const int rc = g_system->xCurrentTime(g_system, &days);
        *now = sqlite3_int64(days * 86400000.0);
        return rc;
    }
    return g_system->xCurrentTimeInt64(g_system, now);
}

bool registerVfs()
{
    g_system = sqlite3_vfs_find(nullptr);
    if (!g_system)
        return false;
    g_methods = {3,
                 fileClose,
                 fileRead,
                 fileWrite,
                 fileTruncate,
                 fileSync,
                 fileSize,
                 fileLock,
                 fileUnlock,
                 fileCheckReservedLock,
                 fileControl,
                 fileSectorSize,
                 fileDeviceCharacteristics,
                 fileShmMap,
                 fileShmLock,
                 fileShmBarrier,
                 fileShmUnmap,
                 fileFetch,
                 fileUnfetch};
    g_vfs = {};
    g_vfs.iVersion = 2;
    // The engine allocates both handles in one block of this size.
    g_vfs.szOsFile = int(sizeof(WatchedFile)) + g_system->szOsFile;
    g_vfs.mxPathname = g_system->mxPathname;
    g_vfs.zName = "diads";
    g_vfs.xOpen = vfsOpen;
    g_vfs.xDelete = vfsDelete;
    g_vfs.xAccess = vfsAccess;
    g_vfs.xFullPathname = vfsFullPathname;
    g_vfs.xDlOpen = vfsDlOpen;
    g_vfs.xDlError = vfsDlError;
    g_vfs.xDlSym = vfsDlSym;
    g_vfs.xDlClose = vfsDlClose;
    g_vfs.xRandomness = vfsRandomness;
    g_vfs.xSleep = vfsSleep;
    g_vfs.xCurrentTime = vfsCurrentTime;
    g_vfs.xGetLastError = vfsGetLastError;
    g_vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // Registered without making it the default, so only connections that name "diads" go through
    // it.
    return sqlite3_vfs_register(&g_vfs, 0) == SQLITE_OK;
}

} // namespace

const char *watchedFilesVfs()
{
    // Wraps whatever layer is the default when the first connection opens.
    static const bool registered = registerVfs();
    return registered ? g_vfs.zName : nullptr;
}

FileFailure lastFileFailure()
{
    return t_failure;
}

void clearFileFailure()
{
    // Cleared before a commit, so a failure left over from an earlier statement is not blamed on
    // it.
    t_failure = {};
}

} // namespace diads::store
