/*
 * Turns PROTOCS.DB and DOCSTRAN.DB records into screen text. Numbers are zero-padded to fixed
 * widths and split with dots, dates and times are formatted, and codes are mapped to labels.
 * protocolosEnviados closes abandoned transfers before listing them newest first.
 * documentosTransferidos checks that the protocol exists before it reads that protocol's
 * documents.
 */
#include "internet/consulta_envios.h"

#include "core/texto.h"
#include "internet/registro_transferencia.h"
#include "registry/identificacao.h"
#include "store/record.h"
#include "store/table.h"

#include <QDate>
#include <QTime>

namespace diads::internet {

namespace {

qint64 inteiro(const QVariant &v)
{
    // A null field counts as 0; any other value is rounded through a double, so a stored 12.6
    // reads as 13.
    return v.isNull() ? 0 : qRound64(v.toDouble());
}

QString digitos(const QVariant &v, int largura)
{
    return padLeftZeros(QString::number(inteiro(v)), largura);
}

QString textoSituacao(qint64 situacao)
{
    // A value outside the three named states gives an empty text.
    switch (SituacaoTransferencia(situacao)) {
    case SituacaoTransferencia::Transferindo:
        return QStringLiteral("1 - Transferindo");
    case SituacaoTransferencia::Concluida:
        return QStringLiteral("2 - Transferência Concluída");
    case SituacaoTransferencia::Erro:
        return QStringLiteral("3 - Erro na Transferência");
    }
    return {};
}

QString textoDocumento(qint64 tipo)
{
    // Codes start at 1, hence tipo - 1; 0, which is also what a null field gives, and anything
    // above 5 show as empty.
    static const char *const nomes[] = {"DIA-ICMS", "DS-MEE", "CAFÉ", "DS", "DS Ind."};
    return tipo >= 1 && tipo <= 5 ? QString::fromUtf8(nomes[tipo - 1]) : QString();
}

QString textoTipo(qint64 tipo)
{
    static const char *const nomes[] = {"Orig. no prazo", "Ret. no prazo", "Orig. fora do prazo",
                                        "Ret. fora do prazo"};
    return tipo >= 1 && tipo <= 4 ? QString::fromUtf8(nomes[tipo - 1]) : QString();
}

QString hora(const QVariant &v)
{
    // A null time shows as empty, not as "00:00:00".
    return v.isNull() ? QString() : v.toTime().toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

QString exibicaoProtocolo(const store::Record &p)
{
    const QString numero = digitos(p.value(u"NRPROTOCOL"), 6);
    const QVariant data = p.value(u"DTENVIO");
    const QString separador = QStringLiteral(" - ");
    // A six-character number such as "000123" shows as "000.123". The separators stay even when a
    // date or time is empty, so the fields keep their places.
    return numero.left(3) + QLatin1Char('.') + numero.mid(3) + separador +
           (data.isNull() ? QString() : data.toDate().toString(QStringLiteral("dd/MM/yyyy"))) + separador +
           hora(p.value(u"HRINICIAL")) + separador + hora(p.value(u"HRFINAL")) + separador +
           textoSituacao(inteiro(p.value(u"STTRANSF")));
}

QList<ProtocoloEnviado> protocolosEnviados(store::Database &dados)
{
    // Runs before the read, so a transfer left running by a dead send is listed with its failed
    // state.
    encerrarTransferenciasAbandonadas(dados);
    QList<ProtocoloEnviado> lista;
    for (const store::Record &r : store::Table(dados, u"PROTOCS.DB").all(QStringLiteral("IX_NRPROTOCOL_DSC")))
        lista.append({int(inteiro(r.value(u"NRPROTOCOL"))), exibicaoProtocolo(r)});
    return lista;
}

std::optional<QList<DocumentoTransferido>> documentosTransferidos(store::Database &dados, int protocolo)
{
    // An unknown protocol gives nullopt, while a known protocol without documents gives an empty
    // list.
    if (!protocoloRegistrado(dados, protocolo))
        return std::nullopt;
    QList<DocumentoTransferido> linhas;
    for (const store::Record &r : store::Table(dados, u"DOCSTRAN.DB").range({protocolo})) {
        // AAMMREF holds the year first: 202403 shows as "03/2024".
        const QString referencia = digitos(r.value(u"AAMMREF"), 6);
        // A control number of 123456789 shows as "123.456.789".
        const QString controle = digitos(r.value(u"CDCONTROLE"), 9);
        linhas.append(
            {textoDocumento(inteiro(r.value(u"TPDECLARAC"))),
             inscricaoFormatada(digitos(r.value(u"NRINSCEST"), 9)),
             referencia.mid(4) + QLatin1Char('/') + referencia.left(4),
             textoTipo(inteiro(r.value(u"TPDOCTO"))),
             controle.left(3) + QLatin1Char('.') + controle.mid(3, 3) + QLatin1Char('.') + controle.mid(6)});
    }
    return linhas;
}

} // namespace diads::internet
