#pragma once

#include "app/cli/cli_context.h"
#include "documents/documento_ref.h"

namespace diads::cli {

// "mostrar IE MM/AAAA --tipo cafe": the stored coffee declaration as its form
// shows it (stocks, items, summary). It changes nothing.
int mostrarCafe(CliContext &c, const DocumentoRef &doc);
// "verificar IE MM/AAAA --tipo cafe": the pending verification of one coffee
// declaration, printed as the report window lists it. Exit 1 when it has
// errors, 2 when it does not exist.
int verificarCafe(CliContext &c, const DocumentoRef &doc);

} // namespace diads::cli
