#pragma once

#include <QStringList>

namespace diads::gui {

// The program entry of dia-ds: refuses a second instance, shows the splash,
// creates the data folder of a new root, runs the start-up upgrade, creates the
// main window with its configuration and menu actions, and runs the event loop.
//
// Options: --raiz DIR (the root; default $DIADS_ROOT or $XDG_DATA_HOME/dia-ds),
// --sair-ao-mostrar (ends as soon as the main window is shown; for timing),
// --help and --version (answered on stdout without starting the program). An
// unknown option is refused on stderr with status 2.
int executarPrograma(int argc, char **argv);

} // namespace diads::gui
