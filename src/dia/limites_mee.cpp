/*
 * Turns the micro-enterprise yearly limit stored in limitmee into reais using January's VRTE, and
 * prorates a limit for a year in which activity began after January.
 */
#include "dia/limites_mee.h"

#include "core/money.h"
#include "dia/vrte_mes.h"
#include "store/database.h"

namespace diads::dia {

double limiteAnual(std::optional<double> vlLimite, std::optional<double> vlLimNov, int ano, int anoReferencia,
                   double vrteJaneiro)
{
    double limite = vlLimite.value_or(0.0);
    // VLLIMNOV replaces VLLIMITE only when it is filled and the year lies before the reference
    // year.
    if (ano < anoReferencia && vlLimNov)
        limite = *vlLimNov;
    return ArredondarValor(QString::fromLatin1(kFormatoMoeda), limite * vrteJaneiro);
}

double LimiteAnualMEE(store::Database &db, const MesReferencia &ref, int ano, DiaTipo tipo)
{
    // A missing January VRTE counts as 0, which makes the limit 0.
    const double vrteJaneiro = vrteDoMes(db, MesReferencia(ano, 1)).value_or(0.0);
    const QDate dia(ano, 1, 1);
    // Selects the rows in force on 1 January of the year: dtinicial on or before that day, and
    // dtfinal null or on or after it. Only the first row is used.
    const QList<store::Row> rows = db.select(
        QStringLiteral("select VLLIMITE, VLLIMNOV from limitmee where codatv = :atv "
                       "and ((dtinicial <= :datai) and ((dtfinal >= :dataf) or (dtfinal is null)))"),
        {{QStringLiteral("atv"), tipo == DiaTipo::DsIndustria ? 1 : 0},
         {QStringLiteral("datai"), dia},
         {QStringLiteral("dataf"), dia}});
    if (rows.isEmpty())
        return 0.0;
    // SQL NULL becomes nullopt, so limiteAnual can tell an empty VLLIMNOV from a zero one.
    const auto lido = [](const QVariant &v) {
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    };
    return limiteAnual(lido(rows.first().value(0)), lido(rows.first().value(1)), ano, ref.year(),
                       vrteJaneiro);
}

double LimiteProporcional(const QDate &inicio, double limite)
{
    if (inicio.month() == 1)
        return limite;
    const int diasDoMes = inicio.daysInMonth();
    // For 16/10 with 120 000,00: 31 - 16 + 1 = 16 days, and 12 - 10 = 2 later months, so 16 × 10
    // 000 / 31 = 5 161,2903 plus 20 000 gives 25 161,2903.
    const int diasRestantes = diasDoMes - inicio.day() + 1;
    const int mesesSeguintes = 12 - inicio.month();
    const double proporcional =
        diasRestantes * (limite / 12.0 / diasDoMes) + (limite / 12.0) * mesesSeguintes;
    return ArredondarValor(QString::fromLatin1(kFormatoVrte), proporcional);
}

} // namespace diads::dia
