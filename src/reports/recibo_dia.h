#pragma once

#include "reports/contexto_internet.h"
#include "reports/control_document.h"
#include "reports/resumo_operacoes.h"

namespace diads::reports {

class Canvas;

// What the DIA-ICMS page is printed as: the delivery receipt (version, control
// code, footer boxes) or page 1 of the mirror (its own title, row 12's longer
// label, none of those).
enum class FolhaDia
{
    Recibo,
    Espelho
};

// DIATIPO of a KADDIA.DB record; an empty one (or a code never written) is a DIA-ICMS.
DiaTipo diaTipoDe(const store::Record &declaracao);

// The title at (21, 9) by DIATIPO: "Recibo do DIA-ICMS - ...", "Espelho de DS - ...".
QString tituloDia(FolhaDia folha, DiaTipo tipo);

// The DIA-ICMS, DS or DS Indústria page of `documento` (its KADDIA.DB record,
// KADDIA2.DB lines and taxpayer; a missing taxpayer prints those fields empty) on
// the current page of a job already begun. `resumo` is its lines placed on the
// layout of its reference (resumirOperacoes). `codigo` is printed on the receipt.
void drawPaginaDia(Canvas &canvas, FolhaDia folha, const ControlDocument &documento,
                   const ResumoOperacoes &resumo, const QString &codigo, const ContextoInternet &internet);

} // namespace diads::reports
