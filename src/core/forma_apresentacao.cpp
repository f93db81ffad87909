/*
 * Converts between the stored codes of a presentation form and the enum, and gives its labels and
 * flags. Each enumerator's value is its code, so STTIPO, STORIGINAL and the enum correspond one to
 * one.
 */
#include "core/forma_apresentacao.h"

namespace diads {

std::optional<FormaApresentacao> formaFromSttipo(std::optional<int> sttipo)
{
    // For example, 2 gives OriginalForaDoPrazo, while 4, -1 and a null field give nothing, so a
    // bad stored code never becomes an enum value.
    if (!sttipo || *sttipo < 0 || *sttipo > 3)
        return std::nullopt;
    return static_cast<FormaApresentacao>(*sttipo);
}

std::optional<FormaApresentacao> formaFromStoriginal(const QString &storiginal)
{
    // The text must be exactly one character from '0' to '3'. "2" gives OriginalForaDoPrazo, while
    // " 2", "02" and an empty text give nothing.
    if (storiginal.size() != 1 || storiginal.at(0) < QLatin1Char('0') || storiginal.at(0) > QLatin1Char('3'))
        return std::nullopt;
    return static_cast<FormaApresentacao>(storiginal.at(0).unicode() - '0');
}

QString storiginal(FormaApresentacao forma)
{
    return QString::number(codigo(forma));
}

QString textoLongo(FormaApresentacao forma)
{
    switch (forma) {
    case FormaApresentacao::RetificadoraNoPrazo:
        return QStringLiteral("Retificadora no prazo");
    case FormaApresentacao::OriginalForaDoPrazo:
        return QStringLiteral("Original fora do prazo");
    case FormaApresentacao::RetificadoraForaDoPrazo:
        return QStringLiteral("Retificadora fora do prazo");
    case FormaApresentacao::OriginalNoPrazo:
        // OriginalNoPrazo falls through to the shared return below, which is also the text for any
        // value outside the four enumerators.
        break;
    }
    return QStringLiteral("Original no prazo");
}

QString textoCurto(FormaApresentacao forma)
{
    switch (forma) {
    case FormaApresentacao::RetificadoraNoPrazo:
        return QStringLiteral("Ret. no prazo");
    case FormaApresentacao::OriginalForaDoPrazo:
        return QStringLiteral("Orig. fora do prazo");
    case FormaApresentacao::RetificadoraForaDoPrazo:
        return QStringLiteral("Ret. fora do prazo");
    case FormaApresentacao::OriginalNoPrazo:
        break;
    }
    return QStringLiteral("Orig. no prazo");
}

bool foraDoPrazo(FormaApresentacao forma)
{
    return forma == FormaApresentacao::OriginalForaDoPrazo ||
           forma == FormaApresentacao::RetificadoraForaDoPrazo;
}

bool retificadora(FormaApresentacao forma)
{
    return forma == FormaApresentacao::RetificadoraNoPrazo ||
           forma == FormaApresentacao::RetificadoraForaDoPrazo;
}

} // namespace diads
