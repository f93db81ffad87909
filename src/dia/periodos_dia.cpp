/*
 * Decides the reference-dependent switches of the declaration by comparing the reference, as
 * AAAAMM text, with threshold constants. It also derives small values from the reference and the
 * kind alone. Each switch is on from its threshold month onward.
 */
#include "dia/periodos_dia.h"

#include "dia/mensagens_dia.h"

namespace diads::dia {

namespace {

bool aPartirDe(const MesReferencia &ref, const char *limiar)
{
    // This compares texts, so it depends on toAAAAMM and the thresholds having the same fixed
    // width.
    return ref.toAAAAMM() >= QLatin1String(limiar);
}

} // namespace

bool temTipo(const MesReferencia &ref)
{
    return aPartirDe(ref, kInicioDiaTipo);
}

bool ofereceDsIndustria(const MesReferencia &ref)
{
    return aPartirDe(ref, kInicioDsIndustria);
}

bool recusaCodigo1341(const MesReferencia &ref)
{
    return aPartirDe(ref, kInicioEmpregadosSeis);
}

bool citaCodigos900(const MesReferencia &ref)
{
    return aPartirDe(ref, kInicioLayout2003);
}

QList<DiaTipo> tiposOferecidos(const MesReferencia &ref)
{
    QList<DiaTipo> tipos{DiaTipo::DiaIcms, DiaTipo::Ds};
    if (ofereceDsIndustria(ref))
        tipos << DiaTipo::DsIndustria;
    return tipos;
}

QString codigoReceitaLinha40(const MesReferencia &ref, DiaTipo tipo)
{
    // DS Indústria chosen before its start month falls back to the DS code.
    return tipo == DiaTipo::DsIndustria && ofereceDsIndustria(ref) ? QString::fromLatin1(kCodigoDsIndustria)
                                                                   : QString::fromLatin1(kCodigoDs);
}

QString descricaoEstoque(const MesReferencia &ref, int campo)
{
    // Campos 36 and 37 use the previous year, and 36 and 38 are initial stock. For a reference in
    // year Y, campo 37 gives the final description with Y-1. Any other campo number gets the final
    // description with Y. The year is zero-padded to four digits.
    const bool anterior = campo == 36 || campo == 37;
    const bool inicial = campo == 36 || campo == 38;
    const int ano = anterior ? ref.year() - 1 : ref.year();
    return QString::fromUtf8(inicial ? kDescricaoEstoqueInicial : kDescricaoEstoqueFinal) +
           QStringLiteral("%1)").arg(ano, 4, 10, QLatin1Char('0'));
}

QDate inicioDoMesApos(const MesReferencia &ref, int meses)
{
    return ref.addMonths(meses).firstDay();
}

bool vencimentoNaJanela(const MesReferencia &ref, const QDate &vencimento)
{
    // The window is half-open: for reference month M it accepts due dates up to the last day of
    // M+6.
    return vencimento >= ref.firstDay() && vencimento < inicioDoMesApos(ref, 7);
}

} // namespace diads::dia
