/*
 * Shared setup for tests of the declaration send against the simulated server: fixed credentials,
 * the server's arguments, and a bench around EnvioDeclaracoes. BancadaEnvio's constructor writes a
 * month and the delivery media into a temporary data folder, then builds the send on that database
 * with the bench's line client, FTP client and prompter. The screen callbacks collect every
 * message and diagnostic, and aoMostrar lets a test react to each message. enviar() runs a send
 * and waits until it is idle; protocolos() and arquivosDoDisquete() then read what it left.
 */
#pragma once

#include "core/paths.h"
#include "delivery/midia_fixture.h"
#include "delivery/pastas_entrega.h"
#include "internet/cliente_linha_tcp.h"
#include "internet/envio_declaracoes.h"
#include "internet/ftp_curl.h"
#include "store/table.h"
#include "support/fake_prompter.h"
#include "support/servidor_simulado.h"
#include "support/temp_root.h"

#include <QDir>
#include <QTest>

namespace diads::test {

// These must match the account given to the server through argumentosServidor().
inline const QString kCpf = QStringLiteral("12345678901");
inline const QString kSenha = QStringLiteral("segredo");
inline const QString kIe = QStringLiteral("081.234.56-7");

// The server of tools/ with one account, in a fault mode.
inline QStringList argumentosServidor(const QString &falha, const QStringList &outros = {})
{
    // Gives --conta <cpf>:<senha> --falha <mode>, followed by any further arguments.
    return QStringList{QStringLiteral("--conta"), kCpf + QLatin1Char(':') + kSenha, QStringLiteral("--falha"),
                       falha} +
           outros;
}

// A data folder with one taxpayer's month and its delivery diskette in A:, and
// a send wired to the real line client and FTP client.
struct BancadaEnvio
{
    explicit BancadaEnvio(const ServidorSimulado &servidor, internet::TemposConversa tempos = {},
                          bool passivo = true)
    {
        // The month goes into the database under kIe, and the media into the folder A under the
        // data root, which enviar() names by its letter.
        gravarMes(dados.db(), kIe, 4);
        gravarMidia(dados.db(), disquete());
        internet::ParametrosEnvio p;
        p.host = QStringLiteral("127.0.0.1");
        p.portaSocket = servidor.portaLinha;
        p.tempos = tempos;
        p.ftp.host = p.host;
        p.ftp.porta = servidor.portaFtp;
        p.ftp.usuario = QStringLiteral("FTPSendXKqrs");
        p.ftp.senha = QStringLiteral("qUoRxVaLtEmNpz");
        p.ftp.passivo = passivo;
        // The line client points at the same host and port as ParametrosEnvio.
        linha.setServidor(p.host, p.portaSocket);
        internet::TelaEnvio tela;
        // Each message is recorded before aoMostrar runs, and aoMostrar is looked up at each
        // message, so a hook set after construction still takes effect.
        tela.mensagem = [this](const QString &m) {
            mensagens << m;
            if (aoMostrar)
                aoMostrar(m);
        };
        tela.diagnostico = [this](const QString &d) { diagnosticos << d; };
        // dados, prompter, linha and ftp are declared before envio, so they exist when it is built
        // and are destroyed after it.
        envio = std::make_unique<internet::EnvioDeclaracoes>(dados.db(), linha.conversa(), ftp, prompter, p,
                                                             tela);
    }

    QString disquete() const { return QDir(dados.root().path()).filePath(QStringLiteral("A")); }

    // Runs one send to its end.
    void enviar(const QString &senha = kSenha)
    {
        // Waits, for up to 30 seconds, only when enviar() accepted the request; otherwise it
        // returns at once.
        if (envio->enviar(QStringLiteral("A"), kCpf, senha))
            QTRY_VERIFY_WITH_TIMEOUT(envio->estado() == internet::EstadoEnvio::Ocioso, 30000);
    }

    // STTRANSF of every PROTOCS.DB row, by protocol number.
    QMap<int, int> protocolos()
    {
        QMap<int, int> m;
        // Keyed by protocol number, so two rows with the same number would leave only the last
        // one's status.
        for (const store::Record &r : store::Table(dados.db(), u"PROTOCS.DB").all())
            m.insert(r.value(u"NRPROTOCOL").toInt(), r.value(u"STTRANSF").toInt());
        return m;
    }

    // Hidden files are listed too.
    QStringList arquivosDoDisquete() const { return QDir(disquete()).entryList(QDir::Files | QDir::Hidden); }

    TempDataFolder dados;
    FakePrompter prompter;
    internet::ClienteLinhaTcp linha;
    internet::FtpCurl ftp;
    std::unique_ptr<internet::EnvioDeclaracoes> envio;
    QStringList mensagens;
    QStringList diagnosticos;
    std::function<void(const QString &)> aoMostrar;
};

} // namespace diads::test
