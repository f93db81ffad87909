#include "app/cli/documento_argumentos.h"

namespace diads::cli {

DocumentoRef lerDocumento(CliContext &c)
{
    const QString tipo = c.takeOption(QStringLiteral("--tipo"));
    if (c.args().size() < 2)
        throw UsageError{QStringLiteral("Informe a inscrição estadual e a referência (MM/AAAA) do documento.")};
    QString erro;
    const auto ref = DocumentoRef::ler(c.args().at(0), c.args().at(1), tipo.isEmpty() ? QStringLiteral("dia") : tipo, &erro);
    if (!ref)
        throw UsageError{erro};
    return *ref;
}

} // namespace diads::cli
