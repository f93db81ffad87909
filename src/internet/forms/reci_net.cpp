/*
 * Receipt window for Internet sends. JanelaMidia supplies the window and the media folder, and
 * emitir asks for receipts in Enviados mode. It reports success when emitirRecibos returns a
 * value.
 */
#include "internet/forms/reci_net.h"

namespace diads {

TF_ReciNET::TF_ReciNET(store::Database &dados, Prompter &prompter, QWidget *parent,
                       reports::Impressao impressao)
    : JanelaMidia(QStringLiteral("Emitir Recibos - Internet"), QStringLiteral("Salvar os recibos em PDF"),
                  QStringLiteral("recibos"), prompter, std::move(impressao), parent),
      m_tabelas(dados)
{
    setObjectName(QStringLiteral("F_ReciNET"));
}

bool TF_ReciNET::emitir(const QString &pastaMidia, const reports::Impressao &impressao)
{
    return m_emissao.emitirRecibos(pastaMidia, m_tabelas, impressao, entrega::ModoRelacao::Enviados)
        .has_value();
}

} // namespace diads
