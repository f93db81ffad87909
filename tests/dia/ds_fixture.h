#pragma once

#include "dia/declaracao_ds.h"
#include "dia/faixas_ds.h"
#include "support/registros_dia.h"

#include <QVariantMap>

// Builders of the DS-MEE/EPPE tests: a declaration in one call, and the band
// tables delivered with the system.

namespace diads::test {

// A DS-MEE/EPPE of kIe for `aaaamm`. In `campos`: STORIGINAL and descriptions
// and codes as texts, dates, and amounts as doubles; an invalid QVariant empties the field.
inline dia::DeclaracaoDs declaracaoDs(const QString &aaaamm, const QVariantMap &campos = {},
                                      const QString &inscricao = kIe)
{
    dia::DeclaracaoDs d = dia::DeclaracaoDs::nova(inscricao, *MesReferencia::fromAAAAMM(aaaamm));
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        const QVariant &v = it.value();
        if (!v.isValid())
            d.limpar(it.key());
        else if (v.typeId() == QMetaType::QDate)
            d.setData(dia::refCampoDs(it.key()), v.toDate());
        else if (v.typeId() == QMetaType::QString)
            d.setTexto(it.key(), v.toString());
        else
            d.setValor(it.key(), Money(v.toDouble()));
    }
    return d;
}

inline dia::DeclaracaoDs gravarDs(store::Database &db, const QString &aaaamm, const QVariantMap &campos = {},
                                  const QString &inscricao = kIe)
{
    dia::DeclaracaoDs d = declaracaoDs(aaaamm, campos, inscricao);
    d.gravar(db);
    return d;
}

// DEDVLRRC.DB and DEDEMPRE.DB as delivered (data/*.csv).
inline dia::FaixasDs faixasEntregues()
{
    dia::FaixasDs f;
    f.recolhimento = {
        {0, 2000, 20, 12, 8},           {2000, 4000, 60, 36, 24},        {4000, 7000, 130, 78, 52},
        {7000, 10000, 220, 132, 88},    {10000, 15000, 375, 225, 150},   {15000, 25000, 700, 420, 280},
        {25000, 40000, 1250, 750, 500}, {40000, 55000, 1900, 1140, 760}, {55000, 70000, 2600, 1560, 1040}};
    f.empregados = {{0, 4000, 2, 4}, {4000, 10000, 4, 5}, {10000, 25000, 6, 6}, {25000, 70000, 12, 7}};
    return f;
}

} // namespace diads::test
