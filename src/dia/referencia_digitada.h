#pragma once

#include "core/referencia.h"

#include <QString>

namespace diads::store {
class Database;
}

namespace diads::dia {

// The first steps of the reference rule of both declaration forms (me_Ref of
// F_Dia, me_RefSimpl of F_Ds), each refusal a UserError.

// Normalises `digitada` into `texto` (kept also when refused), then checks that
// the month is accepted (a date, before the cut-off) and valid; a month below
// "01", above "12" or a year before 1990 also counts in `erroReferencia`.
MesReferencia referenciaDigitada(const QString &digitada, QString &texto, int &erroReferencia);

// The VRTE of `ref`; when missing, counts in `erroReferencia` and refuses with
// "VRTE não registrada para o mês solicitado. ...".
double vrteExigida(store::Database &db, const MesReferencia &ref, int &erroReferencia);

} // namespace diads::dia
