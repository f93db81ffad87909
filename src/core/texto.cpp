/*
 * Padding and blank-removal helpers built on QString justification and a scan of the ends.
 */
#include "core/texto.h"

namespace diads {

namespace {

bool isBlankOrControl(QChar c)
{
    // Tabs, newlines and NUL count as blanks, along with every other character up to U+0020.
    return c.unicode() <= 0x20;
}

} // namespace

QString padRight(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '));
}

QString padLeftZeros(const QString &text, int width)
{
    return text.rightJustified(width, QLatin1Char('0'));
}

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text.at(begin)))
        ++begin;
    while (end > begin && isBlankOrControl(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString removeBlanks(const QString &text)
{
    QString result = text;
    // Only U+0020 is removed here, unlike trimBlanks, which also drops tabs and control
    // characters.
    return result.remove(QLatin1Char(' '));
}

} // namespace diads
