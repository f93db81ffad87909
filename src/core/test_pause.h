#pragma once

#include <QByteArrayView>

namespace diads {

// A point where a reliability test may stop the process: when the environment
// variable DIADS_PAUSA names `point`, the process prints "PAUSA <point>" on
// stderr and waits there until it is killed. Does nothing otherwise.
void pauseForTest(const char *point);

// A point where a reliability test may make one operation fail as a failing
// disk does (EIO): true when the environment variable DIADS_FALHA names `point`
// ("point" fails the first time it is reached, "point:N" the first N times),
// with errno set to EIO. The caller then fails as it would for the real error.
bool failForTest(QByteArrayView point);

} // namespace diads
