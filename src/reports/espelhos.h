#pragma once

#include "reports/recibos.h"

namespace diads::reports {

class Canvas;
class TabelasRecibo;

// Prints the mirror of `documento` as its own job: the DIA-ICMS mirror (page 1 as
// the receipt without control code and footer, page 2 the operations by CFOP),
// the DS-MEE/EPPE mirror (one page) or the coffee mirror (as many pages as its
// items need). Returns the job's title.
QString imprimirEspelho(Canvas &canvas, const DocumentoImpresso &documento, TabelasRecibo &tabelas);

} // namespace diads::reports
