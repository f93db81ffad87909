#pragma once

#include <QString>

namespace diads::shell {

// Points the process at `root`: the Windows paths translate under it and the
// drive map of its KadDia.ini applies. Creates nothing. Returns a warning for the
// user when KadDia.ini exists but cannot be read (the defaults apply).
QString prepararRaiz(const QString &root);
// Creates the program folder of the root prepared (the first start and
// "iniciar" do; nothing else creates folders under a root).
void criarPastaDoPrograma();

bool pastaDeDadosExiste();
// A new root's data folder: user tables empty, reference tables filled.
void criarPastaDeDados();
// The start-up upgrade of the data folder's tables (after finishing or undoing a
// restore that was cut short); reports nothing.
void atualizarEsquema();

} // namespace diads::shell
