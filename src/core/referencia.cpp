/*
 * Reads, writes and checks reference months. The strict readers cut the text at fixed positions
 * and pass the digits to fromParts, which keeps only months that pass isValid. The free functions
 * work on typed or stored text by character position: NormalizarReferencia fills in the short
 * parts of the mask, ValidarReferencia checks the result as text, and ReferenciaAceita turns it
 * into a month or a UserError.
 */
#include "core/referencia.h"

#include "core/clock.h"
#include "core/texto.h"
#include "core/user_error.h"

#include <algorithm>

namespace diads {

namespace {

// Empty text is refused, so a missing part never counts as zero. Only ASCII 0 to 9 count as
// digits.
bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Both parts must be all digits with exact widths, so "3/2004" or "2004 3" fail before any number
// is read. Year "0000" or month "13" parse but fail isValid.
std::optional<MesReferencia> fromParts(QStringView year, QStringView month)
{
    if (year.size() != 4 || month.size() != 2 || !allDigits(year) || !allDigits(month))
        return std::nullopt;
    const MesReferencia ref(year.toInt(), month.toInt());
    if (!ref.isValid())
        return std::nullopt;
    return ref;
}

} // namespace

std::optional<MesReferencia> MesReferencia::fromMMAAAA(const QString &text)
{
    if (text.size() != 7 || text.at(2) != QLatin1Char('/'))
        return std::nullopt;
    // "03/2004" gives year "2004" (positions 3 to 6) and month "03" (positions 0 and 1).
    return fromParts(QStringView(text).mid(3, 4), QStringView(text).left(2));
}

std::optional<MesReferencia> MesReferencia::fromAAAAMM(const QString &text)
{
    if (text.size() != 6)
        return std::nullopt;
    return fromParts(QStringView(text).left(4), QStringView(text).mid(4, 2));
}

QString MesReferencia::toMMAAAA() const
{
    // Placeholder %1 is the month, zero-padded to two digits, and %2 is the year, padded to four:
    // month 3 of 2004 gives "03/2004".
    return QStringLiteral("%1/%2").arg(m_month, 2, 10, QLatin1Char('0')).arg(m_year, 4, 10, QLatin1Char('0'));
}

QString MesReferencia::toAAAAMM() const
{
    return QStringLiteral("%1%2").arg(m_year, 4, 10, QLatin1Char('0')).arg(m_month, 2, 10, QLatin1Char('0'));
}

QDate MesReferencia::lastDay() const
{
    const QDate first = firstDay();
    // For February 2004, 29 days minus 1 added to 01/02/2004 gives 29/02/2004.
    return first.addDays(first.daysInMonth() - 1);
}

MesReferencia MesReferencia::addMonths(int months) const
{
    // Counts months from year 0, so the year carries over: 11/2003 plus 3 gives 2003*12+10+3 =
    // 24049, which is year 2004, remainder 1, month 2.
    const int index = m_year * 12 + (m_month - 1) + months;
    return {index / 12, index % 12 + 1};
}

QString toAAAAMM(const QString &mmaaaa)
{
    // No check is made: a text that is not MM/AAAA is rearranged all the same.
    return mmaaaa.mid(3, 4) + mmaaaa.left(2);
}

QString toMMAAAA(const QString &aaaamm)
{
    return aaaamm.mid(4, 2) + QLatin1Char('/') + aaaamm.left(4);
}

QString NormalizarReferencia(const QString &typed, BrancosReferencia blanks)
{
    QString month = typed.left(2);
    QString year = typed.mid(3, 4);
    if (blanks == BrancosReferencia::Remover) {
        // Remover also joins a part split by a blank, so "0 5" becomes "05". Aparar keeps the
        // inner blank.
        month = removeBlanks(month);
        year = removeBlanks(year);
    } else {
        month = trimBlanks(month);
        year = trimBlanks(year);
    }
    if (month.size() == 1)
        month.prepend(QLatin1Char('0'));
    // "3 /05  " with Remover gives "03/2005" when today is after 1999. Four-character and other
    // lengths are left as they are.
    if (year.size() == 2)
        year.prepend(clock().today() > QDate(1999, 12, 31) ? QStringLiteral("20") : QStringLiteral("19"));
    return month + QLatin1Char('/') + year;
}

bool ValidarReferencia(const QString &mmaaaa)
{
    // The month and year texts are compared as texts, which for two and four
    // digits is the numeric order; anything else (a short year such as "5", which
    // would compare above "1990") is not a reference.
    const QString month = mmaaaa.left(2);
    const QString year = mmaaaa.mid(3, 4);
    if (mmaaaa.size() != 7 || mmaaaa.at(2) != QLatin1Char('/') || month.size() != 2 || year.size() != 4 ||
        !allDigits(month) || !allDigits(year))
        return false;
    // These are text comparisons; the digit and length checks above make them equal to numeric
    // ones.
    return month >= QLatin1String("01") && month <= QLatin1String("12") &&
           year >= QLatin1String(kAnoMinimoReferencia);
}

std::optional<MesReferencia> ReferenciaAceita(const QString &mmaaaa)
{
    QString text = mmaaaa;
    // Blanks become zeros before any test, so " 3/2005" is read as "03/2005".
    text.replace(QLatin1Char(' '), QLatin1Char('0'));
    // "00/0000" is the empty edit; its normalised form ("/", blanks removed) is
    // empty as well, so that it reaches the caller's own check.
    const bool empty = std::all_of(text.cbegin(), text.cend(),
                                   [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('/'); });
    if (empty)
        return std::nullopt;

    const QString month = text.left(2);
    const QString year = text.mid(3, 4);
    // A non-digit part, or month 00 or 13, yields an invalid QDate and so the date error.
    const QDate first =
        (allDigits(month) && allDigits(year)) ? QDate(year.toInt(), month.toInt(), 1) : QDate();
    if (!first.isValid())
        throw UserError(QStringLiteral("Erro!"), QString::fromUtf8(kMsgReferenciaInvalidaData));
    // The AAAAMM form is compared as text: "200601" and later are refused.
    if (MesReferencia::fromDate(first).toAAAAMM() >= QLatin1String(kInicioPavex))
        throw UserError(QStringLiteral("Erro!"), QString::fromUtf8(kMsgPavexDeclarar));
    return MesReferencia::fromDate(first);
}

} // namespace diads
