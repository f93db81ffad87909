/*
 * Sums the DUA's amounts into the box 20 total, rounded with the currency format.
 */
#include "dua/dua.h"

namespace diads::dua {

Money totalDua(const Dua &dua)
{
    const double soma = dua.receita.value() + dua.multas.value() + dua.juros.value() +
                        dua.atualizacao.value() - dua.credito.value();
    return Money(ArredondarValor(QString::fromLatin1(kFormatoMoeda), soma));
}

} // namespace diads::dua
