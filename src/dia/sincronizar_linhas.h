#pragma once

#include "dia/modelo_linhas.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace diads::store {
class Database;
}

namespace diads::dia {

// What SincronizarLinhas changes in a declaration's lines.
struct PlanoSincronizacao
{
    QHash<QString, QString> renumeradas; // old number -> new number, values kept
    QStringList removidas;               // old numbers deleted (lost a collision, or not in the layout)
    QStringList criadas;                 // new numbers of empty lines
    bool vazio() const { return renumeradas.isEmpty() && removidas.isEmpty() && criadas.isEmpty(); }
};

// Works out, from the old numbers alone, how the lines `atuais` (in line order)
// follow the layout `modelo`. A line takes the number of the first layout row
// whose previous number (idkaddia2_ant) is its own, or keeps its number. Every
// new number is worked out before any is applied, so a chain such as 20->25 and
// 25->30 moves both lines with their values. A line is dropped (not merged) only
// when two old lines land on one number: a line keeping its own number wins,
// otherwise the first in line order. Lines whose number is not in the layout are
// dropped; layout lines without a line are created empty.
PlanoSincronizacao planejarSincronizacao(const QStringList &atuais, const ModeloLinhas &modelo);

// Makes the lines of the declaration (inscrição, DTREF as MM/AAAA) match the
// layout valid for its reference, in one transaction. Lines that already match
// are left untouched. Returns what it changed.
PlanoSincronizacao SincronizarLinhas(store::Database &db, const QString &inscricao, const QString &dtref);
// The same with the layout already read.
PlanoSincronizacao SincronizarLinhas(store::Database &db, const QString &inscricao, const QString &dtref,
                                     const ModeloLinhas &modelo);

} // namespace diads::dia
