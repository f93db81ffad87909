#pragma once

#include <QString>

namespace diads {

struct Configuracao;

// The rules of the "Configurações" dialog: the proxy and passive-FTP settings
// shown from the configuration and copied back into it whenever the dialog
// closes, whichever way it closes.
class ConfigInternet
{
public:
    // What the dialog shows: chb_Proxy, edi_Endereco, edi_Porta, chb_FtpPassivo.
    struct Campos
    {
        bool usarProxy = false;
        QString endereco;
        QString porta; // decimal text of PortaProxy
        bool ftpPassivo = false;

        bool operator==(const Campos &) const = default;
    };

    explicit ConfigInternet(Configuracao &configuracao) : m_configuracao(configuracao) {}

    // On show: the configuration's UsarProxy, IPProxy, PortaProxy and FtpPassivo.
    Campos carregar() const;

    // Copies the fields back in the order UsarProxy, IPProxy, PortaProxy,
    // FtpPassivo. A port that is not a decimal integer throws UserError
    // ("'abc' não é um valor inteiro válido.", captioned with the application
    // title) with UsarProxy and IPProxy already stored and PortaProxy and
    // FtpPassivo as they were.
    void gravar(const Campos &campos);

private:
    Configuracao &m_configuracao;
};

} // namespace diads
