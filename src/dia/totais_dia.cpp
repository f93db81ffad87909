/*
 * Computes a declaration's five calculated fields as plain sums of stored fields and lets them be
 * looked up by field name. valor and campoCalculado share the kCalculados name table, whose order
 * must match the values array built in valor.
 */
#include "dia/totais_dia.h"

#include "dia/declaracao_dia.h"
#include "store/record.h"

#include <array>
#include <functional>

namespace diads::dia {

namespace {

double soma(const DeclaracaoDia &d,
            std::initializer_list<std::reference_wrapper<const store::FieldRef>> campos)
{
    double total = 0;
    for (const store::FieldRef &campo : campos)
        total += d.valor(campo).value();
    return total;
}

constexpr std::array<const char16_t *, 5> kCalculados = {u"VLTOTDEB", u"VLSUBTOT11", u"VLTOTCRED", u"VLTOT24",
                                                         u"VLTOTICMS"};

} // namespace

TotaisDia calcularTotais(const DeclaracaoDia &d)
{
    using namespace kaddia;
    TotaisDia t;
    t.vlTotDeb = soma(d, {VLDEBPER, VLDEBOUT, VLESTCRED, VLOUTROS04});
    t.vlSubTot11 = soma(d, {VLCREDPER, VLCREDOUT, VLESTDEB, VLDEDUC, VLOUTROS10});
    // Campo 13 reuses the campo 11 total instead of summing its fields again.
    t.vlTotCred = t.vlSubTot11 + d.valor(VLSALDCRED).value();
    t.vlTot24 = soma(
        d, {VLICMSDIF, VLICMSSUB, VLICMSFUND, VLOUTROS19, VLOUTROS20, VLOUTROS21, VLOUTROS22, VLOUTROS23});
    t.vlTotIcms = soma(
        d, {VLVENC(40), VLVENC(41), VLVENC(42), VLVENC(43), VLVENC(44), VLVENC(45), VLVENC(46), VLVENC(47)});
    return t;
}

std::optional<double> TotaisDia::valor(QStringView campo) const
{
    const std::array<double, 5> valores = {vlTotDeb, vlSubTot11, vlTotCred, vlTot24, vlTotIcms};
    for (std::size_t i = 0; i < kCalculados.size(); ++i) {
        // The name match ignores case, so "vltotdeb" also finds VLTOTDEB.
        if (campo.compare(QStringView(kCalculados[i]), Qt::CaseInsensitive) == 0)
            return valores[i];
    }
    return std::nullopt;
}

bool campoCalculado(QStringView campo)
{
    // A default TotaisDia is enough here, because only the name decides whether a value is
    // returned.
    return TotaisDia().valor(campo).has_value();
}

} // namespace diads::dia
