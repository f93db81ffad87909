/*
 * Validates and formats the four identification numbers. Each validator reads characters through
 * digitAt, which yields -1 for anything but an ASCII digit, builds weighted sums and compares the
 * typed check digits with those digitoModulo11 derives. The extraction helpers strip separators
 * before the checks run. mascaraDua and mensagemIdentificacaoDua map the DUA screen's
 * identification type to its mask and to its error text.
 */
#include "registry/identificacao.h"

namespace diads {

namespace {

// Only '0'..'9' count as digits; there is no bounds check, so callers keep i below the size.
inline int digitAt(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    return c >= u'0' && c <= u'9' ? int(c - u'0') : -1;
}

// Copies the text character by character, skipping every character found in `removed`.
QString without(const QString &texto, QStringView removed)
{
    QString result;
    result.reserve(texto.size());
    for (QChar c : texto) {
        if (!removed.contains(c))
            result += c;
    }
    return result;
}

} // namespace

int digitoModulo11(int soma)
{
    // Example: a sum of 105 leaves 6 and gives 5; a sum of 100 leaves 1 and gives 0. Results are
    // 0..9, so a -1 from digitAt never matches.
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

bool inscricaoEstadualValida(QStringView digitos)
{
    if (digitos.size() != 9)
        return false;
    int soma = 0;
    // Weights run from 9 down to 2 over the first eight characters; the ninth holds the check
    // digit.
    for (int i = 0; i < 8; ++i) {
        const int d = digitAt(digitos, i);
        if (d < 0)
            return false;
        soma += (9 - i) * d;
    }
    return digitoModulo11(soma) == digitAt(digitos, 8);
}

bool cpfValido(QStringView digitos)
{
    if (digitos.size() != 11)
        return false;
    int d[11];
    for (int i = 0; i < 11; ++i) {
        d[i] = digitAt(digitos, i);
        if (d[i] < 0)
            return false;
    }
    // The first check digit weighs the first nine digits by 10 down to 2. The second weighs the
    // first ten, including the already verified first check digit, by 11 down to 2.
    int s1 = 0;
    for (int i = 0; i < 9; ++i)
        s1 += (10 - i) * d[i];
    if (digitoModulo11(s1) != d[9])
        return false;
    int s2 = 0;
    for (int i = 0; i < 10; ++i)
        s2 += (11 - i) * d[i];
    return digitoModulo11(s2) == d[10];
}

bool cnpjValido(QStringView digitos)
{
    if (digitos.size() != 14)
        return false;
    static constexpr int kPesos1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int kPesos2[12] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};
    int d[14];
    // qMax turns the -1 of a non-digit into 0.
    for (int i = 0; i < 14; ++i)
        d[i] = qMax(0, digitAt(digitos, i)); // a blank counts as 0 here
    int s1 = 0;
    int s2 = 0;
    // Both sums run over the first twelve digits at once, with the second weight table shifted by
    // one position.
    for (int i = 0; i < 12; ++i) {
        s1 += kPesos1[i] * d[i];
        s2 += kPesos2[i] * d[i];
    }
    const int dv1 = digitoModulo11(s1);
    if (dv1 != d[12])
        return false;
    // The second sum weighs the computed first digit, not the typed one.
    return digitoModulo11(s2 + 2 * dv1) == d[13];
}

bool renavamValido(QStringView digitos)
{
    // An empty text, and blanks at any position, pass; only a length above 9 or a character that
    // is neither digit nor blank fails.
    if (digitos.size() > 9)
        return false;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        if (digitAt(digitos, i) < 0 && digitos[i] != QLatin1Char(' '))
            return false;
    }
    return true;
}

QString digitosInscricao(const QString &texto)
{
    return without(texto, u".-");
}

QString digitosCpf(const QString &texto)
{
    return without(texto, u".-");
}

QString digitosCnpj(const QString &texto)
{
    return without(texto, u".-/");
}

QString inscricaoFormatada(const QString &texto)
{
    // Surrounding spaces are trimmed before extraction; inner blanks fail the digit loop. Example:
    // "081234567" becomes "081.234.56-7".
    const QString d = digitosInscricao(texto.trimmed());
    if (d.size() != 9)
        return {};
    for (qsizetype i = 0; i < d.size(); ++i) {
        if (digitAt(d, i) < 0)
            return {};
    }
    return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 2) + QLatin1Char('-') +
           d.right(1);
}

QString mascaraDua(TipoIdentificacao tipo)
{
    // Cpf falls out of the switch, so it, and any value outside the listed cases, gets the CPF
    // mask.
    switch (tipo) {
    case TipoIdentificacao::Cgc:
        return QString::fromLatin1(kMascaraCnpjDua);
    case TipoIdentificacao::InscricaoEstadual:
        return QString::fromLatin1(kMascaraInscricaoDua);
    case TipoIdentificacao::Renavam:
        return QString::fromLatin1(kMascaraRenavamDua);
    case TipoIdentificacao::Cpf:
        break;
    }
    return QString::fromLatin1(kMascaraCpfDua);
}

QString mensagemIdentificacaoDua(TipoIdentificacao tipo, const QString &digitos)
{
    switch (tipo) {
    case TipoIdentificacao::Cpf:
        return cpfValido(digitos) ? QString() : QStringLiteral("CPF Inválido");
    case TipoIdentificacao::Cgc:
        return cnpjValido(digitos) ? QString() : QStringLiteral("GCG Inválido");
    case TipoIdentificacao::InscricaoEstadual:
        return inscricaoEstadualValida(digitos) ? QString() : QStringLiteral("Inscrição Estadual Inválida");
    case TipoIdentificacao::Renavam:
        break;
    }
    // The RENAVAM has no check digit: its mask admits nothing but up to 9 digits.
    return {};
}

} // namespace diads
