#include "store/file_swap.h"

#include "core/file_copy.h"
#include "core/file_sync.h"
#include "core/paths.h"
#include "core/test_pause.h"
#include "store/interrupted_commit.h"
#include "store/store_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace diads::store {

namespace {

const QString kPreparing = QStringLiteral("preparando");
const QString kSwapping = QStringLiteral("trocando");
const QString kComplete = QStringLiteral("concluida");

struct Entry
{
    QString name; // as it stands (or will stand) in the folder
    bool existed; // an old file was there
};

bool renameFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

[[noreturn]] void failSwap(const QString &folder, const QString &what)
{
    throw StoreError(StoreError::Kind::Other, folder,
                     QStringLiteral("Não foi possível substituir os arquivos de %1 (%2).")
                         .arg(QDir::toNativeSeparators(folder), what));
}

// The record: its state on the first line, then one entry per line ("1 NAME"
// when an old file existed, "0 NAME" otherwise). Written whole or not at all;
// false when it is in place but the folder could not be synced (errno says why).
[[nodiscard]] bool writeRecord(const QDir &dir, const QString &state, const QList<Entry> &entries)
{
    QSaveFile file(dir.filePath(FileSwap::recordName()));
    if (!file.open(QIODevice::WriteOnly))
        failSwap(dir.path(), file.errorString());
    QByteArray text = state.toUtf8() + '\n';
    for (const Entry &e : entries)
        text += (e.existed ? "1 " : "0 ") + e.name.toUtf8() + '\n';
    file.write(text);
    if (!file.commit())
        failSwap(dir.path(), file.errorString());
    return syncFolder(dir.path());
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool readRecord(const QDir &dir, QString *state, QList<Entry> *entries)
{
    QFile file(dir.filePath(FileSwap::recordName()));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return false;
    *state = lines.first();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString name = lines.at(i).mid(2);
        // Only plain names of this folder are ever recorded.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
            continue;
        entries->append({name, lines.at(i).startsWith(QLatin1Char('1'))});
    }
    return true;
}

QString novo(const QString &name)
{
    return name + QStringLiteral(".novo");
}

QString antigo(const QString &name)
{
    return name + QStringLiteral(".antigo");
}

// Moves `source` to `target` when both lie on one file system, copies it
// otherwise; either way the result is synced.
bool placeDurably(const QString &source, const QString &target)
{
    QFile::remove(target);
    return (renameFile(source, target) || copyFile(source, target)) && syncFile(target);
}

} // namespace

QString FileSwap::recordName()
{
    return QStringLiteral("TROCA.PENDENTE");
}

void FileSwap::recover(const QString &folder)
{
    const QDir dir(folder);
    QString state;
    QList<Entry> entries;
    if (!readRecord(dir, &state, &entries))
        return;
    for (const Entry &e : entries) {
        const QString path = dir.filePath(e.name);
        if (state == kSwapping) {
            // Undo: the old file goes back; a file that was not there before goes.
            if (QFileInfo::exists(dir.filePath(antigo(e.name))))
                renameFile(dir.filePath(antigo(e.name)), path);
            else if (!e.existed && !QFileInfo::exists(dir.filePath(novo(e.name))))
                QFile::remove(path);
        }
        QFile::remove(dir.filePath(novo(e.name)));
        QFile::remove(dir.filePath(antigo(e.name)));
    }
    syncFolder(folder);
    QFile::remove(dir.filePath(recordName()));
    syncFolder(folder);
}

void FileSwap::replace(const QString &folder, const QList<std::pair<QString, QString>> &files)
{
    recover(folder);
    const QDir dir(folder);
    QList<Entry> entries;
    for (const auto &[name, source] : files) {
        const QString existing = findEntryNoCase(folder, name);
        const bool existed = QFileInfo(existing).isFile();
        const QString current = existed ? QFileInfo(existing).fileName() : name;
        // Its journal would be played back into the new file.
        if (existed)
            removeLeftoverJournal(existing, current);
        entries.append({current, existed});
    }

    if (!writeRecord(dir, kPreparing, entries))
        failSwap(folder, systemError());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!placeDurably(files.at(i).second, dir.filePath(novo(entries.at(i).name)))) {
            recover(folder);
            failSwap(folder, QStringLiteral("cópia de %1").arg(entries.at(i).name));
        }
        pauseForTest("troca-copia");
    }
    if (!writeRecord(dir, kSwapping, entries))
        failSwap(folder, systemError());
    for (const Entry &e : entries) {
        const QString path = dir.filePath(e.name);
        if ((e.existed && !renameFile(path, dir.filePath(antigo(e.name)))) ||
            !renameFile(dir.filePath(novo(e.name)), path)) {
            recover(folder);
            failSwap(folder, e.name);
        }
        pauseForTest("troca-renomeia");
    }
    if (!syncFolder(folder)) {
        recover(folder);
        failSwap(folder, QStringLiteral("sincronização"));
    }
    // From here the swap counts as done: a failed sync of the record is
    // reported as such once the old files are gone.
    const bool synced = writeRecord(dir, kComplete, entries) && !failForTest("troca-concluida");
    const int error = errno;
    pauseForTest("troca-concluida");
    recover(folder);
    if (!synced)
        throw UnconfirmedSync(folder, error);
}

} // namespace diads::store
