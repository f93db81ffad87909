#pragma once

#include "core/referencia.h"

#include <QString>
#include <QStringList>

namespace diads::store {
class Database;
}

namespace diads::cafe {

// The stored coffee declaration as its form shows it, one tab-separated line
// each: the presentation form, the initial and final stocks, the grid's heading
// and one line per item (its sequence, then the grid's columns), then the
// summary (heading and twelve code rows). It changes nothing. UserError
// "Documento não encontrado" when the declaration does not exist.
QStringList exibirDeclaracaoCafe(store::Database &db, const QString &inscricao, const MesReferencia &ref);

} // namespace diads::cafe
