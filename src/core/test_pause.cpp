/*
 * Hooks that reliability tests drive through environment variables; each variable is read only
 * once per process, on first use, so a later change to it has no effect.
 */
#include "core/test_pause.h"

#include <QByteArray>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace diads {

void pauseForTest(const char *point)
{
    static const QByteArray wanted = qgetenv("DIADS_PAUSA");
    if (wanted.isEmpty() || wanted != point)
        return;
    std::fprintf(stderr, "PAUSA %s\n", point);
    std::fflush(stderr);
    // pause() returns after any handled signal, so the loop goes back to waiting.
    for (;;)
        ::pause();
}

bool failForTest(QByteArrayView point)
{
    static const QByteArray wanted = qgetenv("DIADS_FALHA");
    static std::atomic<int> failures = 0;
    if (wanted.isEmpty())
        return false;
    const qsizetype colon = wanted.lastIndexOf(':');
    const QByteArrayView name = colon < 0 ? QByteArrayView(wanted) : QByteArrayView(wanted).first(colon);
    // "point:x" has no number and gives 0, so that point never fails.
    const int times = colon < 0 ? 1 : wanted.mid(colon + 1).toInt();
    // The counter advances only on calls for the named point, because of the short-circuit.
    if (name != point || failures.fetch_add(1) >= times)
        return false;
    errno = EIO;
    return true;
}

} // namespace diads
