#pragma once

#include <QString>

namespace diads::shell {

// Points the process at `root`: the Windows paths translate under it and the
// drive map of its KadDia.ini applies. Creates the program folder.
void prepararRaiz(const QString &root);

bool pastaDeDadosExiste();
// A new root's data folder: user tables empty, reference tables filled.
void criarPastaDeDados();
// The start-up upgrade of the data folder's tables; reports nothing.
void atualizarEsquema();

} // namespace diads::shell
