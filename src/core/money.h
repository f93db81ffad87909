#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace diads {

// Formats of money (2 decimals) and of VRTE amounts (4 decimals). "0.00" and
// "0.0000" are the edit formats and the formats of ArredondarValor.
inline constexpr const char *kFormatoMoeda = "0.00";
inline constexpr const char *kFormatoMoedaExibicao = "#,##0.00";
inline constexpr const char *kFormatoVrte = "0.0000";
inline constexpr const char *kFormatoVrteExibicao = "#0.0000";

// Largest value a declaration accepts, and the coffee declaration's.
inline constexpr double kValorMaximo = 999999999.99;
inline constexpr double kValorMaximoCafe = 999999999999.99;
inline constexpr const char *kMsgExcedeuLimite = "excedeu limite máximo 999.999.999,99";
inline constexpr const char *kMsgValorNaoPodeExceder = "O valor digitado não pode exceder 999999999,99!";
inline constexpr const char *kMsgValorNaoPodeExcederCafe =
    "O valor digitado não pode exceder 999999999999,99!";

// The one money rounding: the value is first brought to 4 decimals (ties to even),
// then written with `formato` ("0.00", "0.0000"), which rounds to the format's
// decimals with ties away from zero, and read back. 2,344999 -> 2,3450 -> 2,35.
double ArredondarValor(const QString &formato, double valor);

// Nearest whole number, ties to even, whatever the floating-point rounding mode.
double roundHalfEven(double x);

// Two computed amounts agree when they differ by less than 0,01 (as decimals: two
// amounts a whole cent apart never agree, whatever the doubles' error).
bool amountsAgree(double a, double b);

// `valor` written with a format of the forms "0.00", "#,##0.00", "#0.0000": the
// format's decimals (ties away from zero, on the value's 15 significant digits),
// thousands grouped by "." when the format has ",", decimal comma. The Brazilian
// separators hold whatever the machine's locale.
QString formatValue(const QString &formato, double valor);
// Printed money: nothing for 0, otherwise "R$ 1.234,56" ("-R$ 1.234,56" below zero)
// with at most `maxSignificant` significant digits.
QString formatCurrency(double valor, int maxSignificant = 11);
// A typed money text: the thousands separators (".", only between groups of three
// digits before the comma) are removed and the decimal comma read; blanks at the
// ends are allowed. Nothing for a text that is not a number, and for a point
// anywhere else ("1.5", "1.2345"), which is not read as a decimal point.
std::optional<double> parseMoney(const QString &text);

// A money field: empty (not filled) is distinct from zero, but counts as zero in
// sums and comparisons.
class Money
{
public:
    Money() = default;
    explicit Money(double value) : m_value(value) {}
    // A stored field: a null variant is empty.
    static Money fromVariant(const QVariant &stored);

    bool isNull() const { return !m_value.has_value(); }
    // 0 when empty.
    double value() const { return m_value.value_or(0.0); }
    std::optional<double> toOptional() const { return m_value; }
    // A null QVariant (of type double) when empty.
    QVariant toVariant() const;

    // Amounts agree (empty counting as zero) when they differ by less than 0,01.
    bool agrees(const Money &other) const { return amountsAgree(value(), other.value()); }

    // Sums are always filled: empty counts as zero.
    Money &operator+=(const Money &other) { return *this = Money(value() + other.value()); }
    Money &operator-=(const Money &other) { return *this = Money(value() - other.value()); }
    friend Money operator+(Money a, const Money &b) { return a += b; }
    friend Money operator-(Money a, const Money &b) { return a -= b; }

private:
    std::optional<double> m_value;
};

// Written with `formato`; an empty field is an empty text.
QString formatValue(const QString &formato, const Money &valor);

} // namespace diads
