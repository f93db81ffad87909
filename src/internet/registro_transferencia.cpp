/*
 * Records transfers in PROTOCS.DB, one row per protocol number, and the documents of each in
 * DOCSTRAN.DB. registrarInicio writes the row with state Transferindo. registrarFim or
 * registrarFalha then rewrite its STTRANSF through marcar. encerrarTransferenciasAbandonadas turns
 * rows that are still Transferindo, but whose send no live process holds, into Erro. Readers look
 * the row up by protocol number and report a missing row as false or nullopt.
 */
#include "internet/registro_transferencia.h"

#include "internet/trava_envio.h"
#include "store/store_error.h"
#include "store/table.h"
#include "store/transaction.h"

namespace diads::internet {

namespace {

// The digits of an inscrição or reference as a number ("081.234.56-7" gives 81234567).
qint64 numero(const QString &texto)
{
    // Only dots, hyphens and spaces are stripped; any other non-digit makes toLongLong fail and
    // give 0.
    QString digitos = texto;
    digitos.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    return digitos.toLongLong();
}

// Rewrites the state of an existing row; false when the row is missing or the store throws
// StoreError. An invalid horaFinal, as registrarFalha passes, leaves HRFINAL as it was.
bool marcar(store::Database &dados, int protocolo, SituacaoTransferencia situacao, const QTime &horaFinal)
{
    try {
        store::Table protocolos(dados, u"PROTOCS.DB");
        std::optional<store::Record> r = protocolos.find({protocolo});
        if (!r)
            return false;
        if (horaFinal.isValid())
            r->setValue(u"HRFINAL", horaFinal);
        r->setValue(u"STTRANSF", int(situacao));
        protocolos.post(*r);
        return true;
    } catch (const store::StoreError &) {
        return false;
    }
}

} // namespace

bool protocoloRegistrado(store::Database &dados, int protocolo)
{
    return store::Table(dados, u"PROTOCS.DB").find({protocolo}).has_value();
}

// Store errors are not caught here; they reach the caller.
std::optional<SituacaoTransferencia> situacaoTransferencia(store::Database &dados, int protocolo)
{
    const std::optional<store::Record> r = store::Table(dados, u"PROTOCS.DB").find({protocolo});
    if (!r)
        return std::nullopt;
    return SituacaoTransferencia(r->value(u"STTRANSF").toInt());
}

bool registrarInicio(store::Database &dados, int protocolo, const QDate &data, const QTime &hora,
                     const QList<DocumentoEnvio> &documentos)
{
    try {
        store::Transaction transacao(dados);
        store::Table protocolos(dados, u"PROTOCS.DB");
        store::Record p = protocolos.newRecord();
        p.setValue(u"NRPROTOCOL", protocolo);
        p.setValue(u"DTENVIO", data);
        p.setValue(u"HRINICIAL", hora);
        p.setValue(u"STTRANSF", int(SituacaoTransferencia::Transferindo));
        protocolos.post(p);
        store::Table docs(dados, u"DOCSTRAN.DB");
        for (const DocumentoEnvio &d : documentos) {
            store::Record r = docs.newRecord();
            r.setValue(u"NRPROTOCOL", protocolo);
            r.setValue(u"NRINSCEST", numero(d.inscricao));
            r.setValue(u"TPDECLARAC", tipoDeclaracao(d.tipo));
            r.setValue(u"AAMMREF", numero(d.referencia));
            // The forma is written one-based: a forma of 0 is stored as 1.
            r.setValue(u"TPDOCTO", d.forma.toInt() + 1);
            r.setValue(u"CDCONTROLE", double(d.valorControle));
            docs.post(r);
        }
        transacao.commit();
        return true;
    } catch (const UserError &) {
        return false;
    }
}

bool registrarFim(store::Database &dados, int protocolo, const QTime &horaFinal)
{
    return marcar(dados, protocolo, SituacaoTransferencia::Concluida, horaFinal);
}

bool registrarFalha(store::Database &dados, int protocolo)
{
    return marcar(dados, protocolo, SituacaoTransferencia::Erro, QTime());
}

void encerrarTransferenciasAbandonadas(store::Database &dados)
{
    try {
        for (const store::Record &r : store::Table(dados, u"PROTOCS.DB").all()) {
            const int protocolo = r.value(u"NRPROTOCOL").toInt();
            // Only rows still Transferindo whose lock no live process holds are failed; a send
            // still running keeps its state.
            if (r.value(u"STTRANSF").toInt() == int(SituacaoTransferencia::Transferindo) &&
                !envioEmAndamento(protocolo))
                registrarFalha(dados, protocolo);
        }
    } catch (const UserError &) {
    }
}

} // namespace diads::internet
