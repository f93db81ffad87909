/*
 * Writes and reads ZIP archives through libzip, treating every archive it reads as hostile.
 * criarZip adds each file under its bare name into a temporary ".parcial" archive and renames it
 * once complete. extrairZip first validates every entry with checkedEntries (name through
 * nomeSimples, type through regularFile, method, encryption, sizes), then unpacks each entry with
 * extractEntry under a scratch name and renames them all at the end. Both use the Zip handle,
 * which discards an archive still open when it goes out of scope.
 */
#include "delivery/zip_archive.h"

#include "core/file_sync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <optional>

#include <zip.h>

#include <cstdio>
#include <memory>

#include <sys/stat.h>

namespace diads::entrega {

namespace {

// Table files deflate almost as well at the fastest level, at a few times the speed.
constexpr zip_uint32_t kNivelDeflate = 1;

struct ZipCloser
{
    // zip_discard closes without writing anything; criarZip releases the handle after a successful
    // zip_close so it is not closed twice.
    void operator()(zip_t *z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

struct EntryCloser
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

struct Entry
{
    // The entry's position in the archive, used to reopen it for reading.
    zip_uint64_t index;
    QString name;
    // The size declared by the header; extraction must produce exactly this many bytes.
    zip_uint64_t size;
};

// Whether an entry unpacks to a regular file. An entry made on Unix carries its
// file mode, which may name a symbolic link, a folder or a device; a mode
// without a type (as some tools write) is a file.
bool regularFile(zip_t *zip, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Attributes that cannot be read refuse the entry.
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0)
        return false;
    if (system != ZIP_OPSYS_UNIX)
        return true;
    // The Unix mode sits in the high 16 bits of the external attributes, and S_IFMT keeps its
    // file-type bits.
    const zip_uint32_t type = (attributes >> 16) & S_IFMT;
    return type == 0 || type == S_IFREG;
}

// Every entry of the archive, or nothing when one of them breaks a rule.
std::optional<QList<Entry>> checkedEntries(zip_t *zip, qint64 limit)
{
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    // A negative count is libzip's error; too many entries refuse the archive before any entry is
    // examined.
    if (count < 0 || count > kMaximoEntradas)
        return std::nullopt;
    QList<Entry> entries;
    QSet<QString> seen;
    zip_uint64_t total = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry whose header does not give its name, size and method is refused, since each
        // later test needs them.
        if (zip_stat_index(zip, i, ZIP_FL_ENC_GUESS, &st) != 0 ||
            (st.valid & (ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD)) !=
                (ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD))
            return std::nullopt;
        const QString name = QString::fromUtf8(st.name);
        // Names are compared case-folded, so "A.DB" and "a.db" count as duplicates and cannot
        // overwrite each other on a case-insensitive file system.
        const QString folded = name.toCaseFolded();
        if (!nomeSimples(name) || seen.contains(folded) || !regularFile(zip, i))
            return std::nullopt;
        if (st.comp_method != ZIP_CM_DEFLATE && st.comp_method != ZIP_CM_STORE)
            return std::nullopt;
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return std::nullopt;
        // The running total is tested as well as each size, so entries that each fit can still
        // fail together; with the 512 MiB default, two entries of 300 MiB fail at the second.
        total += st.size;
        if (st.size > zip_uint64_t(limit) || total > zip_uint64_t(limit))
            return std::nullopt;
        seen.insert(folded);
        entries.append({i, name, st.size});
    }
    return entries;
}

// Unpacks one entry into `target`, refusing more bytes than its header declares.
bool extractEntry(zip_t *zip, const Entry &entry, const QString &target)
{
    std::unique_ptr<zip_file_t, EntryCloser> in(zip_fopen_index(zip, entry.index, 0));
    if (!in)
        return false;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A 64 KiB buffer on the stack.
    char buffer[1 << 16];
    zip_uint64_t written = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        written += zip_uint64_t(n);
        // Reading stops as soon as the data exceeds the declared size, so a header that
        // understates its entry cannot write past the limit checked earlier.
        if (written > entry.size || out.write(buffer, n) != n)
            return false;
    }
    out.close();
    // An entry shorter than declared also fails, and the file is synced before it counts as
    // written.
    return written == entry.size && out.error() == QFileDevice::NoError && syncFile(target);
}

} // namespace

bool nomeSimples(const QString &name)
{
    // Any "..", even inside a name such as "a..b", refuses the name.
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20 ||
            c.unicode() == 0x7f)
            return false;
    }
    return true;
}

bool criarZip(const QString &archive, const QStringList &files)
{
    const QString partial = archive + QStringLiteral(".parcial");
    // A partial archive left by an earlier failed run is removed first.
    QFile::remove(partial);
    int error = 0;
    Zip zip(zip_open(QFile::encodeName(partial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!zip)
        return false;
    QSet<QString> seen;
    bool ok = true;
    for (const QString &file : files) {
        const QString name = QFileInfo(file).fileName();
        // A missing file, or a second file with the same bare name (case ignored), stops the loop;
        // the handle then discards the archive.
        if (!QFileInfo(file).isFile() || seen.contains(name.toCaseFolded())) {
            ok = false;
            break;
        }
        seen.insert(name.toCaseFolded());
        zip_source_t *source = zip_source_file(zip.get(), QFile::encodeName(file).constData(), 0, -1);
        if (!source) {
            ok = false;
            break;
        }
        const zip_int64_t index =
            zip_file_add(zip.get(), name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source that zip_file_add did not accept is still the caller's and is freed here;
            // once added, the archive owns it.
            zip_source_free(source);
            ok = false;
            break;
        }
        if (zip_set_file_compression(zip.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, kNivelDeflate) != 0) {
            ok = false;
            break;
        }
    }
    if (ok) {
        // zip_close is where libzip reads the sources and writes the archive, so read errors on
        // the input files surface here.
        ok = zip_close(zip.get()) == 0;
        if (ok)
            (void)zip.release();
    }
    // The temporary archive is synced before the rename, so its data is on disk before it takes
    // the final name.
    ok = ok && syncFile(partial) &&
         std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(archive).constData()) == 0;
    if (!ok)
        QFile::remove(partial);
    return ok;
}

bool extrairZip(const QString &archive, const QString &folder, qint64 limit)
{
    int error = 0;
    // ZIP_CHECKCONS asks libzip to run its consistency checks on the archive directory when
    // opening.
    Zip zip(zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!zip || !QFileInfo(folder).isDir())
        return false;
    const std::optional<QList<Entry>> entries = checkedEntries(zip.get(), limit);
    if (!entries)
        return false;

    const QDir dir(folder);
    QStringList written;
    bool ok = true;
    for (qsizetype i = 0; i < entries->size() && ok; ++i) {
        // ":" is never in an entry's bare name, so no entry can land on another's scratch file.
        const QString partial = dir.filePath(QStringLiteral(".descompactando:%1").arg(i));
        written << partial;
        ok = extractEntry(zip.get(), entries->at(i), partial);
    }
    qsizetype renamed = 0;
    // Renaming starts only after every entry has been extracted, and renamed counts the successes
    // so a failure can undo exactly those.
    while (ok && renamed < entries->size()) {
        ok = std::rename(QFile::encodeName(written.at(renamed)).constData(),
                         QFile::encodeName(dir.filePath(entries->at(renamed).name)).constData()) == 0;
        renamed += ok ? 1 : 0;
    }
    // On failure, every scratch file and every entry already renamed is removed, so the folder
    // gains nothing from this archive.
    if (!ok) {
        for (const QString &partial : written)
            QFile::remove(partial);
        for (qsizetype i = 0; i < renamed; ++i)
            QFile::remove(dir.filePath(entries->at(i).name));
    }
    return ok;
}

} // namespace diads::entrega
