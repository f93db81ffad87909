#include "app/cli/command_groups.h"
#include "app/cli/documento_argumentos.h"

#include "reports/control_document.h"

namespace diads::cli {

namespace {

// The control code printed on the document's receipts, over its tables as stored.
int controle(CliContext &c)
{
    const DocumentoRef doc = lerDocumento(c);
    const auto code = reports::storedControlCode(c.database(), doc.tipo, doc.nrInscEst, doc.mes);
    if (!code) {
        throw NotFound(QStringLiteral("Documento não encontrado: %1 %2 (%3).")
                           .arg(doc.nrInscEst, doc.mes.toMMAAAA(), DocumentoRef::nomeTipo(doc.tipo)));
    }
    c.out() << *code << '\n';
    return Ok;
}

} // namespace

QList<Command> reportsCommands()
{
    return {{QStringLiteral("controle"), QStringLiteral("IE MM/AAAA [--tipo dia|ds|cafe]"),
             QStringLiteral("mostra o código de controle dos recibos do documento"), Needs::DataFolder,
             controle}};
}

} // namespace diads::cli
