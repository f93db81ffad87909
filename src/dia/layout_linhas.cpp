/*
 * Picks one of three line layouts from a reference month and gives each layout's fixed line ranges
 * and special line numbers as text. Every function switches on the layout, and Desde2004 (or any
 * value outside the first two cases) falls through to the four-digit answer after the switch.
 */
#include "dia/layout_linhas.h"

namespace diads::dia {

Layout layoutDaReferencia(const MesReferencia &ref)
{
    // Fixed-width AAAAMM text sorts in date order, so comparing it as a string with the two start
    // constants chooses the layout.
    const QString aaaamm = ref.toAAAAMM();
    if (aaaamm < QLatin1String(kInicioLayout2003))
        return Layout::Ate2002;
    if (aaaamm < QLatin1String(kInicioLinhasQuatroDigitos))
        return Layout::Ano2003;
    return Layout::Desde2004;
}

FaixaLinhas faixaLado(Layout layout, Lado lado)
{
    const bool entradas = lado == Lado::Entradas;
    switch (layout) {
    case Layout::Ate2002:
        // FaixaLinhas compares as text, so with "00" to "39" a two-character number such as "25"
        // lies in range, while "4" sorts above "39" and falls outside it.
        return entradas ? FaixaLinhas{QStringLiteral("00"), QStringLiteral("39")}
                        : FaixaLinhas{QStringLiteral("40"), QStringLiteral("69")};
    case Layout::Ano2003:
        return entradas ? FaixaLinhas{QStringLiteral("13"), QStringLiteral("48")}
                        : FaixaLinhas{QStringLiteral("49"), QStringLiteral("84")};
    case Layout::Desde2004:
        break;
    }
    // The four-digit bounds also compare as text, for example "1100" <= "2102" <= "3900".
    return entradas ? FaixaLinhas{QStringLiteral("1100"), QStringLiteral("3900")}
                    : FaixaLinhas{QStringLiteral("5100"), QStringLiteral("7900")};
}

FaixaLinhas faixaEstimativa(Layout layout)
{
    switch (layout) {
    case Layout::Ate2002:
        return {QStringLiteral("41"), QStringLiteral("66")};
    case Layout::Ano2003:
        return {QStringLiteral("49"), QStringLiteral("80")};
    case Layout::Desde2004:
        break;
    }
    return {QStringLiteral("5100"), QStringLiteral("7900")};
}

QStringList linhasOutros(Layout layout)
{
    switch (layout) {
    case Layout::Ate2002:
        // Exactly three numbers in origin order (state, other states, abroad); LimparSaidasDS
        // reads positions 0 to 2.
        return {QStringLiteral("48"), QStringLiteral("58"), QStringLiteral("66")};
    case Layout::Ano2003:
        return {QStringLiteral("60"), QStringLiteral("71"), QStringLiteral("80")};
    case Layout::Desde2004:
        break;
    }
    return {QStringLiteral("5900"), QStringLiteral("6900"), QStringLiteral("7900")};
}

QStringList linhasVendas(Layout layout)
{
    switch (layout) {
    case Layout::Ate2002:
        return {QStringLiteral("41"), QStringLiteral("51"), QStringLiteral("61")};
    case Layout::Ano2003:
        return {QStringLiteral("49"), QStringLiteral("61"), QStringLiteral("73")};
    case Layout::Desde2004:
        break;
    }
    return {QStringLiteral("5100"), QStringLiteral("6100"), QStringLiteral("7100")};
}

} // namespace diads::dia
