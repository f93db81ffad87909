#include "core/casas_decimais.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace diads {

int casasDecimais(double valor)
{
    if (valor == 0.0 || !std::isfinite(valor))
        return 0;
    // d.dddddddddddddde±x: the significant digits without trailing zeros, placed by the exponent.
    const QString sci = QString::number(std::fabs(valor), 'e', 14);
    const qsizetype e = sci.indexOf(QLatin1Char('e'));
    QString digitos = sci.left(1) + sci.mid(2, e - 2);
    while (digitos.size() > 1 && digitos.endsWith(QLatin1Char('0')))
        digitos.chop(1);
    const int expoente = sci.mid(e + 1).toInt();
    return std::max(0, int(digitos.size()) - 1 - expoente);
}

} // namespace diads
