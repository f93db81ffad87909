/*
 * Loads the three lookup lists of the DUA window in one pass and answers lookups by linear search.
 * The returned pointers point into the lists, so they hold only while the TabelasDua and its lists
 * are unchanged.
 */
#include "dua/tabelas_dua.h"

#include "registry/cadastro_contribuintes.h"
#include "store/database.h"

namespace diads::dua {

TabelasDua TabelasDua::ler(store::Database &db)
{
    TabelasDua t;
    t.contribuintes = CadastroContribuintes(db).lista();
    t.municipios = municipiosPorNome(db);
    // Revenue codes come in CDICMS order, each built from the code and description columns.
    for (const store::Row &row :
         db.select(QStringLiteral("select CDICMS, DSICMS from codicms order by CDICMS")))
        t.receitas << dia::CodigoReceita{row.value(0).toString(), row.value(1).toString()};
    return t;
}

const Contribuinte *TabelasDua::contribuinte(const QString &nrInscEst) const
{
    // The first matching inscription wins, and an unknown one gives null.
    for (const Contribuinte &c : contribuintes) {
        if (c.nrInscEst == nrInscEst)
            return &c;
    }
    return nullptr;
}

const Municipio *TabelasDua::municipio(const QString &cdMunicip) const
{
    for (const Municipio &m : municipios) {
        if (m.cdMunicip == cdMunicip)
            return &m;
    }
    return nullptr;
}

} // namespace diads::dua
