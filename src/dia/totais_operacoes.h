#pragma once

#include "dia/linha_dia.h"
#include "dia/modelo_linhas.h"

#include <QStringList>

#include <array>

namespace diads::dia {

// The five column sums of a group of lines (empty values count as zero), in
// the order of kColunasLinha.
using SomaColunas = std::array<double, 5>;

// One table of the "Totais" page: the lines of a side summed by origin, taking
// the first (state count) lines, then the next (other-state count), then the
// next (abroad count); "Total" is the sum of the three rows.
struct TotaisLado
{
    SomaColunas estado{};
    SomaColunas fora{};
    SomaColunas exterior{};
    SomaColunas total{};
};

// `linhas` in line order, as the grid of the side holds them.
TotaisLado totalizarLado(const QList<LinhaDia> &linhas, const GruposLado &grupos);

// Header row of sg_Entradas / sg_Saidas: "Entradas" (or "Saídas"), "Contábil",
// "Base", "Imposto", "Isentos", "Outros".
QStringList cabecalhoTotais(Lado lado);
// First column: "do Estado", "de Fora do Estado", "do Exterior", "Total" for
// entries; "para o Estado", "para fora do Estado", "para o Exterior", "Total" for exits.
QStringList rotulosTotais(Lado lado);

} // namespace diads::dia
