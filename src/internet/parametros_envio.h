#pragma once

#include "internet/conversa_linha.h"
#include "internet/transferencia_ftp.h"
#include "shell/configuracao.h"

namespace diads::internet {

// The FTP login of the send when KadDia.ini names none ([Parametros]
// UsuarioFtpEnvio and SenhaFtpEnvio).
inline constexpr const char *kUsuarioFtpEnvio = "FTPSendXKqrs";
inline constexpr const char *kSenhaFtpEnvio = "qUoRxVaLtEmNpz";

// Everything a send needs from the configuration.
struct ParametrosEnvio
{
    QString host;
    quint16 portaSocket = 1081;
    TemposConversa tempos;
    ParametrosFtp ftp;
};

// From the configuration of this run and the FTP login of `arquivoIni`.
ParametrosEnvio parametrosEnvio(const Configuracao &config,
                                const QString &arquivoIni = arquivoConfiguracao());

} // namespace diads::internet
