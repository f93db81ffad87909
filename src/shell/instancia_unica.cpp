#include "shell/instancia_unica.h"

#include <QDir>
#include <QLockFile>

namespace diads {

InstanciaUnica::InstanciaUnica() = default;
InstanciaUnica::~InstanciaUnica() = default;

bool InstanciaUnica::acquire(const QString &root)
{
    if (!QDir().mkpath(root))
        return false;
    auto lock = std::make_unique<QLockFile>(QDir(root).filePath(QStringLiteral("dia-ds.lock")));
    // A running program may hold the lock for days: only a dead owner makes it stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock())
        return false;
    m_lock = std::move(lock);
    return true;
}

} // namespace diads
