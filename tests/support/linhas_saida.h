#pragma once

#include <QString>
#include <QStringList>

namespace diads::test {

// A command's output as its lines, without the empty one after the last newline.
inline QStringList linhasDe(const QString &saida)
{
    QStringList l = saida.split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace diads::test
