#pragma once

#include "core/referencia.h"

#include <optional>

namespace diads::store {
class Database;
}

namespace diads::dia {

// The VRTE of a month (UFIR.DB); nothing when the month has no row or its value is empty.
std::optional<double> vrteDoMes(store::Database &db, const MesReferencia &mes);

} // namespace diads::dia
