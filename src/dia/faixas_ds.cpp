/*
 * Loads the two DS-MEE/EPPE band tables and answers lookups against them. ler fills both lists in
 * ascending VLRECMENIN order, and somar and faixaEmpregados depend on that order when they speak
 * of the first and last band. Both lookups only read the lists, so one FaixasDs that has been read
 * once can answer any number of calls.
 */
#include "dia/faixas_ds.h"

#include "store/database.h"

#include <cmath>

namespace diads::dia {

FaixasDs FaixasDs::ler(store::Database &db)
{
    FaixasDs f;
    for (const store::Row &r : db.select(
             QStringLiteral("select vlrecmenin, vlrecmenfi, vlrbruufir, vldedmax, vlrecmin from dedvlrrc "
                            "order by vlrecmenin"))) {
        f.recolhimento << FaixaRecolhimento{r.value(0).toDouble(), r.value(1).toDouble(),
                                            r.value(2).toDouble(), r.value(3).toDouble(),
                                            r.value(4).toDouble()};
    }
    for (const store::Row &r : db.select(QStringLiteral(
             "select vlrecmenin, vlrecmenfi, qtempreg, vlempreg from dedempre order by vlrecmenin"))) {
        f.empregados << FaixaEmpregados{r.value(0).toDouble(), r.value(1).toDouble(), r.value(2).toDouble(),
                                        r.value(3).toDouble()};
    }
    return f;
}

std::optional<SomaFaixas> FaixasDs::somar(double r) const
{
    // The walk is refused in three cases: the table is empty, the last band ends at zero or below
    // (or is NaN, since the test is written as !(fim > 0)), or the revenue is infinite or NaN. In
    // each case the division below or the loop would have no meaning.
    if (recolhimento.isEmpty() || !(recolhimento.last().fim > 0) || !std::isfinite(r))
        return std::nullopt;
    const FaixaRecolhimento &ultima = recolhimento.last();
    // If the last band ends at 100 and r = 250, then n = 2 whole last bands are counted and x = 50
    // remains to be placed. If r = -30, then n = -0, x stays -30, and the loop rejects it.
    const double n = std::trunc(r / ultima.fim);
    SomaFaixas soma{n * ultima.bruto, n * ultima.minimo, n * ultima.deducaoMaxima};
    double x = r - n * ultima.fim;
    for (;;) {
        if (x < 0)
            return std::nullopt;
        for (const FaixaRecolhimento &f : recolhimento) {
            if (f.inicio <= x && x <= f.fim) {
                soma.bruto += f.bruto;
                soma.minimo += f.minimo;
                soma.deducaoMaxima += f.deducaoMaxima;
                return soma;
            }
        }
        // No band holds x, either because x falls in a gap between bands or just outside them. One
        // more last band is counted and its end is subtracted before the search starts again.
        soma.bruto += ultima.bruto;
        soma.minimo += ultima.minimo;
        soma.deducaoMaxima += ultima.deducaoMaxima;
        const double resto = x - ultima.fim;
        if (!(resto < x)) // too large to advance: the walk would never end
            return std::nullopt;
        x = resto;
    }
}

const FaixaEmpregados *FaixasDs::faixaEmpregados(double r) const
{
    // Bounds are inclusive and the first match wins, so a value on a shared bound goes to the
    // lower band.
    for (const FaixaEmpregados &f : empregados) {
        if (f.inicio <= r && r <= f.fim)
            return &f;
    }
    // A revenue that no band contains, whether above every band or in a gap, gets the highest
    // band.
    return empregados.isEmpty() ? nullptr : &empregados.last();
}

} // namespace diads::dia
