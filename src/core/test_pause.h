#pragma once

namespace diads {

// A point where a reliability test may stop the process: when the environment
// variable DIADS_PAUSA names `point`, the process writes "PAUSA <point>" to
// stderr and waits there until it is killed. Does nothing otherwise.
void pauseForTest(const char *point);

} // namespace diads
