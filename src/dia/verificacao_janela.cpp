#include "dia/verificacao_janela.h"

#include "dia/verificacao_relatorio.h"

namespace diads::dia {

QString tituloVerificando()
{
    return QString::fromUtf8(kTituloVerificando);
}

QString tituloVerificadas(const QString &inscricao)
{
    return QString::fromUtf8(kTituloVerificadas) + inscricao + QLatin1Char(']');
}

bool apresentarPendencias(JanelaPendencias &janela, const QString &inscricao,
                          const RelatorioPendencias &relatorio, bool interativo)
{
    if (!interativo && relatorio.vazio())
        return true;
    return janela.mostrar(inscricao, relatorio.linhas(), !interativo);
}

} // namespace diads::dia
