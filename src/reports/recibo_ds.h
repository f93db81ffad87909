#pragma once

#include "dia/faixas_ds.h"
#include "reports/contexto_internet.h"
#include "reports/control_document.h"

#include <optional>

namespace diads::reports {

class Canvas;

enum class FolhaDs
{
    Recibo,
    Espelho
};

// The computed items of box C as the DS-MEE/EPPE receipt prints them: the form's
// rules without rounding items 15 and 27 and with the employees limited only by
// the band. Without a VRTE for the month (none, or zero) the items that need it
// (15, the deduction of 16, 27 and 29) stay empty.
struct ItensDs
{
    std::optional<double> bruto15, deducao16, icms27, liquido29;
    double total07 = 0, entradas08 = 0, entradas09 = 0, total13 = 0, subtotal24 = 0, total26 = 0;
};
ItensDs calcularItensDs(const store::Record &declaracao, std::optional<double> vrte,
                        const dia::FaixasDs &faixas);

// The DS-MEE/EPPE page of `documento` (its DIASIMPL.DB record and taxpayer; a
// missing taxpayer prints those fields empty) on the current page of a job already
// begun, with `vrte` the VRTE of its month.
void drawPaginaDs(Canvas &canvas, FolhaDs folha, const ControlDocument &documento, std::optional<double> vrte,
                  const dia::FaixasDs &faixas, const QString &codigo, const ContextoInternet &internet);

} // namespace diads::reports
