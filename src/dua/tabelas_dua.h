#pragma once

#include "dia/codigos_receita.h"
#include "registry/contribuinte.h"
#include "registry/municipios.h"

#include <QList>

namespace diads::store {
class Database;
}

namespace diads::dua {

// What the DUA window looks up: the taxpayers of the register (lc_DSRazSoc), the
// municipalities by name (lc_Municip) and every revenue code (lc_CodReceita).
// Read once when the window opens; nothing is written.
struct TabelasDua
{
    QList<Contribuinte> contribuintes;
    QList<Municipio> municipios;
    QList<dia::CodigoReceita> receitas;

    static TabelasDua ler(store::Database &db);

    const Contribuinte *contribuinte(const QString &nrInscEst) const;
    const Municipio *municipio(const QString &cdMunicip) const;
};

} // namespace diads::dua
