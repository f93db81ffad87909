/*
 * Computes the micro-enterprise ICMS estimate: the month's exit revenue is converted to VRTE, and
 * a band chosen by activity code, date and revenue gives a rate or a fixed amount.
 * TabelaEstimativa::ler loads every band in ID order so that buscar can run many times on one
 * read. The first EstimativaMEE reads the VRTE, the revenue and the bands itself, then hands them
 * to the second. ArredondarValor rounds to two decimals at each intermediate step, not only at the
 * end.
 */
#include "dia/estimativa_mee.h"

#include "core/money.h"
#include "dia/layout_linhas.h"
#include "dia/vrte_mes.h"
#include "store/database.h"

namespace diads::dia {

namespace {

const QString kFormato = QString::fromLatin1(kFormatoMoeda);

double positivo(const QVariant &v)
{
    // Null and negative values both become 0, which aplicarFaixa treats as not applied.
    return v.isNull() ? 0.0 : std::max(0.0, v.toDouble());
}

} // namespace

int codigoAtividadeEstimativa(const MesReferencia &ref, DiaTipo tipo)
{
    const QString aaaamm = ref.toAAAAMM();
    // AAAAMM strings have a fixed width, so comparing them as text orders them as months.
    return tipo == DiaTipo::DsIndustria && aaaamm >= QLatin1String(kInicioDsIndustria) &&
                   aaaamm < QLatin1String(kInicioLinhasQuatroDigitos)
               ? 1
               : 0;
}

double receitaEmVrte(double receitaReais, double vrte)
{
    return ArredondarValor(kFormato, receitaReais / vrte);
}

double aplicarFaixa(const FaixaEstimativa &faixa, double receitaReais, double receitaVrte, double vrte)
{
    // With incidencia 100, receitaVrte 350 and vrte 2, the revenue becomes 250 VRTE, that is 500
    // R$, and a rate of 0.02 gives 10. A fixed valor of 5 gives 5 * 2 = 10, and an adicional of 3
    // adds 6.
    if (faixa.incidencia > 0) {
        receitaVrte = ArredondarValor(kFormato, receitaVrte - faixa.incidencia);
        receitaReais = ArredondarValor(kFormato, receitaVrte * vrte);
    }
    double estimativa = faixa.percentual ? faixa.valor * receitaReais : faixa.valor * vrte;
    if (faixa.adicional > 0)
        estimativa += faixa.adicional * vrte;
    return ArredondarValor(kFormato, estimativa);
}

TabelaEstimativa TabelaEstimativa::ler(store::Database &db)
{
    TabelaEstimativa t;
    const auto opcional = [](const QVariant &v) {
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    };
    for (const store::Row &row :
         db.select(QStringLiteral("select codatv, dtinicial, dtfinal, vlinicial, vlfinal, perc, valor, "
                                  "vladici, vlincid from estimmee "
                                  "order by ID"))) {
        FaixaEstimativa f;
        f.percentual = row.value(5).toBool();
        f.valor = row.value(6).toDouble();
        f.adicional = positivo(row.value(7));
        f.incidencia = positivo(row.value(8));
        // An empty codatv becomes -1, which no code from codigoAtividadeEstimativa (0 or 1)
        // matches.
        t.m_linhas << Linha{row.value(0).isNull() ? -1 : row.value(0).toInt(),
                            row.value(1).toDate(),
                            row.value(2).toDate(),
                            opcional(row.value(3)),
                            opcional(row.value(4)),
                            f};
    }
    return t;
}

std::optional<FaixaEstimativa> TabelaEstimativa::buscar(int codatv, const QDate &dia,
                                                        double receitaVrte) const
{
    // As the query of the system: an empty start never matches, an empty end is open.
    for (const Linha &l : m_linhas) {
        // An empty lower revenue bound never matches either. The first matching row in ID order
        // wins.
        if (l.codatv == codatv && l.inicio.isValid() && l.inicio <= dia && (l.fim.isNull() || l.fim >= dia) &&
            l.de && *l.de <= receitaVrte && (!l.ate || *l.ate >= receitaVrte))
            return l.faixa;
    }
    return std::nullopt;
}

std::optional<FaixaEstimativa> buscarFaixaEstimativa(store::Database &db, int codatv, const QDate &dia,
                                                     double receitaVrte)
{
    return TabelaEstimativa::ler(db).buscar(codatv, dia, receitaVrte);
}

double receitaSaidas(store::Database &db, const QString &inscricao, const MesReferencia &ref)
{
    // The range of exit lines depends on the layout of the reference month. With no lines, the
    // null sum reads as 0.0.
    const FaixaLinhas faixa = faixaEstimativa(layoutDaReferencia(ref));
    return db
        .scalar(QStringLiteral("select sum(vlbase) as TOT from kaddia2 "
                               "where cdinscest = :ins and dtref = :ref and nrlinha between :ilin and :flin"),
                {{QStringLiteral("ins"), inscricao},
                 {QStringLiteral("ref"), ref.toMMAAAA()},
                 {QStringLiteral("ilin"), faixa.de},
                 {QStringLiteral("flin"), faixa.ate}})
        .toDouble();
}

std::optional<double> EstimativaMEE(store::Database &db, const QString &inscricao, const MesReferencia &ref,
                                    DiaTipo tipo)
{
    const std::optional<double> vrte = vrteDoMes(db, ref);
    // Checked here as well, so no revenue query or table read happens without a usable VRTE.
    if (!vrte || *vrte == 0.0)
        return std::nullopt;
    return EstimativaMEE(vrte, receitaSaidas(db, inscricao, ref), TabelaEstimativa::ler(db), ref, tipo);
}

std::optional<double> EstimativaMEE(std::optional<double> vrte, double receitaReais,
                                    const TabelaEstimativa &faixas, const MesReferencia &ref, DiaTipo tipo)
{
    if (!vrte || *vrte == 0.0)
        return std::nullopt;
    const double emVrte = receitaEmVrte(receitaReais, *vrte);
    const auto faixa = faixas.buscar(codigoAtividadeEstimativa(ref, tipo), ref.firstDay(), emVrte);
    // No band yields 0, kept distinct from nullopt, which only means the VRTE was missing.
    if (!faixa)
        return 0.0;
    return aplicarFaixa(*faixa, receitaReais, emVrte, *vrte);
}

bool bonusMeeExcede(double campo10, double campo04)
{
    // With campo 04 at 100 the limit is 12: 12.00 passes, 12.01 exceeds.
    return campo10 > campo04 * 0.12;
}

} // namespace diads::dia
