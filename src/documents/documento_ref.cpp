/*
 * Parses the three command-line parts of a document reference in order (inscrição, month, kind),
 * stopping at the first part that fails and leaving its message in erro, and turns a kind back
 * into its name for output.
 */
#include "documents/documento_ref.h"

#include "registry/identificacao.h"

namespace diads {

std::optional<DocumentoRef> DocumentoRef::ler(const QString &inscricao, const QString &mes,
                                              const QString &tipo, QString *erro)
{
    DocumentoRef ref;
    ref.nrInscEst = lerInscricao(inscricao);
    // erro is written without a null check, so callers must pass a valid pointer.
    if (ref.nrInscEst.isEmpty()) {
        *erro = QStringLiteral("Inscrição Estadual inválida: %1 (9 dígitos, com ou sem separadores)")
                    .arg(inscricao);
        return std::nullopt;
    }
    const auto lido = MesReferencia::fromMMAAAA(NormalizarReferencia(mes));
    if (!lido) {
        *erro = QStringLiteral("Referência inválida: %1 (MM/AAAA)").arg(mes);
        return std::nullopt;
    }
    ref.mes = *lido;
    // Case-insensitive, and empty means dia: "", "DIA" and "Dia" all give TipoDocumento::Dia,
    // while "CAFE" gives Cafe.
    const QString nome = tipo.isEmpty() ? QStringLiteral("dia") : tipo.toLower();
    if (nome == QLatin1String("dia")) {
        ref.tipo = TipoDocumento::Dia;
    } else if (nome == QLatin1String("ds")) {
        ref.tipo = TipoDocumento::DsMee;
    } else if (nome == QLatin1String("cafe")) {
        ref.tipo = TipoDocumento::Cafe;
    } else {
        *erro = QStringLiteral("Tipo de documento inválido: %1 (dia, ds ou cafe)").arg(tipo);
        return std::nullopt;
    }
    return ref;
}

QString DocumentoRef::lerInscricao(const QString &inscricao)
{
    return inscricaoFormatada(inscricao);
}

QString DocumentoRef::nomeTipo(TipoDocumento tipo)
{
    switch (tipo) {
    case TipoDocumento::DsMee:
        return QStringLiteral("ds");
    case TipoDocumento::Cafe:
        return QStringLiteral("cafe");
    case TipoDocumento::Dia:
    // Nenhum falls through to "dia", so every name this returns is one that ler accepts.
    case TipoDocumento::Nenhum:
        break;
    }
    return QStringLiteral("dia");
}

} // namespace diads
