/*
 * Checks how document species map to document types and labels, and how a KADDIA.DB record's
 * stored DIATIPO code and reference month pick its effective kind. Also checks the document column
 * of the taxpayer register, built from its TPDOC code and STCAFE flag. Q_DECLARE_METATYPE lets the
 * two enums travel through QTest columns, and each test slot reads the rows of its _data slot.
 */
#include "core/referencia.h"
#include "core/tipo_documento.h"

#include <QTest>

using namespace diads;

// The metatype declarations let addColumn and QFETCH carry the two enum types.
Q_DECLARE_METATYPE(diads::EspecieDocumento)
Q_DECLARE_METATYPE(diads::TipoDocumento)

class TestTipoDocumento : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void labels_data();
    void labels();
    void kaddiaKind_data();
    void kaddiaKind();
    void registerDocColumn_data();
    void registerDocColumn();
};

void TestTipoDocumento::labels_data()
{
    QTest::addColumn<EspecieDocumento>("especie");
    QTest::addColumn<TipoDocumento>("tipo");
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QString>("geracao");
    QTest::addColumn<QString>("curto");
    // The query label has no fixed width, the generation label is always nine characters, and the
    // short label is a prefix of it. For example, "DIA-ICMS" plus one space makes "DIA-ICMS ".
    QTest::newRow("DIA-ICMS") << EspecieDocumento::DiaIcms << TipoDocumento::Dia << "DIA - ICMS"
                              << "DIA-ICMS "
                              << "DIA-ICMS";
    // DS and DS Indústria map to TipoDocumento::Dia like DIA-ICMS. DS-MEE/EPPE and coffee each map
    // to a type of their own.
    QTest::newRow("DS") << EspecieDocumento::Ds << TipoDocumento::Dia << "DS      "
                        << "DS       "
                        << "DS      ";
    QTest::newRow("DS Indústria") << EspecieDocumento::DsIndustria << TipoDocumento::Dia << "DS Indústria"
                                  << "DS Ind.  "
                                  << "DS Ind. ";
    QTest::newRow("DS-MEE/EPPE") << EspecieDocumento::DsMee << TipoDocumento::DsMee << "DS - MEE/EPPE"
                                 << "DS-MEE   "
                                 << "DS-MEE";
    QTest::newRow("coffee") << EspecieDocumento::Cafe << TipoDocumento::Cafe << "Declaração Movimento de Café"
                            << "CAFÉ     "
                            << "CAFÉ";
}

void TestTipoDocumento::labels()
{
    QFETCH(EspecieDocumento, especie);
    QFETCH(TipoDocumento, tipo);
    QFETCH(QString, consulta);
    QFETCH(QString, geracao);
    QFETCH(QString, curto);
    QCOMPARE(tipoDocumento(especie), tipo);
    QCOMPARE(rotuloConsulta(especie), consulta);
    QCOMPARE(rotuloGeracao(especie), geracao);
    // The fixed width holds for every species: "DS-MEE" takes three trailing spaces and "CAFÉ"
    // takes five.
    QCOMPARE(rotuloGeracao(especie).size(), 9);
    QCOMPARE(rotuloCurto(especie), curto);
    // The generation list recognises an entry by its short label.
    QVERIFY(rotuloGeracao(especie).startsWith(rotuloCurto(especie)));
}

// What a KADDIA.DB record is, from its reference and stored DIATIPO.
void TestTipoDocumento::kaddiaKind_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QVariant>("diatipo"); // invalid: null
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("consulta");
    // A null DIATIPO and code 0 both read as DIA-ICMS.
    QTest::newRow("null") << "03/2004" << QVariant() << true << "DIA-ICMS"
                          << "DIA - ICMS";
    QTest::newRow("0") << "03/2004" << QVariant(0) << true << "DIA-ICMS"
                       << "DIA - ICMS";
    QTest::newRow("1 from 01/2002") << "01/2002" << QVariant(1) << true << "DS"
                                    << "DS      ";
    QTest::newRow("2") << "08/2003" << QVariant(2) << true << "DS Indústria"
                       << "DS Indústria";
    // Codes 1 and 2 give DS and DS Indústria only from 01/2002. For 12/2001 or earlier,
    // diaTipoEfetivo falls back to DIA-ICMS whatever the stored code.
    QTest::newRow("1 up to 12/2001 is DIA-ICMS") << "12/2001" << QVariant(1) << true << "DIA-ICMS"
                                                 << "DIA - ICMS";
    QTest::newRow("2 up to 12/2001 is DIA-ICMS") << "06/1998" << QVariant(2) << true << "DIA-ICMS"
                                                 << "DIA - ICMS";
    // Code 7 has no DiaTipo, so only has_value is checked and the slot returns early.
    QTest::newRow("unknown code") << "03/2004" << QVariant(7) << false << QString() << QString();
}

void TestTipoDocumento::kaddiaKind()
{
    QFETCH(QString, reference);
    QFETCH(QVariant, diatipo);
    QFETCH(bool, known);
    QFETCH(QString, radio);
    QFETCH(QString, consulta);
    // An invalid QVariant becomes nullopt, so diaTipoFromCode can tell a missing code apart from
    // 0.
    const std::optional<int> code = diatipo.isValid() ? std::optional<int>(diatipo.toInt()) : std::nullopt;
    const std::optional<DiaTipo> stored = diaTipoFromCode(code);
    QCOMPARE(stored.has_value(), known);
    if (!stored)
        return;
    // The optional from fromMMAAAA is dereferenced unchecked; every row gives a valid MM/AAAA
    // reference.
    const DiaTipo tipo = diaTipoEfetivo(*MesReferencia::fromMMAAAA(reference), *stored);
    QCOMPARE(rotuloRadio(tipo), radio);
    QCOMPARE(rotuloConsulta(especie(tipo)), consulta);
    // Every kind reachable from a stored DIATIPO belongs to TipoDocumento::Dia.
    QCOMPARE(tipoDocumento(especie(tipo)), TipoDocumento::Dia);
}

void TestTipoDocumento::registerDocColumn_data()
{
    QTest::addColumn<int>("tpdoc");
    QTest::addColumn<QString>("stcafe");
    QTest::addColumn<QString>("doc");
    // TPDOC 0 gives "DIA e DS" and any other code gives "DS-MEE". STCAFE equal to exactly "S"
    // appends "/CAFÉ", while "N", "s" or null add nothing.
    QTest::newRow("0") << 0 << QString() << "DIA e DS";
    QTest::newRow("0 coffee") << 0 << "S"
                              << "DIA e DS/CAFÉ";
    QTest::newRow("1 coffee") << 1 << "S"
                              << "DS-MEE/CAFÉ";
    QTest::newRow("1 not coffee") << 1 << "N"
                                  << "DS-MEE";
    QTest::newRow("any code but 0") << 5 << QString() << "DS-MEE";
    QTest::newRow("lower-case s is not coffee") << 0 << "s"
                                                << "DIA e DS";
}

void TestTipoDocumento::registerDocColumn()
{
    QFETCH(int, tpdoc);
    QFETCH(QString, stcafe);
    QFETCH(QString, doc);
    QCOMPARE(rotuloDocContribuinte(tpdoc, stcafe), doc);
}

QTEST_GUILESS_MAIN(TestTipoDocumento)
#include "test_tipo_documento.moc"
