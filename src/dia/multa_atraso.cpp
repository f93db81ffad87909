/*
 * Works out the late-filing fine in VRTE from the reference and the filing date, converts it to
 * reais with the VRTE of the filing month, and lets a late form confirm and replace the program's
 * notion of today.
 */
#include "dia/multa_atraso.h"

#include "core/clock.h"
#include "core/money.h"
#include "dia/vrte_mes.h"

namespace diads::dia {

int MultaAtraso(const MesReferencia &ref, const QDate &hoje)
{
    // D is the 15th of the next month. Filing at D + 10 gives 15, D + 25 gives 30, and D + 31
    // gives 60.
    const QDate d = ref.addMonths(1).firstDay().addDays(14);
    if (hoje <= d.addDays(20))
        return 15;
    if (hoje <= d.addDays(30))
        return 30;
    return 60;
}

std::optional<double> multaEmReais(store::Database &db, const MesReferencia &ref, const QDate &hoje)
{
    const std::optional<double> vrte = vrteDoMes(db, MesReferencia::fromDate(hoje));
    if (!vrte)
        return std::nullopt;
    return ArredondarValor(QString::fromLatin1(kFormatoMoeda), MultaAtraso(ref, hoje) * *vrte);
}

std::optional<QDate> confirmarHoje(Prompter &prompter)
{
    const std::optional<QDate> confirmada = prompter.confirmTodaysDate(clock().today());
    // Only a changed date is written to the clock, so later clock().today() calls return the
    // confirmed date.
    if (confirmada && *confirmada != clock().today())
        clock().setToday(*confirmada);
    return confirmada;
}

QDate vencimentoMulta(const QDate &hoje)
{
    return MesReferencia::fromDate(hoje).lastDay();
}

} // namespace diads::dia
