#include "core/tipo_documento.h"

#include "core/referencia.h"

namespace diads {

std::optional<DiaTipo> diaTipoFromCode(std::optional<int> code)
{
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

QString rotuloConsulta(EspecieDocumento especie)
{
    switch (especie) {
    case EspecieDocumento::Ds:
        return QStringLiteral("DS      ");
    case EspecieDocumento::DsIndustria:
        return QStringLiteral("DS Indústria");
    case EspecieDocumento::DsMee:
        return QStringLiteral("DS - MEE/EPPE");
    case EspecieDocumento::Cafe:
        return QStringLiteral("Declaração Movimento de Café");
    case EspecieDocumento::DiaIcms:
        break;
    }
    return QStringLiteral("DIA - ICMS");
}

QString rotuloGeracao(EspecieDocumento especie)
{
    switch (especie) {
    case EspecieDocumento::Ds:
        return QStringLiteral("DS       ");
    case EspecieDocumento::DsIndustria:
        return QStringLiteral("DS Ind.  ");
    case EspecieDocumento::DsMee:
        return QStringLiteral("DS-MEE   ");
    case EspecieDocumento::Cafe:
        return QStringLiteral("CAFÉ     ");
    case EspecieDocumento::DiaIcms:
        break;
    }
    return QStringLiteral("DIA-ICMS ");
}

QString rotuloCurto(EspecieDocumento especie)
{
    switch (especie) {
    case EspecieDocumento::Ds:
        return QStringLiteral("DS      ");
    case EspecieDocumento::DsIndustria:
        return QStringLiteral("DS Ind. ");
    case EspecieDocumento::DsMee:
        return QStringLiteral("DS-MEE");
    case EspecieDocumento::Cafe:
        return QStringLiteral("CAFÉ");
    case EspecieDocumento::DiaIcms:
        break;
    }
    return QStringLiteral("DIA-ICMS");
}

QString rotuloDocContribuinte(int tpdoc, const QString &stcafe)
{
    QString text = tpdoc != kTpDocDia ? QStringLiteral("DS-MEE") : QStringLiteral("DIA e DS");
    if (stcafe == QLatin1String("S"))
        text += QStringLiteral("/CAFÉ");
    return text;
}

} // namespace diads
