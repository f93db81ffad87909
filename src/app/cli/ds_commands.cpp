/*
 * Carries the DS-MEE/EPPE branches of "mostrar" and "verificar": the stored form lines, or the
 * verification report of one declaration.
 */
#include "app/cli/ds_commands.h"

#include "app/cli/relatorio_cli.h"
#include "dia/exibicao_ds.h"
#include "dia/verificacao_ds.h"

namespace diads::cli {

int mostrarDs(CliContext &c, const DocumentoRef &doc)
{
    for (const QString &linha : dia::exibirDeclaracaoDs(c.database(), doc.nrInscEst, doc.mes))
        c.out() << linha << '\n';
    return Ok;
}

int verificarDs(CliContext &c, const DocumentoRef &doc)
{
    // The DS verification takes the month as AAAAMM, while the not-found message still shows
    // MM/AAAA.
    return imprimirRelatorio(c, dia::verificarDeclaracaoDs(c.database(), doc.nrInscEst, doc.mes.toAAAAMM()),
                             QStringLiteral("Não existe DS-MEE/EPPE de %1 na referência %2.")
                                 .arg(doc.nrInscEst, doc.mes.toMMAAAA()));
}

} // namespace diads::cli
