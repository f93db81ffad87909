#include "internet/cliente_linha_tcp.h"

namespace diads::internet {

ClienteLinhaTcp::ClienteLinhaTcp(QObject *parent)
    : QObject(parent), m_socket(this), m_timer(this), m_limiteFechamento(this),
      m_conversa(*this, [this] { return m_relogio.elapsed(); })
{
    m_relogio.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { m_conversa.avancar(); });
    m_limiteFechamento.setSingleShot(true);
    m_limiteFechamento.setInterval(kLimiteFechamento);
    connect(&m_limiteFechamento, &QTimer::timeout, this, [this] { m_socket.abort(); });
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        if (!m_fechado)
            m_conversa.aoConectar();
    });
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
        if (m_fechado)
            m_socket.readAll(); // the conversation has ended: nothing more is for it
        else
            m_conversa.aoReceber(m_socket.readAll());
    });
    connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
        m_limiteFechamento.stop();
        if (m_fechado)
            return;
        // Whatever arrived before the close is read first.
        if (m_socket.bytesAvailable() > 0)
            m_conversa.aoReceber(m_socket.readAll());
        m_conversa.aoDesconectar();
    });
    m_conversa.setAoMudarAgenda([this] { agendar(); });
}

ClienteLinhaTcp::~ClienteLinhaTcp()
{
    // The last lines of a conversation that just ended still leave (the
    // command line ends right after a send), within the same bound.
    if (m_socket.state() == QAbstractSocket::ClosingState)
        m_socket.waitForDisconnected(kLimiteFechamento);
}

void ClienteLinhaTcp::setServidor(const QString &host, quint16 porta)
{
    m_host = host;
    m_porta = porta;
}

void ClienteLinhaTcp::conectar()
{
    m_limiteFechamento.stop();
    m_socket.abort();
    m_fechado = false;
    m_socket.connectToHost(m_host, m_porta);
}

void ClienteLinhaTcp::enviar(const QByteArray &bytes)
{
    m_socket.write(bytes);
}

void ClienteLinhaTcp::fechar()
{
    // What the conversation sent last (the "50" that follows a "02") reaches
    // the server before the close: a graceful close that writes what is
    // queued, aborted only if it takes longer than kLimiteFechamento. No signal
    // of this socket reaches the conversation once it has ended.
    m_fechado = true;
    if (m_socket.state() != QAbstractSocket::ConnectedState) {
        m_socket.abort();
        return;
    }
    m_socket.flush();
    m_socket.disconnectFromHost();
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_limiteFechamento.start();
}

void ClienteLinhaTcp::agendar()
{
    const std::optional<qint64> proximo = m_conversa.proximoEvento();
    if (!proximo) {
        m_timer.stop();
        return;
    }
    m_timer.start(int(std::clamp<qint64>(*proximo - m_relogio.elapsed(), 0, 24 * 3600 * 1000)));
}

} // namespace diads::internet
