#pragma once

#include "core/referencia.h"
#include "documents/relatorio_pendencias.h"

#include <QList>
#include <QString>

#include <optional>

namespace diads {
class Prompter;
}
namespace diads::store {
class Database;
}

namespace diads::cafe {

// The pending verification of the coffee declaration of (inscrição, AAAAMM),
// without a window: a missing initial stock and a negative final stock are
// errors; an initial stock that differs from the previous month's final stock
// (when that month has a declaration; empty counts 0) is an observation. It
// reads the header only and writes nothing. Nothing when the declaration does
// not exist.
std::optional<RelatorioPendencias> verificarDeclaracaoCafe(store::Database &db, const QString &inscricao,
                                                           const QString &aammref);

// VerificarPendenciasCafe: verificarDeclaracaoCafe, then the report window as
// `interativo` asks (apresentarPendencias). A declaration that does not exist
// shows nothing and is accepted.
ResultadoVerificacao VerificarPendenciasCafe(store::Database &db, const QString &inscricao,
                                             const QString &aammref, bool interativo, Prompter &prompter);

// Every coffee declaration of the month, in inscrição order.
QList<VerificacaoDeclaracao> verificarMesCafe(store::Database &db, const MesReferencia &mes);

} // namespace diads::cafe
