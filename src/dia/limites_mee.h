#pragma once

#include "core/referencia.h"
#include "core/tipo_documento.h"

#include <QDate>

#include <optional>

namespace diads::store {
class Database;
}

namespace diads::dia {

// Yearly limits of outputs for keeping the micro-enterprise status (limitmee.db).

// The limit in R$ from the row's values: VLLIMNOV (when filled) for a year before
// the reference's year, else VLLIMITE, times the VRTE of January of that year,
// rounded to two decimals. An empty limit counts as zero.
double limiteAnual(std::optional<double> vlLimite, std::optional<double> vlLimNov, int ano, int anoReferencia,
                   double vrteJaneiro);

// LimiteAnualMEE: the limit in R$ for year `ano`, judged from reference `ref`,
// for kind DS (codatv 0) or DS Indústria (codatv 1). A year without a VRTE for
// January or without a limit row gives 0 (any positive total then exceeds it).
double LimiteAnualMEE(store::Database &db, const MesReferencia &ref, int ano, DiaTipo tipo);

// LimiteProporcional: the part of the yearly limit `limite` that falls to the
// year in which activity started on `inicio`: the whole limit for a January start,
// else the days from `inicio` to the end of its month at limit/12/days-in-month
// each, plus limit/12 for each later month of the year, rounded to four decimals.
// 16/10 with 120 000,00 gives 25 161,2903.
double LimiteProporcional(const QDate &inicio, double limite);

} // namespace diads::dia
