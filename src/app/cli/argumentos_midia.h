#pragma once

#include "app/cli/cli_context.h"
#include "reports/impressao_relatorio.h"

#include <QString>

namespace diads::reports {
class PdfCanvas;
}

namespace diads::cli {

// The medium's folder: --unidade A|B (or any mapped drive) or --pasta DIR.
// UsageError for neither or both, NotFound when no disk is there.
QString pastaDaMidia(CliContext &c);

// The file of --pdf; UsageError without it.
QString exigirPdf(CliContext &c);
// Ends the PDF and checks that it was written.
void terminarPdf(reports::PdfCanvas &canvas, const QString &pdf);
// Printing into the PDF file `pdf`, created only when a report is drawn.
reports::Impressao impressaoPdf(const QString &pdf);

} // namespace diads::cli
