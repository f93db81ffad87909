#pragma once

#include "app/cli/command.h"

namespace diads::cli {

// versao, iniciar, tabelas, reorganizar
QList<Command> storeCommands();
// contribuintes, vrte
QList<Command> registryCommands();
// documentos, excluir
QList<Command> documentsCommands();
// mostrar, verificar
QList<Command> diaCommands();
// controle
QList<Command> reportsCommands();
// dua
QList<Command> duaCommands();
// importar
QList<Command> importCommands();

} // namespace diads::cli
