/*
 * Maps the stored DIATIPO and TPDOC codes to declaration kinds, and each kind to its form kind and
 * its labels. A record's DiaTipo becomes an EspecieDocumento through especie, and that becomes the
 * TipoDocumento for opening a form through tipoDocumento. The labels come from one table indexed
 * by EspecieDocumento.
 */
#include "core/tipo_documento.h"

#include "core/referencia.h"

namespace diads {

std::optional<DiaTipo> diaTipoFromCode(std::optional<int> code)
{
    // A null code is read as 0, so both null and 0 give DIA-ICMS.
    switch (code.value_or(0)) {
    case 0:
        return DiaTipo::DiaIcms;
    case 1:
        return DiaTipo::Ds;
    case 2:
        return DiaTipo::DsIndustria;
    default:
        return std::nullopt;
    }
}

DiaTipo diaTipoEfetivo(const MesReferencia &ref, DiaTipo stored)
{
    // The AAAAMM texts are compared as text: 12/2001 gives "200112", which sorts before "200201",
    // so the record is DIA-ICMS whatever it stores.
    return ref.toAAAAMM() < QLatin1String(kInicioDiaTipo) ? DiaTipo::DiaIcms : stored;
}

EspecieDocumento especie(DiaTipo tipo)
{
    switch (tipo) {
    case DiaTipo::Ds:
        return EspecieDocumento::Ds;
    case DiaTipo::DsIndustria:
        return EspecieDocumento::DsIndustria;
    case DiaTipo::DiaIcms:
        break;
    }
    // Any value the switch does not list also ends here, as DIA-ICMS.
    return EspecieDocumento::DiaIcms;
}

TipoDocumento tipoDocumento(EspecieDocumento especie)
{
    switch (especie) {
    case EspecieDocumento::DsMee:
        return TipoDocumento::DsMee;
    case EspecieDocumento::Cafe:
        return TipoDocumento::Cafe;
    case EspecieDocumento::DiaIcms:
    case EspecieDocumento::Ds:
    case EspecieDocumento::DsIndustria:
        break;
    }
    // The three DIA kinds share one form kind.
    return TipoDocumento::Dia;
}

QString rotuloRadio(DiaTipo tipo)
{
    switch (tipo) {
    case DiaTipo::Ds:
        return QStringLiteral("DS");
    case DiaTipo::DsIndustria:
        return QStringLiteral("DS Indústria");
    case DiaTipo::DiaIcms:
        break;
    }
    return QStringLiteral("DIA-ICMS");
}

namespace {

// The labels of each kind, in the order of EspecieDocumento: consult list,
// generation list (9 characters) and short label (8 characters at most).
struct Rotulos
{
    const char *consulta;
    const char *geracao;
    const char *curto;
};

// Rows are looked up by the enum's integer value, so their order must follow the order of the
// EspecieDocumento declaration, one row per enumerator.
constexpr Rotulos kRotulos[] = {
    {"DIA - ICMS", "DIA-ICMS ", "DIA-ICMS"},
    {"DS      ", "DS       ", "DS      "},
    {"DS Indústria", "DS Ind.  ", "DS Ind. "},
    {"DS - MEE/EPPE", "DS-MEE   ", "DS-MEE"},
    {"Declaração Movimento de Café", "CAFÉ     ", "CAFÉ"},
};

const Rotulos &rotulos(EspecieDocumento especie)
{
    return kRotulos[int(especie)];
}

} // namespace

QString rotuloConsulta(EspecieDocumento especie)
{
    return QString::fromUtf8(rotulos(especie).consulta);
}

QString rotuloGeracao(EspecieDocumento especie)
{
    return QString::fromUtf8(rotulos(especie).geracao);
}

QString rotuloCurto(EspecieDocumento especie)
{
    return QString::fromUtf8(rotulos(especie).curto);
}

QString rotuloDocContribuinte(int tpdoc, const QString &stcafe)
{
    // Any TPDOC other than 0, including unknown codes, is labelled DS-MEE.
    QString text = tpdoc != kTpDocDia ? QStringLiteral("DS-MEE") : QStringLiteral("DIA e DS");
    if (stcafe == QLatin1String("S"))
        text += QStringLiteral("/CAFÉ");
    return text;
}

} // namespace diads
