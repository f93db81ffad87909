#pragma once

#include <QString>

namespace diads::bench {

// A root of this run's own holding a copy of the generated data folder, for
// benchmarks that replace or change its tables; the process paths point at it.
// Removed when the process ends.
QString privateRoot();

} // namespace diads::bench
