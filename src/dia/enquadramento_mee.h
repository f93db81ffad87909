#pragma once

#include "core/referencia.h"
#include "core/tipo_documento.h"

#include <QString>

namespace diads::store {
class Database;
}

namespace diads::dia {

// Results of EnquadramentoMEE other than a year.
inline constexpr int kEnquadrado = 1;          // within the limit, or nothing to check
inline constexpr int kExcedeuAnoAnterior = -1; // a complete year exceeded its limit
inline constexpr int kExcedeuAnoCorrente = -2; // the current year so far exceeded the year's limit

// EnquadramentoMEE for the DS or DS Indústria (kind `tipo`) of the taxpayer and
// month `ref`: stores the monthly totals the DS declarations give (ReceitaBrutaDS
// with three "Outros" lines) into SAIDAS.DB, then compares the outputs of the
// months before the reference, in its year or, for January, the previous year
// (and the whole previous year when that is still within the limit), with the
// yearly limits, prorated from the start date of activity. Returns kEnquadrado,
// kExcedeuAnoAnterior, kExcedeuAnoCorrente, or the year of a month that has no
// total in SAIDAS.DB. The stores are one transaction.
int EnquadramentoMEE(store::Database &db, const QString &inscricao, const MesReferencia &ref, DiaTipo tipo);

} // namespace diads::dia
