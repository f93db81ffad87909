#pragma once

#include "core/referencia.h"
#include "core/tipo_documento.h"
#include "dia/verificacao_relatorio.h"

#include <QList>
#include <QString>

namespace diads::store {
class Database;
}

namespace diads::dia {

// One declaration of a month's batch verification and its report.
struct VerificacaoDeclaracao
{
    QString inscricao;
    DiaTipo tipo = DiaTipo::DiaIcms; // what the record is (an empty kind reads as DIA-ICMS)
    RelatorioPendencias relatorio;
};

// Verifies every DIA-ICMS/DS of the month, in inscrição order, as diskette
// generation does (corrections posted, one transaction each, no window). A
// StoreError stops the batch; the declarations already verified keep their corrections.
QList<VerificacaoDeclaracao> verificarMesDia(store::Database &db, const MesReferencia &mes);

} // namespace diads::dia
