#include "core/test_pause.h"

#include <QByteArray>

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
    for (;;)
        ::pause();
}

bool failForTest(QByteArrayView point)
{
    static const QByteArray wanted = qgetenv("DIADS_FALHA");
    if (wanted.isEmpty() || QByteArrayView(wanted) != point)
        return false;
    errno = EIO;
    return true;
}

} // namespace diads
