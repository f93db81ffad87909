#pragma once

#include "core/referencia.h"

#include <QString>

namespace diads::store {
class Database;
}

namespace diads::dia {

// The month's total outputs as a DS declaration reports them.
struct ReceitaBruta
{
    double soma = 0;
    int contagem = 0; // how many of the three "Outros" lines carry a value
};

// A stored "Outros" value rounded to a whole number, halves to even: 1 234,50
// counts 1 234 and 1 235,50 counts 1 236.
double arredondarReceita(double valor);

// ReceitaBrutaDS: when the declaration of the month exists and its kind is DS or
// DS Indústria, the filled "Outros" values of its three "Outros" lines, each
// rounded to a whole number; otherwise zero and zero.
ReceitaBruta ReceitaBrutaDS(store::Database &db, const QString &inscricao, const MesReferencia &ref);

} // namespace diads::dia
