#pragma once

#include "internet/conversa_linha.h"
#include "internet/disquete_envio.h"
#include "internet/documentos_envio.h"
#include "internet/parametros_envio.h"
#include "internet/transferencia_ftp.h"
#include "internet/trava_envio.h"

#include <QDate>
#include <QTime>

#include <functional>
#include <optional>

namespace diads {
class Prompter;
}
namespace diads::store {
class Database;
}

namespace diads::internet {

// Where a send is.
enum class EstadoEnvio
{
    Ocioso,
    VerificandoDisquete,
    Conectando, // until the protocol number arrives
    Compactando,
    Preparando, // the server is to say it waits; then the FTP login
    Enviando,
    Gravando, // the archive replaces the diskette's files
};

// How the last send ended, for the command line's exit status.
enum class DesfechoEnvio
{
    Nenhum,
    Enviado,
    Recusado,   // the diskette, the archive, the login or the server's 99; the write-back cancelled
    SemConexao, // no connection, no answer, a broken or closed conversation, the FTP upload
};

// What the screen shows of a send.
struct TelaEnvio
{
    std::function<void(const QString &)> mensagem;    // LB_Msg
    std::function<void(qint64, qint64)> progresso;    // Prog_Envio: done, total
    std::function<void(bool ocupada)> ocupada;        // CB_Enviar, ed_Numero, ed_Senha
    std::function<void()> concluida;                  // a successful send closes the screen
    std::function<void(const QString &)> diagnostico; // what the screen does not show (the command line does)
};

// Sending the declarations of a delivery diskette: the diskette checked and
// copied, the document list, the login, the archive named after the protocol
// number, its FTP upload, the record in PROTOCS.DB/DOCSTRAN.DB and the archive
// written back over the diskette. Driven by the conversation's replies and the
// FTP client's results; each step runs to its end without waiting for events,
// and a step that shows a message checks afterwards that its send is still the
// current one.
class EnvioDeclaracoes : private OuvinteConversa
{
public:
    EnvioDeclaracoes(store::Database &dados, ConversaLinha &conversa, TransferenciaFtp &ftp,
                     Prompter &prompter, ParametrosEnvio parametros, TelaEnvio tela = {});
    ~EnvioDeclaracoes() override;

    // CB_Enviar: false when a send is under way or the diskette was refused.
    bool enviar(const QString &unidade, const QString &cpf, const QString &senha);
    // The screen's reset: ends the conversation and the FTP client.
    void reiniciar();

    EstadoEnvio estado() const { return m_estado; }
    DesfechoEnvio desfecho() const { return m_desfecho; }
    const QList<DocumentoEnvio> &documentos() const { return m_documentos; }
    int protocolo() const { return m_protocolo; }
    // Where the archive was kept when the write-back was cancelled.
    const QString &arquivoGuardado() const { return m_guardado; }

private:
    void conectada() override;
    void resposta(const Resposta &resposta) override;
    void terminou(FimConversa fim) override;

    void resposta55(const QString &texto);
    void resposta00(const QString &texto);
    void resposta01(const QString &texto);
    void resposta02(const QString &texto);
    void resposta99(QString texto);
    void ftpConectado(bool ok);
    void ftpFalhou();

    void falhar(DesfechoEnvio desfecho, const QString &caption, const QString &texto, bool erro = true);
    void invalida(const QString &motivo);
    void marcarFalha();
    void escreverDeVolta();
    QString arquivo() const;
    QString pastaAdc() const;
    void enviarLinha(const char *linha) { m_conversa.enviar(linha); }

    store::Database &m_dados;
    ConversaLinha &m_conversa;
    TransferenciaFtp &m_ftp;
    Prompter &m_prompter;
    ParametrosEnvio m_parametros;
    TelaEnvio m_tela;

    EstadoEnvio m_estado = EstadoEnvio::Ocioso;
    DesfechoEnvio m_desfecho = DesfechoEnvio::Nenhum;
    quint64 m_id = 0; // the current send; a step that outlived its send sees another
    QString m_cpf;
    QByteArray m_senhaCodificada;
    std::optional<DisqueteEnvio> m_disquete;
    QList<DocumentoEnvio> m_documentos;
    int m_protocolo = -1;
    QString m_numero;  // the six digits
    int m_estagio = 0; // 1 start received, 2 uploading, 3 confirmed, 9 failed
    bool m_confirmado = false;
    bool m_marcado = false; // the diskette holds this send's mark
    QDate m_dataInicial;
    QTime m_horaInicial;
    QString m_guardado;
    std::optional<TravaEnvio> m_trava; // from the recorded start to the end of the write-back
};

// Runs the event loop until `envio` is idle again (the command line and the
// benchmarks; windows simply return to their own loop).
void aguardarFim(const EnvioDeclaracoes &envio);

} // namespace diads::internet
