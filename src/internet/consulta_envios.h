#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace diads::store {
class Database;
class Record;
} // namespace diads::store

namespace diads::internet {

// One transfer of PROTOCS.DB as the list of F_ConiNet shows it.
struct ProtocoloEnviado
{
    int numero = 0;
    QString exibicao; // calc_Display
};

// One document of DOCSTRAN.DB as a row of F_ConiNet's grid.
struct DocumentoTransferido
{
    QString documento;  // "DIA-ICMS", "DS-MEE", "CAFÉ", "DS", "DS Ind."
    QString inscricao;  // 999.999.99-9
    QString referencia; // MM/AAAA
    QString tipo;       // "Orig. no prazo" ... "Ret. fora do prazo"
    QString controle;   // 999.999.999
};

// calc_Display of a PROTOCS.DB record: "NNN.NNN - date - start - end - state".
QString exibicaoProtocolo(const store::Record &protocolo);

// Every recorded transfer, newest first (index IX_NRPROTOCOL_DSC); a transfer
// abandoned by a dead send is marked failed first (encerrarTransferenciasAbandonadas).
QList<ProtocoloEnviado> protocolosEnviados(store::Database &dados);

// The documents of transfer `protocolo` in key order; nothing when PROTOCS.DB
// does not hold it.
std::optional<QList<DocumentoTransferido>> documentosTransferidos(store::Database &dados, int protocolo);

} // namespace diads::internet
