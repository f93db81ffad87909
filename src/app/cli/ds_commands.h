#pragma once

#include "app/cli/cli_context.h"
#include "documents/documento_ref.h"

namespace diads::cli {

// "mostrar IE MM/AAAA --tipo ds": the stored DS-MEE/EPPE as its form shows it. It changes nothing.
int mostrarDs(CliContext &c, const DocumentoRef &doc);
// "verificar IE MM/AAAA --tipo ds": the pending verification of one DS-MEE/EPPE
// as diskette generation runs it (corrections posted), printed as the report
// window lists it. Exit 1 when it has errors, 2 when it does not exist.
int verificarDs(CliContext &c, const DocumentoRef &doc);

} // namespace diads::cli
