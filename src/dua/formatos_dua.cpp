/*
 * Formatting and parsing helpers for the DUA's boxes: amounts, telephone, identification and
 * municipality code in printed form, the telephone as its edit stores it, typed dates, and the
 * FUNRES and identification-type tests. They are free functions sharing no state; the only outside
 * inputs are the currency format constant and the clock used for two-digit years.
 */
#include "dua/formatos_dua.h"

#include "core/clock.h"
#include "core/texto.h"

#include <QSet>
#include <QStringList>

namespace diads::dua {

QString valorDua(const Money &valor)
{
    return formatValue(QString::fromLatin1(kFormatoMoedaExibicao), valor);
}

namespace {

// The number without its area code: two groups of four.
constexpr int kDigitosNumero = 8;

} // namespace

QString telefoneImpresso(const QString &telefone)
{
    // Blanks at the ends are dropped, so the left padding that telefoneDigitado adds does not
    // count as digits.
    const QString digitos = trimBlanks(telefone);
    // Under eight characters there is no number to split, so the text is returned as is; empty
    // stays empty.
    if (digitos.size() < kDigitosNumero)
        return digitos;
    // Example: "2733334444" gives area "27" and number "33334444", printed "(27)3333-4444";
    // exactly eight digits leave the area empty and give "3333-4444".
    const QString area = digitos.chopped(kDigitosNumero);
    const QString numero = digitos.right(kDigitosNumero);
    return (area.isEmpty() ? QString() : QLatin1Char('(') + area + QLatin1Char(')')) + numero.left(4) +
           QLatin1Char('-') + numero.right(4);
}

QString telefoneDigitado(const QString &texto)
{
    // rightJustified pads only; a text longer than 10 is kept whole.
    return trimBlanks(texto).rightJustified(10, QLatin1Char(' '));
}

namespace {

// `digitos` with `separadores` inserted before the given positions (counted in
// the digits); a text of another length than `tamanho` is printed as typed.
QString comSeparadores(const QString &digitos, qsizetype tamanho,
                       std::initializer_list<std::pair<int, char>> separadores)
{
    // The positions must ascend. Example, CPF "12345678909" with 3, 6 and 9: "123" ".", "456" ".",
    // "789" "-", then the rest "09", giving "123.456.789-09".
    if (digitos.size() != tamanho)
        return digitos;
    QString texto;
    int inicio = 0;
    for (const auto &[posicao, separador] : separadores) {
        texto += digitos.mid(inicio, posicao - inicio) + QLatin1Char(separador);
        inicio = posicao;
    }
    return texto + digitos.mid(inicio);
}

} // namespace

QString identificacaoImpressa(const QString &tipo, const QString &digitos)
{
    // An empty or unknown type falls to Renavam, whose digits print unchanged.
    switch (tipoIdentificacao(tipo).value_or(TipoIdentificacao::Renavam)) {
    case TipoIdentificacao::Cpf:
        return comSeparadores(digitos, 11, {{3, '.'}, {6, '.'}, {9, '-'}});
    case TipoIdentificacao::Cgc:
        return comSeparadores(digitos, 14, {{2, '.'}, {5, '.'}, {8, '/'}, {12, '-'}});
    case TipoIdentificacao::InscricaoEstadual:
        // Example: "081234567" becomes "081.234.56-7".
        return comSeparadores(digitos, 9, {{3, '.'}, {6, '.'}, {8, '-'}});
    case TipoIdentificacao::Renavam:
        break;
    }
    return digitos;
}

QString codigoMunicipioImpresso(const QString &cdBanVaru)
{
    // Shorter than five characters: returned as given; anything after the fifth is dropped, so
    // "12345" becomes "1234-5".
    if (cdBanVaru.size() < 5)
        return cdBanVaru;
    return cdBanVaru.left(4) + QLatin1Char('-') + cdBanVaru.mid(4, 1);
}

std::optional<QDate> lerDataDigitada(const QString &texto)
{
    // Exactly two slashes are required; any other count is not a date.
    const QStringList partes = texto.split(QLatin1Char('/'));
    if (partes.size() != 3)
        return std::nullopt;
    int numeros[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString parte = trimBlanks(partes.at(i));
        bool ok = false;
        numeros[i] = parte.toInt(&ok);
        const bool tamanhoOk =
            i < 2 ? parte.size() >= 1 && parte.size() <= 2 : parte.size() == 2 || parte.size() == 4;
        // toInt accepts a leading sign, so '+' and '-' are refused explicitly.
        if (!ok || !tamanhoOk || parte.contains(QLatin1Char('+')) || parte.contains(QLatin1Char('-')))
            return std::nullopt;
        if (i == 2 && parte.size() == 2)
            numeros[2] += clock().today().year() / 100 * 100;
    }
    const QDate data(numeros[2], numeros[1], numeros[0]);
    // QDate refuses impossible combinations, such as day 31 in a 30-day month, which give nothing.
    return data.isValid() ? std::optional<QDate>(data) : std::nullopt;
}

bool semDigitos(const QString &texto)
{
    for (const QChar c : texto) {
        // Any character other than a blank or '/' counts as typed; empty text counts as nothing
        // typed.
        if (c != QLatin1Char(' ') && c != QLatin1Char('/'))
            return false;
    }
    return true;
}

bool codigoFunres(const QString &codigo)
{
    // A function-local static, built once on the first call.
    static const QSet<QString> codigos = {
        QStringLiteral("1210"), QStringLiteral("1228"), QStringLiteral("1236"), QStringLiteral("1244"),
        QStringLiteral("1252"), QStringLiteral("1287"), QStringLiteral("1295"), QStringLiteral("1309"),
        QStringLiteral("1317"), QStringLiteral("1325"), QStringLiteral("1406"), QStringLiteral("1414"),
        QStringLiteral("1430"), QStringLiteral("1449"), QStringLiteral("1465"), QStringLiteral("1473"),
        QStringLiteral("1481"), QStringLiteral("1490"), QStringLiteral("1503"), QStringLiteral("1511"),
        QStringLiteral("1600"), QStringLiteral("1708")};
    QString quatro = trimBlanks(codigo);
    // A five-character code with a dash at index 3, as "121-0", loses the dash before the lookup.
    if (quatro.size() == 5 && quatro.at(3) == QLatin1Char('-'))
        quatro.remove(3, 1);
    return codigos.contains(quatro);
}

std::optional<TipoIdentificacao> tipoIdentificacao(const QString &tipo)
{
    const QString t = trimBlanks(tipo);
    // Exactly one character from '1' to '4'; anything else, empty included, gives nothing.
    if (t.size() != 1 || t.at(0) < QLatin1Char('1') || t.at(0) > QLatin1Char('4'))
        return std::nullopt;
    // The digit is cast straight to TipoIdentificacao, so the enum's values follow the digits 1 to
    // 4.
    return static_cast<TipoIdentificacao>(t.at(0).digitValue());
}

} // namespace diads::dua
