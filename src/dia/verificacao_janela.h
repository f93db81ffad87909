#pragma once

#include <QString>
#include <QStringList>

namespace diads {
class Prompter;
}

namespace diads::dia {

class RelatorioPendencias;

// Shows the report (the pending-report window of the Prompter) as the caller's mode asks: interactive (the main window)
// always, without "Cancelar"; otherwise (diskette generation) only when there is
// an error or an observation, with both buttons. False only when the window was
// shown and closed other than with "OK".
bool apresentarPendencias(Prompter &prompter, const QString &inscricao,
                          const RelatorioPendencias &relatorio, bool interativo);

} // namespace diads::dia
