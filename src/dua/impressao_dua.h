#pragma once

#include "dua/dua.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace diads::reports {
class Canvas;
}

namespace diads::dua {

// A box of the printed form with its value as printed (box 07, the taxpayer's
// stamp, has none).
struct CaixaImpressa
{
    int numero = 0;
    QString titulo; // without its number: "NOME OU RAZÃO SOCIAL"
    QString valor;
};

// The 21 boxes in number order, values as both copies print them.
QList<CaixaImpressa> caixasImpressas(const Dua &dua);

// The second copy is printed this many rows below the first.
inline constexpr int kDistanciaCopias = 80;
// Box 06: memo lines in size 6 from x 2, row 30 + 2 per printed line, at most
// 15 printed lines, none wider than 65 horizontal units.
inline constexpr int kInformacoesPrimeiraLinha = 30;
inline constexpr int kInformacoesPasso = 2;
inline constexpr int kInformacoesMaxLinhas = 15;
inline constexpr int kInformacoesLargura = 65;

// The printed lines of the complementary information: each line of the memo
// wrapped at blanks (or inside a word too long for a line) so that no printed
// line is wider than `larguraMaxima` by `largura`; a wrapped line pushes the
// following ones down; at most kInformacoesMaxLinhas lines.
QStringList linhasInformacoes(const QString &memo, int larguraMaxima,
                              const std::function<int(const QString &)> &largura);

// Both copies on the current page of a job already begun.
void desenharDua(reports::Canvas &canvas, const Dua &dua);
// One job "DUA - Documento Único de Arrecadação", portrait, with both copies.
void imprimirDua(reports::Canvas &canvas, const Dua &dua);

} // namespace diads::dua
