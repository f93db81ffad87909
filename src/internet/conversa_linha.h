#pragma once

#include "internet/resposta_servidor.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace diads::internet {

// The fixed waits of a conversation with the server, in milliseconds (the
// system's values by default; tests shorten them).
struct TemposConversa
{
    int tentativas = 10;               // SocketRetry
    qint64 intervaloTentativa = 3000;  // each connection attempt
    qint64 ping = 50000;               // TimerPing: a keep-alive probe this long after the last
    qint64 pong = 10000;               // TimerPong: how long the probe's answer may take
    qint64 verificacaoPrazo = 5000;    // TimerOut: how often the deadline is looked at
    qint64 prazo = qint64(600) * 1000; // TimeOutEnvio: the whole conversation, never renewed
};

// The connection the conversation drives: a TCP socket in the program, a fake
// in tests.
class Transporte
{
public:
    virtual ~Transporte() = default;
    // Starts one connection attempt, abandoning one still pending.
    virtual void conectar() = 0;
    virtual void enviar(const QByteArray &bytes) = 0;
    virtual void fechar() = 0;
};

// Why a conversation ended on its own.
enum class FimConversa
{
    SemConexao,       // every attempt failed
    SemResposta,      // no answer to a probe, or the deadline passed
    RespostaInvalida, // a line that is not a reply, or a line too long
    ServidorFechou,   // the server closed the connection
};

class OuvinteConversa
{
public:
    virtual ~OuvinteConversa() = default;
    // The connection is up: the login line is due.
    virtual void conectada() = 0;
    virtual void resposta(const Resposta &resposta) = 0;
    // The conversation has already been ended (timers stopped, connection closed).
    virtual void terminou(FimConversa fim) = 0;
};

// The line dialogue with the server as a plain state machine: connection
// attempts, the keep-alive probe and its answer, the deadline of the whole
// conversation, the reading of lines. Time comes from a monotonic clock given
// by the caller; the owner calls avancar() when proximoEvento() is due and
// forwards the transport's events. A listener may end or restart the
// conversation from inside any of its calls.
class ConversaLinha
{
public:
    using Relogio = std::function<qint64()>; // monotonic milliseconds

    ConversaLinha(Transporte &transporte, Relogio relogio, TemposConversa tempos = {});

    void setOuvinte(OuvinteConversa *ouvinte) { m_ouvinte = ouvinte; }
    void setTempos(const TemposConversa &tempos) { m_tempos = tempos; }
    const TemposConversa &tempos() const { return m_tempos; }
    // Every line sent or received, the password masked.
    void setRastro(std::function<void(const QString &)> rastro) { m_rastro = std::move(rastro); }
    // Called whenever proximoEvento() may have changed.
    void setAoMudarAgenda(std::function<void()> f) { m_aoMudarAgenda = std::move(f); }

    // Computes the deadline and makes the first attempt.
    void iniciar();
    // Stops every timer and closes the connection; nothing happens afterwards.
    void encerrar();
    void enviar(const QByteArray &linha);
    // TimerPong stopped on a failure path of the caller.
    void pararPong();

    bool ativa() const { return m_estado != Estado::Parada; }
    bool conectada() const { return m_estado == Estado::Conectada; }

    void aoConectar();
    void aoReceber(QByteArrayView bytes);
    void aoDesconectar();
    void avancar();
    std::optional<qint64> proximoEvento() const;

private:
    enum class Estado
    {
        Parada,
        Conectando,
        Conectada
    };

    void tentar(qint64 agora);
    void falhar(FimConversa fim);
    void agendaMudou();
    void rastrear(const QString &sentido, const QByteArray &linha);

    Transporte &m_transporte;
    Relogio m_relogio;
    TemposConversa m_tempos;
    OuvinteConversa *m_ouvinte = nullptr;
    std::function<void(const QString &)> m_rastro;
    std::function<void()> m_aoMudarAgenda;

    Estado m_estado = Estado::Parada;
    quint64 m_sessao = 0; // changes at every start and end: a stale step sees it
    LeitorLinhas m_leitor;
    int m_tentativas = 0;
    qint64 m_prazo = 0;
    std::optional<qint64> m_proximaTentativa;
    std::optional<qint64> m_ping;
    std::optional<qint64> m_pong;
    std::optional<qint64> m_verificacao;
};

} // namespace diads::internet
