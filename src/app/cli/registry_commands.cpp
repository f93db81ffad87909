#include "app/cli/command_groups.h"

namespace diads::cli {

QList<Command> registryCommands()
{
    return {};
}

} // namespace diads::cli
