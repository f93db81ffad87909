/*
 * Decides whether the pending report needs its window: a non-interactive check with an empty
 * report returns true without showing anything.
 */
#include "dia/verificacao_janela.h"

#include "core/prompter.h"
#include "dia/verificacao_relatorio.h"

namespace diads::dia {

bool apresentarPendencias(Prompter &prompter, const QString &inscricao,
                          const RelatorioPendencias &relatorio, bool interativo)
{
    if (!interativo && relatorio.vazio())
        return true;
    return prompter.pendingReport(inscricao, relatorio.linhas(), !interativo);
}

} // namespace diads::dia
