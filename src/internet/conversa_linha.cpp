/*
 * A clock-driven state machine for the line dialogue. iniciar fixes the overall deadline and makes
 * the first attempt. Transport events move the state from connecting to connected to stopped, and
 * avancar fires whichever of four optional deadlines has come due. Each change to those deadlines
 * is reported through agendaMudou, so the owner can rearm one timer from proximoEvento. A session
 * counter, changed at every start and end, lets a loop see that a listener call ended or restarted
 * the conversation under it.
 */
#include "internet/conversa_linha.h"

#include "internet/codificacao_senha.h"

#include <algorithm>

namespace diads::internet {

ConversaLinha::ConversaLinha(Transporte &transporte, Relogio relogio, TemposConversa tempos)
    : m_transporte(transporte), m_relogio(std::move(relogio)), m_tempos(tempos)
{
}

void ConversaLinha::iniciar()
{
    // Restarting mid-conversation therefore closes the old connection first.
    encerrar();
    const qint64 agora = m_relogio();
    m_estado = Estado::Conectando;
    // The deadline is fixed here and never renewed by traffic: with the default 600000, a start at
    // 1000 must finish by 601000.
    m_prazo = agora + m_tempos.prazo;
    m_verificacao = agora + m_tempos.verificacaoPrazo;
    m_tentativas = 0;
    tentar(agora);
    agendaMudou();
}

void ConversaLinha::tentar(qint64 agora)
{
    ++m_tentativas;
    // The next attempt is due one interval later even if this one is still pending; conectar
    // abandons the pending one.
    m_proximaTentativa = agora + m_tempos.intervaloTentativa;
    m_transporte.conectar();
}

void ConversaLinha::encerrar()
{
    // Changed before anything else, so a loop in aoReceber or avancar holding the old value stops.
    ++m_sessao;
    const bool estavaAtiva = ativa();
    m_estado = Estado::Parada;
    m_proximaTentativa.reset();
    m_ping.reset();
    m_pong.reset();
    m_verificacao.reset();
    m_leitor.limpar();
    // Only an active conversation is closed, so a second encerrar does not close the transport
    // again.
    if (estavaAtiva)
        m_transporte.fechar();
    agendaMudou();
}

void ConversaLinha::enviar(const QByteArray &linha)
{
    // Lines given while not connected, the probe included, are dropped without any trace.
    if (!conectada())
        return;
    rastrear(QStringLiteral(">"), linha);
    m_transporte.enviar(linha);
}

void ConversaLinha::pararPong()
{
    m_pong.reset();
    agendaMudou();
}

void ConversaLinha::falhar(FimConversa fim)
{
    encerrar();
    if (m_ouvinte)
        m_ouvinte->terminou(fim);
}

void ConversaLinha::aoConectar()
{
    // A connect that arrives after the end, or a second one, is ignored.
    if (m_estado != Estado::Conectando)
        return;
    m_estado = Estado::Conectada;
    m_proximaTentativa.reset();
    m_ping = m_relogio() + m_tempos.ping;
    agendaMudou();
    if (m_ouvinte)
        m_ouvinte->conectada();
}

void ConversaLinha::aoReceber(QByteArrayView bytes)
{
    if (!conectada())
        return;
    // A listener may end or restart the conversation inside resposta; the session check stops this
    // loop before it feeds leftover lines to the new session.
    const quint64 sessao = m_sessao;
    m_leitor.acrescentar(bytes);
    while (std::optional<QByteArray> linha = m_leitor.proxima()) {
        rastrear(QStringLiteral("<"), *linha);
        const std::optional<Resposta> resposta = lerResposta(*linha);
        if (!resposta) {
            falhar(FimConversa::RespostaInvalida);
            return;
        }
        // Code 50 answers the probe: its wait is cleared, and the next probe keeps its schedule.
        if (resposta->codigo == 50)
            pararPong();
        if (m_ouvinte)
            m_ouvinte->resposta(*resposta);
        if (sessao != m_sessao)
            return;
    }
    // After every complete line is read, a partial line that is too long ends the conversation.
    if (m_leitor.excedido())
        falhar(FimConversa::RespostaInvalida);
}

void ConversaLinha::aoDesconectar()
{
    if (!conectada())
        return;
    falhar(FimConversa::ServidorFechou);
}

void ConversaLinha::avancar()
{
    const quint64 sessao = m_sessao;
    while (sessao == m_sessao && ativa()) {
        const qint64 agora = m_relogio();
        // The earliest timer due, in a fixed order among equals.
        std::optional<qint64> *devido = nullptr;
        // On equal times this order decides: deadline check, probe answer, attempt, then probe.
        for (std::optional<qint64> *t : {&m_verificacao, &m_pong, &m_proximaTentativa, &m_ping}) {
            if (*t && **t <= agora && (!devido || **t < **devido))
                devido = t;
        }
        if (!devido)
            break;
        if (devido == &m_verificacao) {
            // Only a time strictly past the deadline fails. With checks every 5000 ms from a start
            // at 1000, the check at 601000 passes and the one at 606000 fails.
            if (agora > m_prazo) {
                falhar(FimConversa::SemResposta);
                return;
            }
            // The minimum of 1 keeps a zero interval from firing again at the same instant
            // forever.
            m_verificacao = agora + std::max<qint64>(1, m_tempos.verificacaoPrazo);
        } else if (devido == &m_pong) {
            falhar(FimConversa::SemResposta);
            return;
        } else if (devido == &m_proximaTentativa) {
            // Defaults: ten attempts 3000 ms apart, so the conversation fails 30000 ms after the
            // start, one full interval after the last attempt.
            if (m_tentativas >= m_tempos.tentativas) {
                falhar(FimConversa::SemConexao);
                return;
            }
            tentar(agora);
        } else {
            m_ping = agora + std::max<qint64>(1, m_tempos.ping);
            // A probe still unanswered keeps its own wait.
            if (!m_pong)
                m_pong = agora + m_tempos.pong;
            enviar("50\r\n");
        }
    }
    // Reported once, after every due deadline has been handled.
    agendaMudou();
}

std::optional<qint64> ConversaLinha::proximoEvento() const
{
    std::optional<qint64> proximo;
    for (const std::optional<qint64> &t : {m_verificacao, m_pong, m_proximaTentativa, m_ping}) {
        if (t && (!proximo || *t < *proximo))
            proximo = t;
    }
    return proximo;
}

void ConversaLinha::agendaMudou()
{
    if (m_aoMudarAgenda)
        m_aoMudarAgenda();
}

void ConversaLinha::rastrear(const QString &sentido, const QByteArray &linha)
{
    if (m_rastro)
        m_rastro(sentido + QLatin1Char(' ') + linhaParaRastro(linha));
}

} // namespace diads::internet
