/*
 * Sets up the Internet-sending news window and, on every close, writes its check box state into
 * one of two flags of a Configuracao. The parent widget's object name picks the flag, so the send
 * window must be the parent for Envio to be set.
 */
#include "shell/forms/novidades_internet.h"

#include "shell/configuracao.h"

namespace diads {

namespace {
QString noticias()
{
    return QStringLiteral(
        "1. Antes de enviar as declarações, conecte o computador à Internet.\n"
        "\n"
        "2. Para o envio de declarações o CPF do contabilista substitui o antigo número do CRC. "
        "Informe o CPF do contabilista responsável nos campos de identificação.\n"
        "\n"
        "3. A senha de envio é obtida no sítio da Secretaria de Estado da Fazenda na Internet, no "
        "cadastro de contabilistas. Em caso de esquecimento, solicite no mesmo sítio o reenvio da "
        "senha, que será remetida ao e-mail cadastrado.\n"
        "\n"
        "4. A validação das declarações enviadas chega por e-mail, no endereço cadastrado pelo "
        "contabilista.\n"
        "\n"
        "5. Em caso de dúvidas entre em contato com a Secretaria de Estado da Fazenda pelo "
        "atendimento publicado em seu sítio na Internet ou procure a Agência da Receita Estadual "
        "de sua jurisdição.");
}
} // namespace

// Delegates to the global configuracao(); either way the dialog holds a reference that must
// outlive it.
TF_NovidadesInterNet::TF_NovidadesInterNet(QWidget *parent) : TF_NovidadesInterNet(parent, configuracao()) {}

TF_NovidadesInterNet::TF_NovidadesInterNet(QWidget *parent, Configuracao &config)
    : TF_Novidades(
          QStringLiteral("F_NovidadesInterNet"),
          QStringLiteral("Informações importantes para o envio de informações tributárias via internet"),
          noticias(), parent),
      m_config(config)
{
}

// Runs for OK, Esc and the title bar's close alike, so the flag is stored however the window
// closes. The base done comes last so the dialog still ends normally.
void TF_NovidadesInterNet::done(int r)
{
    const bool exibir = marcado();
    // A parent named "F_EnvioiNET" lowers to "f_envioinet" and sets Envio; any other name, or no
    // parent, sets Atualiza.
    const bool doEnvio =
        parentWidget() && parentWidget()->objectName().toLower() == QLatin1String("f_envioinet");
    (doEnvio ? m_config.Envio : m_config.Atualiza) = exibir;
    TF_Novidades::done(r);
}

} // namespace diads
