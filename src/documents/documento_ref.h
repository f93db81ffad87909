#pragma once

#include "core/referencia.h"
#include "core/tipo_documento.h"

#include <QString>

#include <optional>

namespace diads {

// A document named from outside the windows (dia-ds-cli): "IE MM/AAAA [--tipo
// dia|ds|cafe]". The IE is typed with or without its separators; "dia" (the
// default) is the KADDIA.DB record (DIA-ICMS, DS or DS Indústria), "ds" the
// DS-MEE/EPPE, "cafe" the coffee declaration.
struct DocumentoRef
{
    QString nrInscEst; // stored form, "081.234.56-7"
    MesReferencia mes;
    TipoDocumento tipo = TipoDocumento::Dia;

    // Nothing, with the reason in `erro`, when a part cannot be read.
    static std::optional<DocumentoRef> ler(const QString &inscricao, const QString &mes, const QString &tipo,
                                           QString *erro);
    // An IE with or without separators in its stored form; empty when it is not 9 digits.
    static QString lerInscricao(const QString &inscricao);
    // "dia", "ds", "cafe".
    static QString nomeTipo(TipoDocumento tipo);
};

} // namespace diads
