#pragma once

#include "core/money.h"

#include <QString>

#include <optional>

namespace diads::dia {

class DeclaracaoDs;
struct FaixasDs;

// How the computation is run: the form rounds campos 15 and 27 to cents and
// counts at most 6 employees from 01/2000 (12 before); the pending verification
// does neither and takes QTEMPREG as typed, limited only by the band.
struct OpcoesCalculoDs
{
    bool arredondar = true;
    bool limitarEmpregados = true;
};
inline constexpr OpcoesCalculoDs kCalculoVerificacao{false, false};

// The calculated fields of a DS-MEE/EPPE (t_DiaSimplCalcFields), never stored.
// Empty amounts of the record count as zero. When the band walk of campo 15
// fails (falhou), campos 15, 27, 29 and total 53 are empty.
struct CalculoDs
{
    double vrte = 0;           // V, the VRTE of the reference month (0 when absent)
    double receitaVrte = 0;    // R = campo 02 / V (0 when V is 0)
    Money total07;             // VLTOTAL07 = 02 + 03 + 04 + 05 + 06
    Money entradas08;          // VLENTDED20 = 17 / 0.20
    Money entradas09;          // VLENTDED12 = (18 + 19 + 20) / 0.12
    Money total13;             // VLTOTAL13 = 08 + 09 + 10 + 11 + 12
    Money recolhimentoBruto15; // VLRECBRU
    Money deducaoEmpregados16; // VLDEDEMPR
    Money subtotal24;          // VLTOTAL24 = 16 + ... + 23
    Money total26;             // VLTOTAL26 = 24 - 25
    Money icms27;              // VLVALOR27
    Money icmsLiquido29;       // VLICMSLIQ = 27 - 28 when positive, else 0
    Money total53;             // calc_VLVenc53 = 29 + 46 + ... + 52
    bool falhou = false;

    // A calculated field by its name (above); nothing for any other name.
    std::optional<Money> valor(QStringView campo) const;
    // The VRTE column: the amount divided by V; zero when V is zero (an empty amount stays empty).
    Money emVrte(const Money &valor) const;
};

CalculoDs calcularDs(const DeclaracaoDs &declaracao, double vrte, const FaixasDs &faixas,
                     OpcoesCalculoDs opcoes = {});

// True for the names of the calculated fields.
bool campoCalculadoDs(QStringView campo);

} // namespace diads::dia
