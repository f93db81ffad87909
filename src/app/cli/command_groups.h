#pragma once

#include "app/cli/command.h"

namespace diads::cli {

// versao, iniciar, tabelas, reorganizar
QList<Command> storeCommands();

} // namespace diads::cli
