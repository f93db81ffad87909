#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace diads::test {

// The simulated server of tools/ started for one test on ports it binds
// itself; stopped when this goes.
class ServidorSimulado
{
public:
    ServidorSimulado(const QString &script, const QStringList &argumentos)
    {
        m_processo.setProgram(QStringLiteral("/usr/bin/python3"));
        m_processo.setArguments(QStringList{script, QStringLiteral("--pasta"), m_pasta.path()} + argumentos);
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start();
        const QDeadlineTimer prazo(20000);
        while (!prazo.hasExpired() && m_processo.state() != QProcess::NotRunning) {
            if (!m_processo.canReadLine() && !m_processo.waitForReadyRead(int(prazo.remainingTime())))
                continue;
            const QList<QByteArray> partes = m_processo.readLine().trimmed().split(' ');
            if (partes.size() == 3 && partes[0] == "PORTAS") {
                portaLinha = quint16(partes[1].toUInt());
                portaFtp = quint16(partes[2].toUInt());
                return;
            }
        }
    }
    ~ServidorSimulado()
    {
        m_processo.kill();
        m_processo.waitForFinished();
    }
    bool pronto() const { return portaLinha != 0 && portaFtp != 0; }

    quint16 portaLinha = 0;
    quint16 portaFtp = 0;

    // Where the server's FTP side stores what it receives.
    QString pasta() const { return m_pasta.path(); }

private:
    QTemporaryDir m_pasta;
    QProcess m_processo;
};

} // namespace diads::test
