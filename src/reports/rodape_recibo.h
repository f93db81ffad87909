#pragma once

#include "reports/canvas.h"
#include "reports/contexto_internet.h"

namespace diads::reports {

// The two footer boxes of the portrait receipts: the taxpayer's declaration with
// its place, date and signature lines on the left, the tax office's stamp box on
// the right. `topo` is the boxes' top row (157 on the DIA-ICMS receipt, 161 on the
// DS-MEE/EPPE's), `linhasDeclaracao` the row of the declaration's first line.
void drawRodapeRecibo(Canvas &canvas, int topo, int linhasDeclaracao, const ContextoInternet &internet);

// The reception block of the stamp box of a receipt re-issued from the Internet,
// its five lines from row `y` three rows apart (x as on every receipt).
void drawRecepcaoInternet(Canvas &canvas, int y, const ContextoInternet &internet);

// A signature line from x1 to x2 at row y with its caption just under it (3 pixels down).
void drawLinhaAssinatura(Canvas &canvas, int x1, int x2, int y, const QString &legenda);

// "em 10/05/2004 às  14:30:00 h": " às " goes in before the 11th character.
QString textoRecepcao(const QString &dataHora);

} // namespace diads::reports
