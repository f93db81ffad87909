#pragma once

#include <QString>

namespace diads {

// The month column ("Data") of the VRTE and accumulated-outputs grids: stored as
// AAAAMM, shown and typed as MM/AAAA (mask "!99/9999;1;_").
inline constexpr const char *kMascaraMesTabela = "!99/9999;1;_";

// A typed month (MM/AAAA as the mask gives it; blanks and "_" are unfilled
// positions) as the AAAAMM to store: blanks removed from the month and year
// parts, a one-character month padded with "0", a two-character year completed
// by the 31/12/1999 rule. Throws UserError {"DIA/DS/CAFÉ", "Referência Invalida!
// Pressione <ESC> ou digite uma referencia valida."} when the month is not 01..12
// or the year is below 1990; the cell keeps its value.
QString digitarMesTabela(const QString &digitado);

// The stored AAAAMM shown as MM/AAAA; nothing for an empty month.
QString exibirMesTabela(const QString &aammRef);

} // namespace diads
