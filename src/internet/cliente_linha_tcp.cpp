#include "internet/cliente_linha_tcp.h"

namespace diads::internet {

ClienteLinhaTcp::ClienteLinhaTcp(QObject *parent)
    : QObject(parent), m_socket(this), m_timer(this),
      m_conversa(*this, [this] { return m_relogio.elapsed(); })
{
    m_relogio.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { m_conversa.avancar(); });
    connect(&m_socket, &QTcpSocket::connected, this, [this] { m_conversa.aoConectar(); });
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] { m_conversa.aoReceber(m_socket.readAll()); });
    connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
        // Whatever arrived before the close is read first.
        if (m_socket.bytesAvailable() > 0)
            m_conversa.aoReceber(m_socket.readAll());
        m_conversa.aoDesconectar();
    });
    m_conversa.setAoMudarAgenda([this] { agendar(); });
}

void ClienteLinhaTcp::setServidor(const QString &host, quint16 porta)
{
    m_host = host;
    m_porta = porta;
}

void ClienteLinhaTcp::conectar()
{
    m_socket.abort();
    m_socket.connectToHost(m_host, m_porta);
}

void ClienteLinhaTcp::enviar(const QByteArray &bytes)
{
    m_socket.write(bytes);
}

void ClienteLinhaTcp::fechar()
{
    // abort(), not close(): no signal of this socket reaches the conversation
    // once it has ended.
    m_socket.abort();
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
