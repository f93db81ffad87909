#include "shell/config_internet.h"
#include "core/titulo.h"

#include "core/user_error.h"
#include "shell/configuracao.h"

namespace diads {

ConfigInternet::Campos ConfigInternet::carregar() const
{
    return {m_configuracao.UsarProxy, m_configuracao.IPProxy, QString::number(m_configuracao.PortaProxy),
            m_configuracao.FtpPassivo};
}

void ConfigInternet::gravar(const Campos &campos)
{
    // The order matters: a bad port stops the copy half-way, as the user has
    // always seen it, leaving the proxy switch and address already taken.
    m_configuracao.UsarProxy = campos.usarProxy;
    m_configuracao.IPProxy = campos.endereco;
    bool ok = false;
    const int porta = campos.porta.toInt(&ok, 10);
    if (!ok) {
        throw UserError(QString::fromUtf8(kTituloAplicacao),
                        QStringLiteral("'%1' não é um valor inteiro válido.").arg(campos.porta));
    }
    m_configuracao.PortaProxy = porta;
    m_configuracao.FtpPassivo = campos.ftpPassivo;
}

} // namespace diads
