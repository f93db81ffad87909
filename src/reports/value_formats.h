#pragma once

#include "core/forma_apresentacao.h"

#include <QDate>
#include <QString>

#include <optional>

namespace diads::reports {

// The value formats every report shares, with the Brazilian separators ("." for
// thousands, "," for decimals) whatever the machine's locale.

// Empty for 0; otherwise "R$ 1.234,56" ("-R$ 1.234,56" below zero), at most 11
// significant digits.
QString formatMoney(double value);
// Empty for 0; with `decimals` 2 the money format with at most `precision`
// significant digits; otherwise a plain number with thousands separators,
// `decimals` decimals and at most `precision` significant digits.
QString formatNumber(double value, int precision, int decimals);
// A whole number with thousands separators ("1.500"); 0 is "0".
QString formatQuantity(double value);
// "dd/mm/yyyy"; empty for a null date.
QString formatDate(const QDate &date);
// MM/AAAA from a reference in either stored form (MM/AAAA or AAAAMM).
QString formatReference(const QString &stored);
// What follows the label "Forma de Apresentação": ": Original no prazo",
// ": Retificadora no prazo", ": Original fora do prazo", ": Retificadora fora do
// prazo"; empty for an unknown form.
QString presentationFormText(std::optional<FormaApresentacao> forma);

} // namespace diads::reports
