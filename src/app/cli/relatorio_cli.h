#pragma once

#include "app/cli/cli_context.h"
#include "documents/relatorio_pendencias.h"

#include <optional>

namespace diads::cli {

// A verification's report printed as the report window lists it: exit 1 when it
// has errors, 0 otherwise; NotFound with `naoEncontrada` when there is no report
// (the declaration does not exist).
int imprimirRelatorio(CliContext &c, const std::optional<RelatorioPendencias> &relatorio,
                      const QString &naoEncontrada);

} // namespace diads::cli
