#pragma once

#include "core/referencia.h"
#include "store/record.h"

#include <QString>

#include <optional>

namespace diads::store {
class Database;
}

namespace diads::cafe {

// The header of a coffee declaration (DECCAFE.DB) by (IE, AAAAMM); nothing when missing.
std::optional<store::Record> lerCabecalho(store::Database &db, const QString &inscricao,
                                          const QString &aammref);

// A new header, not stored: presentation form "0", and the initial stock
// carried from the previous month's final stock when that record exists and its
// final stock is above zero (else empty). January looks back to December.
store::Record novoCabecalho(store::Database &db, const QString &inscricao, const MesReferencia &ref);

// A stored number of the header (QTGLOBINI, QTGLOBFIM); nothing when empty.
std::optional<double> quantidade(const store::Record &cabecalho, QStringView campo);

} // namespace diads::cafe
