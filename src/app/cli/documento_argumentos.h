#pragma once

#include "app/cli/cli_context.h"
#include "documents/documento_ref.h"

namespace diads::cli {

// A month typed on the command line as M/AA, MM/AA, M/AAAA or MM/AAAA, laid out
// as it would stand in the windows' mask ("5/04" is "5 /04  ") so that their
// typing rules read it. Throws UsageError for any other text ("01-2004",
// "01/2004x", "01/2004/2005").
QString mesNaMascara(const QString &texto);

// Takes a document named as `IE MM/AAAA [--tipo dia|ds|cafe]` (without --tipo
// when `aceitaTipo` is false: a DIA-ICMS/DS) and checks that nothing else was
// given; throws UsageError when a part cannot be read.
DocumentoRef lerDocumento(CliContext &c, bool aceitaTipo = true);

} // namespace diads::cli
