#pragma once

#include "core/referencia.h"
#include "core/tipo_documento.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace diads::store {
class Database;
}

namespace diads::dia {

// The micro-enterprise estimate of a DS or DS Indústria (campo 04): the month's
// revenue (VLBASE of the exit lines) converted into VRTE picks a band of
// estimmee.DB, whose rate or fixed amount gives the ICMS.

// One band of estimmee.DB; empty vladici and vlincid read as 0 (not applied).
struct FaixaEstimativa
{
    bool percentual = false; // perc: `valor` is a rate on the revenue in R$, else an amount in VRTE
    double valor = 0;
    double adicional = 0;  // vladici, in VRTE
    double incidencia = 0; // vlincid, in VRTE, subtracted from the revenue
};

// codatv of the band: 1 (industry) only for DS Indústria from 08/2003 to 12/2003.
int codigoAtividadeEstimativa(const MesReferencia &ref, DiaTipo tipo);

// The revenue in VRTE: ArredondarValor("0.00", receita / vrte). `vrte` must not be zero.
double receitaEmVrte(double receitaReais, double vrte);
// Steps after the band is found: the revenue less the band's incidence, the rate
// or fixed amount, the addition, rounded to two decimals.
double aplicarFaixa(const FaixaEstimativa &faixa, double receitaReais, double receitaVrte, double vrte);

// The bands of estimmee.DB, read whole (a few dozen rows), so that a caller that
// estimates many declarations (the import) reads them once.
class TabelaEstimativa
{
public:
    static TabelaEstimativa ler(store::Database &db);
    // The band of activity `codatv` valid on `dia` that holds `receitaVrte` (the first one, by ID).
    std::optional<FaixaEstimativa> buscar(int codatv, const QDate &dia, double receitaVrte) const;

private:
    struct Linha
    {
        int codatv;
        QDate inicio, fim;             // fim null: still valid
        std::optional<double> de, ate; // ate empty: no upper bound
        FaixaEstimativa faixa;
    };
    QList<Linha> m_linhas; // by ID
};

// The same, reading the table.
std::optional<FaixaEstimativa> buscarFaixaEstimativa(store::Database &db, int codatv, const QDate &dia,
                                                     double receitaVrte);
// Sum of VLBASE of the estimate's exit lines of the declaration (empty as zero).
double receitaSaidas(store::Database &db, const QString &inscricao, const MesReferencia &ref);

// EstimativaMEE in R$, rounded to two decimals; 0 when no band holds the revenue.
// Nothing when the month has no VRTE or a VRTE of zero: the revenue cannot be
// converted, and the caller reports it (the form refuses the change, the
// verification and the import name the month).
std::optional<double> EstimativaMEE(store::Database &db, const QString &inscricao, const MesReferencia &ref,
                                    DiaTipo tipo);
// The same from its pieces: the month's VRTE, the revenue (receitaSaidas) and the bands.
std::optional<double> EstimativaMEE(std::optional<double> vrte, double receitaReais,
                                    const TabelaEstimativa &faixas, const MesReferencia &ref, DiaTipo tipo);

// Bônus MEE: campo 10 may not exceed 12 % of campo 04 (compared unrounded).
bool bonusMeeExcede(double campo10, double campo04);

} // namespace diads::dia
