#include "app/cli/command_groups.h"

namespace diads::cli {

QList<Command> diaCommands()
{
    return {};
}

} // namespace diads::cli
