#include "core/money.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace diads {

namespace {

constexpr qint64 kPowersOf10[] = {1, 10, 100, 1000, 10000};

int decimalsOf(const QString &formato)
{
    const qsizetype point = formato.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(formato.size() - point - 1);
}

// |valor| × 10^decimals as decimal digits, rounded with ties away from zero on the
// value's first 15 significant digits (the digits a written double shows), keeping
// at most `maxSignificant` significant digits.
QString scaledDigits(double valor, int decimals, int maxSignificant)
{
    if (valor == 0.0)
        return QStringLiteral("0");
    const QString sci = QString::number(std::fabs(valor), 'e', 14); // d.dddddddddddddde±x
    const QString digits = sci.at(0) + sci.mid(2, 14);
    const int exponent = sci.mid(sci.indexOf(QLatin1Char('e')) + 1).toInt();

    const int wanted = exponent + 1 + decimals; // digits at or above the last decimal
    if (wanted < 0)
        return QStringLiteral("0");
    const int kept = std::min({wanted, maxSignificant, int(digits.size())});
    QString head = digits.left(kept);
    if (kept < digits.size() && digits.at(kept) >= QLatin1Char('5')) {
        int i = int(head.size()) - 1;
        while (i >= 0 && head.at(i) == QLatin1Char('9'))
            head[i--] = QLatin1Char('0');
        if (i >= 0)
            head[i] = QChar(head.at(i).unicode() + 1);
        else
            head.prepend(QLatin1Char('1'));
    }
    head += QString(wanted - kept, QLatin1Char('0'));
    return head.isEmpty() ? QStringLiteral("0") : head;
}

QString groupThousands(const QString &integerPart)
{
    QString grouped;
    const qsizetype n = integerPart.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += QLatin1Char('.');
        grouped += integerPart.at(i);
    }
    return grouped;
}

QString writeNumber(double valor, int decimals, bool thousands, int maxSignificant)
{
    QString digits = scaledDigits(valor, decimals, maxSignificant);
    if (digits.size() <= decimals)
        digits = digits.rightJustified(decimals + 1, QLatin1Char('0'));
    QString integerPart = digits.left(digits.size() - decimals);
    if (thousands)
        integerPart = groupThousands(integerPart);
    QString text = integerPart;
    if (decimals > 0)
        text += QLatin1Char(',') + digits.right(decimals);
    // A value that rounds to zero is written without a sign.
    const bool zero = digits.count(QLatin1Char('0')) == digits.size();
    return valor < 0 && !zero ? QLatin1Char('-') + text : text;
}

} // namespace

// x - floor(x) is exact for every double below 2^52.
double roundHalfEven(double x)
{
    const double lower = std::floor(x);
    const double fraction = x - lower;
    if (fraction > 0.5)
        return lower + 1.0;
    if (fraction < 0.5)
        return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

double ArredondarValor(const QString &formato, double valor)
{
    const double scaled = roundHalfEven(valor * 10000.0);
    // Outside the range of qint64 (and far beyond any declared amount) nothing is
    // left to round: such doubles hold no fraction.
    if (!(std::fabs(scaled) < 9.0e18))
        return valor;
    const qint64 tenThousandths = qint64(scaled);
    const int decimals = decimalsOf(formato);
    if (decimals >= 4)
        return double(tenThousandths) / 10000.0;

    const qint64 step = kPowersOf10[4 - decimals];
    const qint64 magnitude = (std::abs(tenThousandths) + step / 2) / step;
    const qint64 rounded = tenThousandths < 0 ? -magnitude : magnitude;
    // Dividing two exact integers gives the double nearest to the written decimal,
    // which is what reading the text back gives.
    return double(rounded) / double(kPowersOf10[decimals]);
}

bool amountsAgree(double a, double b)
{
    // Amounts are decimals held in doubles: 10,01 - 10,00 comes out a little below
    // 0,01. The margin (a few units in the last place of the operands) keeps a
    // whole cent a difference at every magnitude.
    const double margin = 4.0 * std::numeric_limits<double>::epsilon() * (std::fabs(a) + std::fabs(b));
    return std::fabs(a - b) < 0.01 - margin;
}

QString formatValue(const QString &formato, double valor)
{
    if (!std::isfinite(valor))
        return QString::number(valor);
    return writeNumber(valor, decimalsOf(formato), formato.contains(QLatin1Char(',')), 15);
}

QString formatValue(const QString &formato, const Money &valor)
{
    return valor.isNull() ? QString() : formatValue(formato, valor.value());
}

QString formatCurrency(double valor, int maxSignificant)
{
    if (valor == 0.0)
        return QString();
    if (!std::isfinite(valor))
        return QString::number(valor);
    const QString text = writeNumber(valor, 2, true, maxSignificant);
    return text.startsWith(QLatin1Char('-')) ? QStringLiteral("-R$ ") + text.mid(1)
                                             : QStringLiteral("R$ ") + text;
}

std::optional<double> parseMoney(const QString &text)
{
    QString plain = text.trimmed();
    // A point stands only between groups of three digits before the comma: in
    // "1.5" or "1.2345" it is not a thousands separator, and dropping it would
    // read a value ten or ten thousand times too large.
    static const QRegularExpression grouped(QStringLiteral("^[+-]?[0-9]{1,3}(\\.[0-9]{3})+(,[^.]*)?$"));
    if (plain.contains(QLatin1Char('.')) && !grouped.match(plain).hasMatch())
        return std::nullopt;
    plain.remove(QLatin1Char('.'));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

Money Money::fromVariant(const QVariant &stored)
{
    if (stored.isNull())
        return Money();
    return Money(stored.toDouble());
}

QVariant Money::toVariant() const
{
    return m_value ? QVariant(*m_value) : QVariant(QMetaType::fromType<double>());
}

} // namespace diads
