#pragma once

#include "core/money.h"
#include "core/referencia.h"

#include <QDate>
#include <QString>

#include <optional>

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

// A typed due date of a payment line ("dd/mm/aaaa"): nothing for the blank mask.
// Any text that is not a date, and with `naJanela` a date outside the window of
// `ref` (vencimentoNaJanela), is refused with the same message.
std::optional<QDate> lerVencimentoDigitado(const QString &texto, const MesReferencia &ref, bool naJanela);

} // namespace diads::dia
