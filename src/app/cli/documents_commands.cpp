#include "app/cli/command_groups.h"

namespace diads::cli {

QList<Command> documentsCommands()
{
    return {};
}

} // namespace diads::cli
