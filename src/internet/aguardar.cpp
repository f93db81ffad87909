/*
 * Spins a local event loop with a 1 ms timer polling the condition and quits the loop once the
 * condition holds.
 */
#include "internet/aguardar.h"

#include <QEventLoop>
#include <QTimer>

namespace diads::internet {

void aguardarAte(const std::function<bool()> &concluido)
{
    // Returns at once, without a loop, when already done.
    if (concluido())
        return;
    QEventLoop loop;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &loop, [&] {
        if (concluido())
            loop.quit();
    });
    vigia.start(1);
    loop.exec();
}

} // namespace diads::internet
