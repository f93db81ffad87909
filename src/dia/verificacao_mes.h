#pragma once

#include "core/referencia.h"
#include "core/tipo_documento.h"
#include "documents/relatorio_pendencias.h"

#include <QList>
#include <QString>

namespace diads::store {
class Database;
}

namespace diads::dia {

using diads::VerificacaoDeclaracao;

// Verifies every DIA-ICMS/DS of the month, in inscrição order, as diskette
// generation does (corrections posted, one transaction each, no window). A
// StoreError stops the batch; the declarations already verified keep their corrections.
QList<VerificacaoDeclaracao> verificarMesDia(store::Database &db, const MesReferencia &mes);
// The same for every DS-MEE/EPPE of the month (the band tables read once).
QList<VerificacaoDeclaracao> verificarMesDs(store::Database &db, const MesReferencia &mes);
// Every declaration of the month of every kind, in inscrição order (for one
// taxpayer the DIA-ICMS/DS before the DS-MEE/EPPE), the month committed once.
QList<VerificacaoDeclaracao> verificarMes(store::Database &db, const MesReferencia &mes);

} // namespace diads::dia
