/*
 * Prints a verification report to stdout one line at a time: an absent report becomes NotFound,
 * and a report with any error gives Negative.
 */
#include "app/cli/relatorio_cli.h"

namespace diads::cli {

int imprimirRelatorio(CliContext &c, const std::optional<RelatorioPendencias> &relatorio,
                      const QString &naoEncontrada)
{
    if (!relatorio)
        throw NotFound(naoEncontrada);
    for (const QString &linha : relatorio->linhas())
        c.out() << linha << '\n';
    return relatorio->contadorErros() > 0 ? Negative : Ok;
}

} // namespace diads::cli
