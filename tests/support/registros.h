/*
 * Each builder opens a store::Table on the given Database, fills a new record field by field and
 * posts it. Callers therefore need an open Database whose folder already holds the named tables,
 * for example one made by criarTabelasEntrega or a fresh data folder. Reference months are passed
 * as text in each table's own layout: MM/AAAA for KADDIA.DB and AAAAMM for the other tables.
 */
#pragma once

// Record builders shared by the tests: each writes one record of a data folder
// in one call (a taxpayer, a document of each kind, a month's VRTE).

#include "core/tipo_documento.h"
#include "registry/contribuinte.h"
#include "store/catalogue.h"
#include "store/database.h"
#include "store/table.h"
#include "store/table_files.h"

#include <QDate>
#include <QDir>

namespace diads::test {

// The eight delivery tables of a medium, empty, in `pasta`.
inline void criarTabelasEntrega(const QString &pasta)
{
    // mkpath also creates any missing parent folders of pasta.
    QDir().mkpath(pasta);
    for (const char *t : {"KADCONTR.DB", "KADDIA.DB", "KADDIA2.DB", "DIASIMPL.DB", "UFIR.DB", "DECCAFE.DB",
                          "MOVCAFE.DB", "CERTIFIC.DB"})
        store::createTableFile(pasta, store::tableDef(QString::fromLatin1(t)));
}

// A complete taxpayer (every field the register's OK rule needs).
inline Contribuinte contribuinte(const QString &ie, int tpDoc = 0, bool cafe = false)
{
    Contribuinte c;
    c.nrInscEst = ie;
    // The name is derived from ie, so taxpayers built with different inscriptions get distinct
    // names.
    c.dsRazaoSoc = QStringLiteral("Comércio ") + ie;
    c.nmRepLegal = QStringLiteral("José da Silva");
    c.tpDoc = tpDoc;
    // stCafe holds "S" or "N" rather than a bool.
    c.stCafe = cafe ? QStringLiteral("S") : QStringLiteral("N");
    c.nrCpf = QStringLiteral("123.456.789-09");
    c.dsEndereco = QStringLiteral("Rua das Flores, 10");
    c.cdMunicip = QStringLiteral("56014");
    c.cnpj = QStringLiteral("11.222.333/0001-81");
    return c;
}

inline void gravarContribuinte(store::Database &db, const Contribuinte &c)
{
    store::Table t(db, u"KADCONTR.DB");
    store::Record r = t.newRecord();
    c.toRecord(r);
    t.post(r);
}

// A KADDIA.DB record (DTREF MM/AAAA) with `linhas` KADDIA2.DB lines numbered from `primeira`.
inline void gravarDia(store::Database &db, const QString &ie, const QString &mmaaaa, QVariant diatipo = 0,
                      int linhas = 0, int primeira = 10)
{
    store::Table dia(db, u"KADDIA.DB");
    store::Record r = dia.newRecord();
    r.setValue(u"CDINSCEST", ie);
    r.setValue(u"DTREF", mmaaaa);
    // STTIPO is always 0, while DIATIPO takes any QVariant the caller passes.
    r.setValue(u"STTIPO", 0);
    r.setValue(u"DIATIPO", diatipo);
    dia.post(r);
    store::Table linhasDia(db, u"KADDIA2.DB");
    QList<store::Record> batch;
    // With linhas 3 and primeira 10, the lines are NRLINHA "10", "11" and "12", with VLCONTABIL
    // 100, 101 and 102.
    for (int i = 0; i < linhas; ++i) {
        store::Record l = linhasDia.newRecord();
        l.setValue(u"CDINSCEST", ie);
        l.setValue(u"DTREF", mmaaaa);
        l.setValue(u"NRLINHA", QString::number(primeira + i));
        l.setValue(u"VLCONTABIL", 100.0 + i);
        batch << l;
    }
    // appendBatch is called only when there is at least one line; linhas 0 writes just the
    // KADDIA.DB record.
    if (!batch.isEmpty())
        linhasDia.appendBatch(batch);
}

inline void gravarDsMee(store::Database &db, const QString &ie, const QString &aaaamm)
{
    store::Table t(db, u"DIASIMPL.DB");
    store::Record r = t.newRecord();
    r.setValue(u"NRINSCEST", ie);
    r.setValue(u"DTREF", aaaamm);
    r.setValue(u"STORIGINAL", QStringLiteral("0"));
    t.post(r);
}

// A coffee declaration with `itens` movements and `certificados` certificates.
inline void gravarCafe(store::Database &db, const QString &ie, const QString &aaaamm, int itens = 0,
                       int certificados = 0)
{
    store::Table t(db, u"DECCAFE.DB");
    store::Record r = t.newRecord();
    r.setValue(u"NRINSCEST", ie);
    r.setValue(u"AAMMREF", aaaamm);
    r.setValue(u"STORIGINAL", QStringLiteral("0"));
    t.post(r);
    store::Table mov(db, u"MOVCAFE.DB");
    for (int i = 0; i < itens; ++i) {
        store::Record m = mov.newRecord();
        m.setValue(u"NRINSCEST", ie);
        m.setValue(u"AAMMREF", aaaamm);
        // DTNOTA is the first day of the reference month: "202403" gives 1 March 2024, with
        // left(4) as the year and mid(4, 2) as the month.
        m.setValue(u"DTNOTA", QDate(aaaamm.left(4).toInt(), aaaamm.mid(4, 2).toInt(), 1));
        // Item i gets note 1000+i and NRSEQ i+1, so notes and sequences are distinct within one
        // call.
        m.setValue(u"NRNOTA", QString::number(1000 + i));
        m.setValue(u"NRINSCEST2", QStringLiteral("123456789"));
        m.setValue(u"STMOVIMENT", QStringLiteral("01"));
        m.setValue(u"SGLIGA", QStringLiteral("01"));
        m.setValue(u"TPCAFE", QStringLiteral("ARA"));
        m.setValue(u"NRSEQ", double(i + 1));
        mov.post(m);
    }
    store::Table cert(db, u"CERTIFIC.DB");
    for (int i = 0; i < certificados; ++i) {
        store::Record c = cert.newRecord();
        c.setValue(u"NRINSCEST", ie);
        c.setValue(u"AAMMREF", aaaamm);
        // Certificates cycle over the items: itens 2 and certificados 3 give NRSEQ 1, 2, 1. qMax
        // keeps the divisor at least 1, so with itens 0 every certificate gets NRSEQ 1.
        c.setValue(u"NRSEQ", double(i % qMax(1, itens) + 1));
        // The number is 100000+i, zero-padded to seven digits, so i 0 gives "0100000".
        c.setValue(u"NRCERTIFIC", QStringLiteral("%1").arg(100000 + i, 7, 10, QLatin1Char('0')));
        c.setValue(u"VLCERTIFIC", 10.0);
        c.setValue(u"STMOVIMENT", QStringLiteral("01"));
        cert.post(c);
    }
}

// The VRTE of a month (AAAAMM).
inline void gravarVrte(store::Database &db, const QString &aaaamm, double valor)
{
    store::Table t(db, u"UFIR.DB");
    store::Record r = t.newRecord();
    // The month goes in AAMMREF and the VRTE value in VLUFIR.
    r.setValue(u"AAMMREF", aaaamm);
    r.setValue(u"VLUFIR", valor);
    t.post(r);
}

} // namespace diads::test
