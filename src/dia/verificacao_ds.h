#pragma once

#include "dia/faixas_ds.h"
#include "dia/verificacao_dia.h"
#include "documents/relatorio_pendencias.h"

#include <QString>

#include <optional>

namespace diads {
class Prompter;
}
namespace diads::store {
class Database;
}

namespace diads::dia {

// The pending verification of the DS-MEE/EPPE of (inscrição, DTREF as AAAAMM),
// without a window: brings the late-filing fine of line 52 up to date and lists
// the errors and observations. It computes the derived campos itself (campos 15
// and 27 unrounded, QTEMPREG as typed, limited only by its band). A month
// without VRTE (or with a VRTE of zero) gets the error ". VRTE não registrada
// para o mês MM/AAAA" first, its VRTE-derived campos count as zero and the
// revenue checks that divide by it are skipped. The correction is posted in one
// transaction; a StoreError propagates and leaves the record as it was. Nothing
// when the declaration does not exist.
std::optional<RelatorioPendencias> verificarDeclaracaoDs(store::Database &db, const QString &inscricao,
                                                         const QString &dtref);
// The same with the band tables already read (a month's batch reads them once).
std::optional<RelatorioPendencias> verificarDeclaracaoDs(store::Database &db, const QString &inscricao,
                                                         const QString &dtref, const FaixasDs &faixas);

// VerificarPendenciasSimplificada: verificarDeclaracaoDs, then the report window
// as `interativo` asks (apresentarPendencias), with the same contract as
// VerificarPendenciasDIA. A declaration that does not exist shows nothing and is accepted.
ResultadoVerificacao VerificarPendenciasSimplificada(store::Database &db, const QString &inscricao,
                                                     const QString &dtref, bool interativo,
                                                     Prompter &prompter);

} // namespace diads::dia
