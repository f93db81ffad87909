/*
 * Turns the command-line words that name a document into the forms the document lookup reads. The
 * month is first checked and padded to the windows' mask. The inscription, the padded month and
 * the kind are then handed to DocumentoRef::ler, and any part it rejects becomes a UsageError.
 */
#include "app/cli/documento_argumentos.h"

#include <QRegularExpression>

namespace diads::cli {

QString mesNaMascara(const QString &texto)
{
    // Anchored at both ends, so trailing or leading text fails. The year takes exactly two or four
    // digits, so "1/204" is rejected.
    static const QRegularExpression forma(QStringLiteral("^([0-9]{1,2})/([0-9]{2}|[0-9]{4})$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        throw UsageError{QStringLiteral("Referência inválida: %1 (MM/AAAA)").arg(texto)};
    return m.captured(1).leftJustified(2) + QLatin1Char('/') + m.captured(2).leftJustified(4);
}

DocumentoRef lerDocumento(CliContext &c, bool aceitaTipo)
{
    const QString tipo = aceitaTipo ? c.takeOption(QStringLiteral("--tipo")) : QString();
    // Exactly two positional words must remain: the inscription and the month.
    const QStringList &args = c.positional(
        2, 2, QStringLiteral("Informe a inscrição estadual e a referência (MM/AAAA) do documento."));
    QString erro;
    // Without --tipo the kind defaults to "dia", a DIA-ICMS/DS.
    const auto ref = DocumentoRef::ler(args.at(0), mesNaMascara(args.at(1)),
                                       tipo.isEmpty() ? QStringLiteral("dia") : tipo, &erro);
    if (!ref)
        throw UsageError{erro};
    return *ref;
}

} // namespace diads::cli
