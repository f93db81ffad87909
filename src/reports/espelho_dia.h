#pragma once

#include "reports/resumo_operacoes.h"

namespace diads::reports {

class Canvas;

// Page 2 of the DIA-ICMS mirror, on the current page: the operations by CFOP,
// one row per row of the layout with the declaration's values of that line, each
// group followed by its "SubTotal" and each side by its "Total", the group
// captions beside their groups. `titulo` is the page's title at (21, 9).
void drawPaginaCfop(Canvas &canvas, const QString &titulo, const ResumoOperacoes &resumo);

} // namespace diads::reports
