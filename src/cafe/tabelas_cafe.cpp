/*
 * Loads the coffee reference tables into memory. TabelasCafe::ler runs one query per table and
 * keeps the first column of each row as a set of keys, then builds the locality-kind map from
 * LOCAIS.
 */
#include "cafe/tabelas_cafe.h"

#include "store/database.h"

namespace diads::cafe {

namespace {

// Duplicate keys collapse into one entry, and a table with no rows gives an empty set.
QSet<QString> chaves(store::Database &db, const QString &sql)
{
    QSet<QString> conjunto;
    for (const store::Row &r : db.select(sql))
        conjunto.insert(r.value(0).toString());
    return conjunto;
}

} // namespace

TabelasCafe TabelasCafe::ler(store::Database &db)
{
    TabelasCafe t;
    t.codigos = chaves(db, QStringLiteral("select cdcontrole from codigos"));
    t.movimentos = chaves(db, QStringLiteral("select cdmoviment from moviment"));
    t.ligas = chaves(db, QStringLiteral("select sgliga from ligas"));
    t.cfops = chaves(db, QStringLiteral("select cdcfop from cfop"));
    t.estados = chaves(db, QStringLiteral("select sglocal from estados"));
    for (const store::Row &r : db.select(QStringLiteral("select sglocal, stlocal from locais")))
        t.tipoLocal.insert(r.value(0).toString(), r.value(1).toString());
    return t;
}

} // namespace diads::cafe
