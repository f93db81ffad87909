#pragma once

#include "dia/modelo_linhas.h"
#include "store/record.h"

#include <QList>
#include <QString>

#include <array>

namespace diads::reports {

// The five values of a summary line: VLCONTABIL, VLBASE, VLIMPOSTO, VLISENTOS,
// VLOUTROS (empty counts 0).
using ValoresLinha = std::array<double, 5>;

// One row of the line layout with the declaration's values of that line.
struct LinhaResumo
{
    QString cfop;           // cdcfop_a of the layout row
    ValoresLinha valores{}; // 0 when the declaration lacks the line
};

// A group of the summary: the rows of one origin of one side, in line order.
struct GrupoResumo
{
    QList<LinhaResumo> linhas;
    ValoresLinha soma{};
};

// Entries of the state, of other states, from abroad; exits to the state, to
// other states, abroad.
inline constexpr int kGruposResumo = 6;
using ResumoOperacoes = std::array<GrupoResumo, kGruposResumo>;

// The KADDIA2.DB rows of a declaration placed on the layout of its reference: a
// row belongs to the group of its layout row's CFOP (first digit 1, 2, 3, 5, 6,
// 7), found by its line number, so the groups follow the layout delivered for the
// month and a missing line leaves its row empty instead of shifting the others.
// Rows the layout does not know count nowhere.
ResumoOperacoes resumirOperacoes(const dia::ModeloLinhas &modelo, const QList<store::Record> &linhas);

// The sum of the groups of one side (0..2 entries, 3..5 exits).
ValoresLinha somaLado(const ResumoOperacoes &resumo, bool saidas);

} // namespace diads::reports
