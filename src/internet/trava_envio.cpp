#include "internet/trava_envio.h"

#include "core/paths.h"

#include <QDir>

namespace diads::internet {

namespace {

std::unique_ptr<QLockFile> trava(int protocolo)
{
    const QString nome = QStringLiteral("%1.quo.trava").arg(protocolo, 6, 10, QLatin1Char('0'));
    auto t = std::make_unique<QLockFile>(QDir(paths().windowsFolder()).filePath(nome));
    // Only a dead holder makes a lock stale, however long a send takes.
    t->setStaleLockTime(0);
    return t;
}

} // namespace

TravaEnvio::TravaEnvio(int protocolo) : m_trava(trava(protocolo))
{
    QDir().mkpath(paths().windowsFolder());
    m_trava->tryLock(0);
}

bool envioEmAndamento(int protocolo)
{
    const std::unique_ptr<QLockFile> t = trava(protocolo);
    if (t->tryLock(0))
        return false; // unlocked (and removed) when t goes
    return t->error() == QLockFile::LockFailedError;
}

} // namespace diads::internet
