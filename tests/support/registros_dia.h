#pragma once

#include "dia/declaracao_dia.h"
#include "dia/linha_dia.h"
#include "store/tables.h"
#include "support/registros.h"

#include <QDate>
#include <QString>

// Builders of the declaration tests (KADDIA.DB, KADDIA2.DB, SAIDAS.DB): one call per row.

namespace diads::test {

inline const QString kIe = QStringLiteral("081.234.56-7");

// A KADDIA.DB record with STTIPO 0, an optional kind and the given fields (texts, dates, money).
inline dia::DeclaracaoDia gravarDeclaracao(store::Database &db, const QString &dtref,
                                           std::optional<int> tipo = {}, const QVariantMap &valores = {})
{
    dia::DeclaracaoDia d = dia::DeclaracaoDia::nova(kIe, *MesReferencia::fromMMAAAA(dtref));
    if (tipo)
        d.setTipo(static_cast<DiaTipo>(*tipo));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        if (it.value().typeId() == QMetaType::QDate)
            d.setData(it.key(), it.value().toDate());
        else if (it.value().typeId() == QMetaType::QString)
            d.setTexto(it.key(), it.value().toString());
        else
            d.setValor(it.key(), Money(it.value().toDouble()));
    }
    d.gravar(db);
    return d;
}

// A KADDIA2.DB line with up to five values (VLCONTABIL .. VLOUTROS; invalid variants stay empty).
inline void gravarLinha(store::Database &db, const QString &dtref, const QString &numero,
                        const QVariantList &valores = {})
{
    dia::LinhaDia l = dia::LinhaDia::nova(kIe, dtref, numero);
    for (int i = 0; i < valores.size(); ++i)
        l.registro().setValue(3 + i, valores.at(i));
    store::Table(db, u"KADDIA2.DB").post(l.registro());
}

inline void gravarSaida(store::Database &db, const QString &aammRef, std::optional<double> total,
                        const QDate &inicio = {})
{
    store::Table saidas(db, u"SAIDAS.DB");
    store::Record r = saidas.newRecord();
    r.setValue(u"CDINSCEST", kIe);
    r.setValue(u"AAMMREF", aammRef);
    r.setValue(u"VLTTSAI", total ? QVariant(*total) : QVariant());
    if (inicio.isValid())
        r.setValue(u"DtIni", inicio);
    saidas.post(r);
}

} // namespace diads::test
