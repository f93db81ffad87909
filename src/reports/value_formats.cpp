/*
 * Turns values into report text; zero amounts, invalid dates and absent forms become empty text.
 */
#include "reports/value_formats.h"

#include "core/money.h"
#include "core/referencia.h"

#include <algorithm>

namespace diads::reports {

QString formatMoney(double value)
{
    return formatCurrency(value, 11);
}

QString formatNumber(double value, int precision, int decimals)
{
    if (value == 0.0)
        return QString();
    if (decimals == 2)
        return formatCurrency(value, precision);
    // Kept to `precision` significant digits first, then written with the decimals.
    const double kept = QString::number(value, 'e', std::max(precision - 1, 0)).toDouble();
    QString format = QStringLiteral("#,##0");
    if (decimals > 0)
        format += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return formatValue(format, kept);
}

QString formatQuantity(double value)
{
    return formatValue(QStringLiteral("#,##0"), value);
}

QString formatDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString formatReference(const QString &stored)
{
    // Six characters with no slash are taken as AAAAMM and converted. Any other text is returned
    // as stored.
    if (stored.size() == 6 && !stored.contains(QLatin1Char('/')))
        return toMMAAAA(stored);
    return stored;
}

QString presentationFormText(std::optional<FormaApresentacao> forma)
{
    return forma ? QStringLiteral(": ") + textoLongo(*forma) : QString();
}

} // namespace diads::reports
