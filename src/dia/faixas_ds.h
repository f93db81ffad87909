#pragma once

#include <QList>

#include <optional>

namespace diads::store {
class Database;
}

namespace diads::dia {

// A band of DEDVLRRC.DB: monthly revenue in VRTE from `inicio` to `fim`
// (inclusive) and, for it, the gross collection, the maximum deductions and the
// minimum collection, all in VRTE.
struct FaixaRecolhimento
{
    double inicio = 0;        // VLRECMENIN
    double fim = 0;           // VLRECMENFI
    double bruto = 0;         // VLRBRUUFIR
    double deducaoMaxima = 0; // VLDEDMAX
    double minimo = 0;        // VLRECMIN
};

// A band of DEDEMPRE.DB: monthly revenue in VRTE, the most employees deductible
// and the deduction per employee in VRTE.
struct FaixaEmpregados
{
    double inicio = 0;            // VLRECMENIN
    double fim = 0;               // VLRECMENFI
    double quantidade = 0;        // QTEMPREG
    double valorPorEmpregado = 0; // VLEMPREG
};

// The sums of the bands a revenue walks through.
struct SomaFaixas
{
    double bruto = 0;
    double minimo = 0;
    double deducaoMaxima = 0;
};

// The two band tables of the DS-MEE/EPPE, in VLRECMENIN order, read once per
// opening (or per verification batch): "first" and "last" are the lowest and
// highest band.
struct FaixasDs
{
    QList<FaixaRecolhimento> recolhimento;
    QList<FaixaEmpregados> empregados;

    static FaixasDs ler(store::Database &db);

    // The walk of a monthly revenue `r` (VRTE) through DEDVLRRC.DB: n whole last
    // bands, then the first band containing the remainder; a remainder no band
    // contains counts one more last band and is searched again. Nothing when the
    // walk fails: the remainder becomes negative, or the table is empty or its
    // last band ends at zero (the walk could not advance).
    std::optional<SomaFaixas> somar(double r) const;
    // The employees' band of `r`: the first containing it, else the last; nothing for an empty table.
    const FaixaEmpregados *faixaEmpregados(double r) const;
};

} // namespace diads::dia
