#pragma once

#include "core/referencia.h"

#include <QString>
#include <QStringList>

// The three line layouts of quadro F and what the rules know of each: the text
// ranges of the entry and exit lines, the "Outros" and "Vendas" lines of the
// three origins (state, other states, abroad) and the lines summed by the
// micro-enterprise estimate. Line numbers are compared as text.

namespace diads::dia {

enum class Layout
{
    Ate2002 = 1,  // up to 12/2002, two-digit lines
    Ano2003 = 2,  // 01/2003 to 12/2003
    Desde2004 = 3 // from 01/2004, four-digit lines
};

Layout layoutDaReferencia(const MesReferencia &ref);

enum class Lado
{
    Entradas,
    Saidas
};

// Inclusive text range of line numbers.
struct FaixaLinhas
{
    QString de;
    QString ate;
    bool contem(const QString &numero) const { return numero >= de && numero <= ate; }
};

// The lines of the grid of a side: 00-39 / 40-69, 13-48 / 49-84, 1100-3900 / 5100-7900.
FaixaLinhas faixaLado(Layout layout, Lado lado);
// The exit lines whose VLBASE the estimate sums: 41-66, 49-80, 5100-7900.
FaixaLinhas faixaEstimativa(Layout layout);
// The "Outros" lines (5.90/6.90/7.90 or 5.900/6.900/7.900): 48, 58, 66 / 60, 71, 80 / 5900, 6900, 7900.
QStringList linhasOutros(Layout layout);
// The "Vendas" lines: 41, 51, 61 / 49, 61, 73 / 5100, 6100, 7100.
QStringList linhasVendas(Layout layout);

} // namespace diads::dia
