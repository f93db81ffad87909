#include "store/interrupted_commit.h"

#include "store/sql_text.h"
#include "store/store_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <optional>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

namespace diads::store {

namespace {

constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr qint64 kMaxSuperName = 4096;

struct SuperJournalRecord
{
    QString path;       // as the journal records it
    qint64 recordStart; // where the record begins (page number, name, length, checksum, magic)
};

bool hasJournalMagic(QFile &file)
{
    return file.read(8) == QByteArray::fromRawData(reinterpret_cast<const char *>(kJournalMagic), 8);
}

// The super-journal a rollback journal names in its final record, when it names one.
std::optional<SuperJournalRecord> superJournalOf(const QString &journal)
{
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    if (size < 28)
        return std::nullopt;
    // A journal whose header was zeroed or never written is not hot.
    if (!hasJournalMagic(file))
        return std::nullopt;
    if (!file.seek(size - 16))
        return std::nullopt;
    const QByteArray tail = file.read(16);
    if (tail.size() != 16 ||
        tail.mid(8) != QByteArray::fromRawData(reinterpret_cast<const char *>(kJournalMagic), 8))
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(tail.constData());
    quint32 checksum = qFromBigEndian<quint32>(tail.constData() + 4);
    if (length == 0 || length > kMaxSuperName || qint64(length) > size - 20)
        return std::nullopt;
    if (!file.seek(size - 16 - length))
        return std::nullopt;
    QByteArray name = file.read(length);
    if (name.size() != qsizetype(length))
        return std::nullopt;
    // The engine sums the name's bytes as signed chars.
    for (const char c : name)
        checksum -= quint32(qint32(static_cast<signed char>(c)));
    if (checksum != 0)
        return std::nullopt;
    // The engine may count the name's terminating zero in its length.
    if (const qsizetype zero = name.indexOf('\0'); zero >= 0)
        name.truncate(zero);
    return SuperJournalRecord{QFile::decodeName(name), size - 20 - qint64(length)};
}

bool sameFolder(const QString &a, const QString &b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// Cuts the super-journal record off a journal, durably: what remains is a plain
// rollback journal the engine plays back when the table is next opened.
bool dropSuperJournalRecord(const QString &journal, qint64 recordStart)
{
    const int fd = ::open(QFile::encodeName(journal).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::ftruncate(fd, recordStart) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

void recoverInterruptedCommit(const QString &tableFile, const QString &shownName, const QString &workFile)
{
    const QString journal = tableFile + QStringLiteral("-journal");
    if (!QFileInfo(journal).isFile())
        return;
    const std::optional<SuperJournalRecord> record = superJournalOf(journal);
    if (!record || QFileInfo::exists(record->path))
        return; // a plain rollback journal, or one the engine itself can resolve
    const QFileInfo recorded(record->path);
    const QString workFolder = QFileInfo(workFile).absolutePath();
    const QString tableFolder = QFileInfo(tableFile).absolutePath();
    QString moved;
    for (const QString &folder : {workFolder, tableFolder}) {
        const QString candidate = QDir(folder).filePath(recorded.fileName());
        if (QFileInfo(candidate).isFile()) {
            moved = candidate;
            break;
        }
    }
    // Where the super-journal is kept beside the tables, or was kept in the
    // folder it is looked for now, it would have come along: its absence means
    // the commit was completed and the journals are stale.
    if (moved.isEmpty() &&
        (sameFolder(workFolder, tableFolder) || sameFolder(recorded.absolutePath(), workFolder)))
        return;
    const auto refuse = [&] {
        throw StoreError(
            StoreError::Kind::Damaged, shownName,
            QStringLiteral("Tabela %1 tem uma gravação interrompida que não pode ser desfeita: o "
                           "arquivo %2 não foi encontrado. Devolva a pasta ao lugar de origem ou "
                           "restaure uma cópia de segurança.")
                .arg(shownName, QDir::toNativeSeparators(record->path)));
    };
    if (moved.isEmpty())
        refuse();

    // Every table of the commit lives in this folder: undo them all before the
    // super-journal goes, so none can later be taken as committed.
    const QDir folder(tableFolder);
    for (const QString &name : folder.entryList({QStringLiteral("*-journal")}, QDir::Files)) {
        const QString other = folder.filePath(name);
        const std::optional<SuperJournalRecord> otherRecord = superJournalOf(other);
        if (otherRecord && otherRecord->path == record->path &&
            !dropSuperJournalRecord(other, otherRecord->recordStart))
            refuse();
    }
    QFile::remove(moved);
}

void removeLeftoverJournal(const QString &tableFile, const QString &shownName)
{
    const QString journal = tableFile + QStringLiteral("-journal");
    if (QFileInfo(journal).size() == 0)
        return;
    // The locks the engine's own writers take, SHARED then RESERVED, taken on
    // the file directly: the engine itself would play a hot journal back first.
    sqlite3 *db = nullptr;
    sqlite3_file *file = nullptr;
    int rc = sqlite3_open_v2(fileUri(tableFile, "rw").toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    if (rc == SQLITE_OK && (!file || !file->pMethods))
        rc = SQLITE_CANTOPEN;
    if (rc == SQLITE_OK)
        rc = file->pMethods->xLock(file, SQLITE_LOCK_SHARED);
    if (rc == SQLITE_OK)
        rc = file->pMethods->xLock(file, SQLITE_LOCK_RESERVED);
    bool hot = false;
    if (rc == SQLITE_OK) {
        QFile header(journal);
        hot = header.open(QIODevice::ReadOnly) && hasJournalMagic(header);
        header.close();
        if (!hot && !QFile::remove(journal))
            rc = SQLITE_IOERR;
    }
    if (file && file->pMethods)
        file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
    const QString engineMessage = QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK)
        throwForResult(rc, shownName, engineMessage);
    if (hot)
        throw StoreError(
            StoreError::Kind::Damaged, shownName,
            QStringLiteral("Tabela %1 tem uma gravação interrompida, que é desfeita quando a tabela "
                           "é aberta. Use \"Reorganizar Índices\", que abre todas as tabelas, e "
                           "repita a operação.")
                .arg(shownName));
}

} // namespace diads::store
