#pragma once

#include "core/money.h"

#include <QString>

#include <optional>

namespace diads::dia {

class DeclaracaoDia;

// The calculated fields of a declaration (T_DIACalcFields): sums with empty
// fields counting as zero, not rounded and never stored. Every reader (form,
// verification, mirrors, receipts, dia-ds-cli) takes them from calcularTotais.
struct TotaisDia
{
    double vlTotDeb = 0;   // campo 05 = 01 + 02 + 03 + 04
    double vlSubTot11 = 0; // campo 11 = 06 + 07 + 08 + 09 + 10
    double vlTotCred = 0;  // campo 13 = 11 + 12
    double vlTot24 = 0;    // campo 24 = 16 + ... + 23
    double vlTotIcms = 0;  // campo 48 = 40 + ... + 47

    // The value of a calculated field by its name (VLTOTDEB, VLSUBTOT11,
    // VLTOTCRED, VLTOT24, VLTOTICMS); nothing for any other name.
    std::optional<double> valor(QStringView campo) const;
};

TotaisDia calcularTotais(const DeclaracaoDia &declaracao);

// True for the names of the calculated fields.
bool campoCalculado(QStringView campo);

} // namespace diads::dia
