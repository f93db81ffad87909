#include "app/cli/command_groups.h"

namespace diads::cli {

QList<Command> reportsCommands()
{
    return {};
}

} // namespace diads::cli
