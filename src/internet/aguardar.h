#pragma once

#include <functional>

namespace diads::internet {

// Runs the event loop until `concluido` answers true (looked at every
// millisecond): the command line and the benchmarks wait so for a conversation
// that windows simply leave to their own loop.
void aguardarAte(const std::function<bool()> &concluido);

} // namespace diads::internet
