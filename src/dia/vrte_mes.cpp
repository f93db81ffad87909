/*
 * Looks up the month's VRTE by AAAAMM and returns it as a double, treating a stored null the same
 * as a missing row.
 */
#include "dia/vrte_mes.h"

#include "registry/tabela_vrte.h"

namespace diads::dia {

std::optional<double> vrteDoMes(store::Database &db, const MesReferencia &mes)
{
    const std::optional<Money> valor = TabelaVrte(db).valor(mes.toAAAAMM());
    if (!valor || valor->isNull())
        return std::nullopt;
    return valor->value();
}

} // namespace diads::dia
