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
    return v.isNull() ? 0.0 : std::max(0.0, v.toDouble());
}

} // namespace

int codigoAtividadeEstimativa(const MesReferencia &ref, DiaTipo tipo)
{
    const QString aaaamm = ref.toAAAAMM();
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
    if (faixa.incidencia > 0) {
        receitaVrte = ArredondarValor(kFormato, receitaVrte - faixa.incidencia);
        receitaReais = ArredondarValor(kFormato, receitaVrte * vrte);
    }
    double estimativa = faixa.percentual ? faixa.valor * receitaReais : faixa.valor * vrte;
    if (faixa.adicional > 0)
        estimativa += faixa.adicional * vrte;
    return ArredondarValor(kFormato, estimativa);
}

std::optional<FaixaEstimativa> buscarFaixaEstimativa(store::Database &db, int codatv, const QDate &dia,
                                                     double receitaVrte)
{
    const QList<store::Row> rows = db.select(
        QStringLiteral(
            "select perc, valor, vladici, vlincid from estimmee where codatv = :atv "
            "and ((dtinicial <= :datai) and ((dtfinal >= :dataf) or (dtfinal is null))) "
            "and ((vlinicial <= :basei) and ((vlfinal >= :basef) or (vlfinal is null))) order by ID"),
        {{QStringLiteral("atv"), codatv},
         {QStringLiteral("datai"), dia},
         {QStringLiteral("dataf"), dia},
         {QStringLiteral("basei"), receitaVrte},
         {QStringLiteral("basef"), receitaVrte}});
    if (rows.isEmpty())
        return std::nullopt;
    const store::Row &row = rows.first();
    FaixaEstimativa f;
    f.percentual = row.value(0).toBool();
    f.valor = row.value(1).toDouble();
    f.adicional = positivo(row.value(2));
    f.incidencia = positivo(row.value(3));
    return f;
}

double receitaSaidas(store::Database &db, const QString &inscricao, const MesReferencia &ref)
{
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
    if (!vrte || *vrte == 0.0)
        return std::nullopt;
    const double receita = receitaSaidas(db, inscricao, ref);
    const double emVrte = receitaEmVrte(receita, *vrte);
    const auto faixa =
        buscarFaixaEstimativa(db, codigoAtividadeEstimativa(ref, tipo), ref.firstDay(), emVrte);
    if (!faixa)
        return 0.0;
    return aplicarFaixa(*faixa, receita, emVrte, *vrte);
}

bool bonusMeeExcede(double campo10, double campo04)
{
    return campo10 > campo04 * 0.12;
}

} // namespace diads::dia
