#pragma once

#include "core/referencia.h"
#include "dia/layout_linhas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace diads::store {
class Database;
}

namespace diads::dia {

// One row of the line layout (DEFSCFOP.DB, tpcfop '1').
struct DefinicaoLinha
{
    int id = 0;          // idkaddia2: the line number
    QString anterior;    // idkaddia2_ant: the number the group had in the previous layout, or empty
    QString cfop;        // cdcfop_a, "5.900"; its first character gives side and origin
    int cfopInteiro = 0; // cdcfop_i: the help topic of the line
    QString descricao;   // dscfop: the caption of the line

    QString numero() const { return QString::number(id); }
    // The group of other operations of its origin ("9" as third character).
    bool outrasOperacoes() const { return cfop.size() > 2 && cfop.at(2) == QLatin1Char('9'); }
};

// How many lines of a side belong to each origin, in line order.
struct GruposLado
{
    int estado = 0;
    int fora = 0;
    int exterior = 0;
    int total() const { return estado + fora + exterior; }
};

// The layout rows valid for one reference (dtinicial <= first day of the month
// and dtfinal on or after it or empty), with the counts and "Outros" lines that
// the grids and totals use.
// A layout row with the period it is valid in, for readers that hold every
// period at once (the import).
struct PeriodoDefinicao
{
    QDate inicio;
    QDate fim; // null: still valid
    DefinicaoLinha linha;
    bool valeEm(const QDate &dia) const { return inicio <= dia && (fim.isNull() || fim >= dia); }
};

class ModeloLinhas
{
public:
    ModeloLinhas() = default;
    // Rows in the order the renumbering searches them.
    explicit ModeloLinhas(QList<DefinicaoLinha> linhas);
    static ModeloLinhas ler(store::Database &db, const MesReferencia &ref);
    // Every row of every period, in the order ler() gives them.
    static QList<PeriodoDefinicao> lerPeriodos(store::Database &db);

    const QList<DefinicaoLinha> &linhas() const { return m_linhas; }
    bool vazio() const { return m_linhas.isEmpty(); }
    // The rows of a side (entries: origins 1, 2, 3; exits: 5, 6, 7) in line order.
    QList<DefinicaoLinha> lado(Lado lado) const;
    GruposLado grupos(Lado lado) const;
    // The line of the group of other operations of each exit origin (state,
    // other states, abroad), the last such row of the origin; empty when none.
    QStringList linhasOutros() const;
    std::optional<DefinicaoLinha> linha(const QString &numero) const;

private:
    QList<DefinicaoLinha> m_linhas;
};

} // namespace diads::dia
