#pragma once

namespace diads {

// A point where a reliability test may stop the process: when the environment
// variable DIADS_PAUSA names `point`, the process writes "PAUSA <point>" to
// stderr and waits there until it is killed. Does nothing otherwise.
void pauseForTest(const char *point);

// A point where a reliability test may make one operation fail, as an I/O
// error would: true when the environment variable DIADS_FALHA names `point`
// ("point" fails once, "point:N" the first N times). False otherwise.
bool failForTest(const char *point);

} // namespace diads
