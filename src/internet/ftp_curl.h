#pragma once

#include "internet/transferencia_ftp.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

namespace diads::internet {

class TrabalhoFtp;

// The FTP client over libcurl on a worker thread of its own. Progress is
// reported at most ten times a second; results come back as queued signals.
// Destroying it aborts the transfer and joins the thread.
class FtpCurl : public QObject, public TransferenciaFtp
{
    Q_OBJECT

public:
    explicit FtpCurl(QObject *parent = nullptr);
    ~FtpCurl() override;

    void conectar(const ParametrosFtp &parametros) override;
    bool conectado() const override { return m_conectado; }
    void enviar(const QString &arquivo, const QString &nomeRemoto) override;
    void baixar(const QString &nomeRemoto, const QString &arquivo) override;
    void desconectar() override;

private:
    void receberConexao(quint64 geracao, bool ok);
    void receberProgresso(quint64 geracao, qint64 feito, qint64 total);
    void receberFim(quint64 geracao, bool ok);

    QThread m_thread;
    TrabalhoFtp *m_trabalho = nullptr; // lives in m_thread
    std::shared_ptr<std::atomic<quint64>> m_geracao;
    bool m_conectado = false;
};

} // namespace diads::internet
