#pragma once

#include "app/cli/cli_context.h"
#include "documents/documento_ref.h"

namespace diads::cli {

// Takes a document named as `IE MM/AAAA [--tipo dia|ds|cafe]` from the command's
// arguments; throws UsageError when a part cannot be read.
DocumentoRef lerDocumento(CliContext &c);

} // namespace diads::cli
