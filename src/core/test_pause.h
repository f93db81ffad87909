#pragma once

#include <QByteArrayView>

namespace diads {

// A point where a reliability test may stop the process: when the environment
// variable DIADS_PAUSA names `point`, the process writes "PAUSA <point>" to
// stderr and waits there until it is killed. Does nothing otherwise.
void pauseForTest(const char *point);

// A point where a reliability test may make a write to the disk fail as a
// failing disk does (EIO): true when the environment variable DIADS_FALHA names
// `point`, every time the point is reached. The caller then fails as it would
// for the real error, with errno set to EIO.
bool failForTest(QByteArrayView point);

} // namespace diads
