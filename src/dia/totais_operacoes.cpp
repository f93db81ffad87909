/*
 * Sums a side's lines by origin into the column totals of the "Totais" page, and supplies that
 * page's fixed header and row labels.
 */
#include "dia/totais_operacoes.h"

namespace diads::dia {

namespace {

void somar(SomaColunas &soma, const LinhaDia &linha)
{
    // Index c of SomaColunas follows the order of kColunasLinha.
    for (std::size_t c = 0; c < kColunasLinha.size(); ++c)
        soma[c] += linha.valor(kColunasLinha[c]).value();
}

} // namespace

TotaisLado totalizarLado(const QList<LinhaDia> &linhas, const GruposLado &grupos)
{
    TotaisLado t;
    const int fimEstado = grupos.estado;
    const int fimFora = fimEstado + grupos.fora;
    const int fimExterior = fimFora + grupos.exterior;
    for (int i = 0; i < linhas.size() && i < fimExterior; ++i) {
        SomaColunas &grupo = i < fimEstado ? t.estado : i < fimFora ? t.fora : t.exterior;
        somar(grupo, linhas.at(i));
    }
    for (std::size_t c = 0; c < kColunasLinha.size(); ++c)
        t.total[c] = t.estado[c] + t.fora[c] + t.exterior[c];
    return t;
}

QStringList cabecalhoTotais(Lado lado)
{
    return {lado == Lado::Entradas ? QStringLiteral("Entradas") : QStringLiteral("Saídas"),
            QStringLiteral("Contábil"),
            QStringLiteral("Base"),
            QStringLiteral("Imposto"),
            QStringLiteral("Isentos"),
            QStringLiteral("Outros")};
}

QStringList rotulosTotais(Lado lado)
{
    if (lado == Lado::Entradas)
        return {QStringLiteral("do Estado"), QStringLiteral("de Fora do Estado"),
                QStringLiteral("do Exterior"), QStringLiteral("Total")};
    return {QStringLiteral("para o Estado"), QStringLiteral("para fora do Estado"),
            QStringLiteral("para o Exterior"), QStringLiteral("Total")};
}

} // namespace diads::dia
