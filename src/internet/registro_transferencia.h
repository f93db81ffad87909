#pragma once

#include "internet/documentos_envio.h"

#include <QDate>
#include <QList>
#include <QTime>

#include <optional>

namespace diads::store {
class Database;
}

namespace diads::internet {

// STTRANSF of PROTOCS.DB: "1 - Transferindo", "2 - Transferência Concluída",
// "3 - Erro na Transferência".
enum class SituacaoTransferencia
{
    Transferindo = 1,
    Concluida = 2,
    Erro = 3
};

// Whether PROTOCS.DB already holds `protocolo`.
bool protocoloRegistrado(store::Database &dados, int protocolo);
// The recorded state of `protocolo`; nullopt when PROTOCS.DB has no such row.
std::optional<SituacaoTransferencia> situacaoTransferencia(store::Database &dados, int protocolo);

// The start of a transfer: the PROTOCS.DB row and one DOCSTRAN.DB row per
// document, in one transaction. False (and nothing written) on any failure.
bool registrarInicio(store::Database &dados, int protocolo, const QDate &data, const QTime &hora,
                     const QList<DocumentoEnvio> &documentos);
// The end or failure of a transfer already recorded; false when there is no row
// or it cannot be written.
bool registrarFim(store::Database &dados, int protocolo, const QTime &horaFinal);
bool registrarFalha(store::Database &dados, int protocolo);

// Marks as failed every transfer left "Transferindo" by a send that no live
// process holds any more (TravaEnvio): one killed, or cut by a stop of the
// machine, while it waited. Failures to write are silent, as in the recording.
void encerrarTransferenciasAbandonadas(store::Database &dados);

} // namespace diads::internet
