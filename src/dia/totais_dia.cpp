#include "dia/totais_dia.h"

#include "dia/declaracao_dia.h"
#include "store/catalogue.h"

#include <array>

namespace diads::dia {

namespace {

// Field positions in KADDIA.DB, looked up once: the sums run after every typed value.
template <std::size_t N> std::array<int, N> indices(const std::array<const char16_t *, N> &names)
{
    const store::TableDef &def = store::tableDef(u"KADDIA.DB");
    std::array<int, N> result{};
    for (std::size_t i = 0; i < N; ++i)
        result[i] = def.fieldIndex(QStringView(names[i]));
    return result;
}

template <std::size_t N> double soma(const DeclaracaoDia &d, const std::array<int, N> &campos)
{
    double total = 0;
    for (int i : campos)
        total += d.valor(i).value();
    return total;
}

constexpr std::array<const char16_t *, 5> kCalculados = {u"VLTOTDEB", u"VLSUBTOT11", u"VLTOTCRED", u"VLTOT24",
                                                         u"VLTOTICMS"};

} // namespace

TotaisDia calcularTotais(const DeclaracaoDia &d)
{
    static const auto debitos = indices<4>({u"VLDEBPER", u"VLDEBOUT", u"VLESTCRED", u"VLOUTROS04"});
    static const auto creditos =
        indices<5>({u"VLCREDPER", u"VLCREDOUT", u"VLESTDEB", u"VLDEDUC", u"VLOUTROS10"});
    static const auto saldo = indices<1>({u"VLSALDCRED"});
    static const auto quadroB = indices<8>({u"VLICMSDIF", u"VLICMSSUB", u"VLICMSFUND", u"VLOUTROS19",
                                            u"VLOUTROS20", u"VLOUTROS21", u"VLOUTROS22", u"VLOUTROS23"});
    static const auto vencimentos = indices<8>({u"VLVENC40", u"VLVENC41", u"VLVENC42", u"VLVENC43",
                                                u"VLVENC44", u"VLVENC45", u"VLVENC46", u"VLVENC47"});
    TotaisDia t;
    t.vlTotDeb = soma(d, debitos);
    t.vlSubTot11 = soma(d, creditos);
    t.vlTotCred = t.vlSubTot11 + soma(d, saldo);
    t.vlTot24 = soma(d, quadroB);
    t.vlTotIcms = soma(d, vencimentos);
    return t;
}

std::optional<double> TotaisDia::valor(QStringView campo) const
{
    const std::array<double, 5> valores = {vlTotDeb, vlSubTot11, vlTotCred, vlTot24, vlTotIcms};
    for (std::size_t i = 0; i < kCalculados.size(); ++i) {
        if (campo.compare(QStringView(kCalculados[i]), Qt::CaseInsensitive) == 0)
            return valores[i];
    }
    return std::nullopt;
}

bool campoCalculado(QStringView campo)
{
    return TotaisDia().valor(campo).has_value();
}

} // namespace diads::dia
