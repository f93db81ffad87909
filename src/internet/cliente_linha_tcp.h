#pragma once

#include "internet/conversa_linha.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

namespace diads::internet {

// The conversation over a real TCP connection on the event loop: socket events
// and one timer drive the state machine. Socket errors are not shown; a failed
// attempt simply waits for the next.
class ClienteLinhaTcp : public QObject, private Transporte
{
    Q_OBJECT

public:
    explicit ClienteLinhaTcp(QObject *parent = nullptr);
    ~ClienteLinhaTcp() override;

    // How long a closing connection may take to write what is queued.
    static constexpr int kLimiteFechamento = 2000;

    void setServidor(const QString &host, quint16 porta);
    ConversaLinha &conversa() { return m_conversa; }

private:
    void conectar() override;
    void enviar(const QByteArray &bytes) override;
    void fechar() override;
    void agendar();

    QString m_host;
    quint16 m_porta = 0;
    QTcpSocket m_socket;
    QTimer m_timer;
    QTimer m_limiteFechamento;
    bool m_fechado = false; // the conversation ended; the socket may still be writing its last bytes
    QElapsedTimer m_relogio;
    ConversaLinha m_conversa;
};

} // namespace diads::internet
