#pragma once

#include "core/prompter.h"
#include "core/referencia.h"

#include <QDate>

#include <optional>

namespace diads::store {
class Database;
}

namespace diads::dia {

// MultaAtraso: the late-filing fine in VRTE for reference `ref` filed on `hoje`.
// With D the 15th of the month after the reference: 15 up to D + 20 days, 30 up
// to D + 30 days, 60 later.
int MultaAtraso(const MesReferencia &ref, const QDate &hoje);

// The fine in R$: ArredondarValor("0.00", MultaAtraso x the VRTE of today's
// month); nothing when that month has no VRTE.
std::optional<double> multaEmReais(store::Database &db, const MesReferencia &ref, const QDate &hoje);

// A late presentation form asks for today's date first: the confirmed date, which
// is "today" for the rest of the run; nothing when the user cancelled.
std::optional<QDate> confirmarHoje(Prompter &prompter);

// Due date of the fine (line 47, line 52 of a DS-MEE/EPPE): the last day of today's month.
QDate vencimentoMulta(const QDate &hoje);

} // namespace diads::dia
