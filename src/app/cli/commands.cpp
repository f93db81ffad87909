#include "app/cli/command.h"
#include "app/cli/command_groups.h"

namespace diads::cli {

// To add a command: write it in the file of its group (or a new
// <group>_commands.cpp declared in command_groups.h) and list the group here.
const QList<Command> &commands()
{
    static const QList<Command> all = [] {
        QList<Command> list;
        list << storeCommands() << registryCommands() << documentsCommands() << diaCommands()
             << reportsCommands() << duaCommands() << deliveryCommands() << backupCommands()
             << importCommands() << internetCommands();
        list << relacaoCommands();
        return list;
    }();
    return all;
}

} // namespace diads::cli
