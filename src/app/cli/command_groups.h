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
// controle, recibo, espelho
QList<Command> reportsCommands();
// dua
QList<Command> duaCommands();
// ler-disquete
QList<Command> deliveryCommands();
// copia, restaura
QList<Command> backupCommands();
// importar
QList<Command> importCommands();
// relacao, recibos
QList<Command> relacaoCommands();
// enviar
QList<Command> internetCommands();

} // namespace diads::cli
