/*
 * Builds the send's parameters from this run's configuration, reading the FTP login from the
 * Parametros section of the ini file and falling back to the built-in login when a key is absent.
 */
#include "internet/parametros_envio.h"

#include "shell/ini_file.h"

namespace diads::internet {

ParametrosEnvio parametrosEnvio(const Configuracao &config, const QString &arquivoIni)
{
    const IniFile ini = IniFile::load(arquivoIni);
    const QString secao = QStringLiteral("Parametros");
    ParametrosEnvio p;
    p.host = config.IpServidor;
    p.portaSocket = quint16(config.PortaSocket);
    // At least one try, even when SocketRetry is zero or negative.
    p.tempos.tentativas = std::max(1, config.SocketRetry);
    // Widened before multiplying by 1000, so 30 gives 30000 without int overflow.
    p.tempos.prazo = qint64(config.TimeOutEnvio) * 1000;
    p.ftp.host = config.IpServidor;
    p.ftp.porta = config.PortaFtp;
    p.ftp.usuario =
        ini.readString(secao, QStringLiteral("UsuarioFtpEnvio"), QString::fromLatin1(kUsuarioFtpEnvio));
    p.ftp.senha = ini.readString(secao, QStringLiteral("SenhaFtpEnvio"), QString::fromLatin1(kSenhaFtpEnvio));
    p.ftp.passivo = config.FtpPassivo;
    // Without UsarProxy the proxy fields keep their defaults: no host and port 0.
    if (config.UsarProxy) {
        p.ftp.proxyHost = config.IPProxy;
        p.ftp.proxyPorta = config.PortaProxy;
    }
    return p;
}

} // namespace diads::internet
