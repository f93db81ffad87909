#pragma once

#include "core/money.h"

#include <QString>

namespace diads::dia {

// Value validation of the money fields of the declaration and of its lines
// (every one but the value of line 47), in this order: not negative, at most two
// decimals in the value's plain text form (four for the amounts in VRTE), below
// 1 000 000 000. Refusals throw UserError {application title, message}.
void validarValor(double valor, int casasMaximas = 2);

// A typed money text as the field will hold it: blank is empty; anything that is
// not a number is refused with "O valor digitado não pode exceder 999999999,99!".
// With `validar` the value also passes validarValor with `casasMaximas`.
Money lerValorDigitado(const QString &texto, bool validar = true, int casasMaximas = 2);

} // namespace diads::dia
