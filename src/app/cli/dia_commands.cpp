#include "app/cli/command_groups.h"

#include "dia/exibicao_dia.h"
#include "documents/documento_ref.h"

namespace diads::cli {

namespace {

// "mostrar IE MM/AAAA": the stored DIA-ICMS/DS declaration as its form shows it.
// It changes nothing.
int mostrar(CliContext &c)
{
    if (c.args().size() != 2)
        throw UsageError{QStringLiteral("informe a inscrição estadual e a referência")};
    QString erro;
    const std::optional<DocumentoRef> doc = DocumentoRef::ler(c.args().at(0), c.args().at(1), {}, &erro);
    if (!doc)
        throw UsageError{erro};
    for (const QString &linha : dia::exibirDeclaracao(c.database(), doc->nrInscEst, doc->mes))
        c.out() << linha << '\n';
    return Ok;
}

} // namespace

QList<Command> diaCommands()
{
    return {
        {QStringLiteral("mostrar"), QStringLiteral("IE MM/AAAA"),
         QStringLiteral("mostra a DIA-ICMS/DS gravada como o formulário a exibe"), true, mostrar},
    };
}

} // namespace diads::cli
