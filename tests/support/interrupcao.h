#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace diads::test {

// Runs `programa` with `args` until it stops at the test pause `ponto`
// (DIADS_PAUSA), then kills it (kill -9). True when it stopped there.
inline bool interromper(const QString &programa, const QString &ponto, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DIADS_PAUSA"), ponto);
    p.setProcessEnvironment(env);
    p.start(programa, args);
    if (!p.waitForStarted())
        return false;
    p.setReadChannel(QProcess::StandardError);
    QByteArray saida;
    while (!saida.contains("PAUSA") && p.state() == QProcess::Running) {
        p.waitForReadyRead(1000);
        saida += p.readAllStandardError();
    }
    const QByteArray marca = QByteArray("PAUSA ") + ponto.toUtf8();
    const bool parou = saida.contains(marca);
    p.kill();
    p.waitForFinished();
    return parou;
}

} // namespace diads::test
