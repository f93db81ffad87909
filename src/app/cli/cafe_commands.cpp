/*
 * Thin CLI wrappers that print the stored coffee declaration of one taxpayer and month, or run its
 * verification through imprimirRelatorio.
 */
#include "app/cli/cafe_commands.h"

#include "app/cli/relatorio_cli.h"
#include "cafe/exibicao_cafe.h"
#include "cafe/verificacao_cafe.h"

namespace diads::cli {

int mostrarCafe(CliContext &c, const DocumentoRef &doc)
{
    for (const QString &linha : cafe::exibirDeclaracaoCafe(c.database(), doc.nrInscEst, doc.mes))
        c.out() << linha << '\n';
    return Ok;
}

int verificarCafe(CliContext &c, const DocumentoRef &doc)
{
    // The verification receives the month as toAAAAMM, while the not-found text shows it as
    // toMMAAAA.
    return imprimirRelatorio(c,
                             cafe::verificarDeclaracaoCafe(c.database(), doc.nrInscEst, doc.mes.toAAAAMM()),
                             QStringLiteral("Não existe declaração do café de %1 na referência %2.")
                                 .arg(doc.nrInscEst, doc.mes.toMMAAAA()));
}

} // namespace diads::cli
