#pragma once

// Builders of the coffee tests: an item that passes every rule, and headers,
// items and certificates written in one call.

#include "cafe/certificado.h"
#include "cafe/item_cafe.h"
#include "store/database.h"
#include "store/table.h"

#include <QDate>

#include <optional>

namespace diads::test {

inline const QString kIeCafe = QStringLiteral("081.234.56-7");
// A municipality, a state and a country of LOCAIS.DB as delivered.
inline const QString kMunicipio = QStringLiteral("56014");
inline const QString kEstado = QStringLiteral("MG");
inline const QString kPais = QStringLiteral("ARG");

// An entry of 10 bags of a municipality, code 01, dated in the reference month
// `aaaamm`: it passes every rule.
inline cafe::ItemCafe itemCafe(const QString &aaaamm, int nrSeq = 1,
                               const QString &nota = QStringLiteral("1001"))
{
    cafe::ItemCafe i;
    i.nrInscEst = kIeCafe;
    i.aammRef = aaaamm;
    i.nrSeq = nrSeq;
    i.nrNota = nota;
    i.dtNota = QDate(aaaamm.left(4).toInt(), aaaamm.mid(4, 2).toInt(), 10);
    i.nrInscEst2 = QStringLiteral("082000001");
    i.cdControle = QStringLiteral("01");
    i.stMoviment = QStringLiteral("E");
    i.cdLocal = kMunicipio;
    i.sgLiga = QStringLiteral("AM");
    i.tpCafe = QStringLiteral("T1");
    i.qtSacas = 10;
    i.cdCfop = QStringLiteral("1101");
    return i;
}

inline void gravarCabecalhoCafe(store::Database &db, const QString &aaaamm, std::optional<double> inicial,
                                std::optional<double> final, const QString &ie = kIeCafe)
{
    store::Table t(db, u"DECCAFE.DB");
    store::Record r = t.newRecord();
    r.setValue(u"NRINSCEST", ie);
    r.setValue(u"AAMMREF", aaaamm);
    r.setValue(u"STORIGINAL", QStringLiteral("0"));
    if (inicial)
        r.setValue(u"QTGLOBINI", *inicial);
    if (final)
        r.setValue(u"QTGLOBFIM", *final);
    t.post(r);
}

inline void gravarItemCafe(store::Database &db, const cafe::ItemCafe &item)
{
    store::Table t(db, u"MOVCAFE.DB");
    store::Record r = t.newRecord();
    item.preencher(r);
    t.post(r);
}

inline void gravarCertificado(store::Database &db, const QString &aaaamm, int nrSeq, const QString &numero,
                              double valor, const QString &movimento, const QString &ie = kIeCafe)
{
    store::Table t(db, u"CERTIFIC.DB");
    store::Record r = t.newRecord();
    cafe::Certificado{ie, aaaamm, nrSeq, numero, valor, movimento}.preencher(r);
    t.post(r);
}

} // namespace diads::test
