#pragma once

#include "reports/contexto_internet.h"
#include "reports/control_document.h"

namespace diads::reports {

class Canvas;
class TabelasRecibo;

// The coffee receipt of `documento` (its DECCAFE.DB record, MOVCAFE.DB items and
// CERTIFIC.DB rows, and taxpayer; a missing taxpayer prints those fields empty) on
// the current page of a landscape job already begun.
void drawReciboCafe(Canvas &canvas, const ControlDocument &documento, TabelasRecibo &tabelas,
                    const QString &codigo, const ContextoInternet &internet);

// The coffee mirror of `documento`: a landscape job already begun, as many pages
// as its items need.
void drawEspelhoCafe(Canvas &canvas, const ControlDocument &documento, TabelasRecibo &tabelas);

} // namespace diads::reports
