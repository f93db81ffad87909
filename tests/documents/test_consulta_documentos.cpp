/*
 * Checks the listing logic behind the consult dialog without any window: listarDocumentos merges
 * one taxpayer's DIA records, DS-MEE/EPPE declarations and coffee declarations into labelled rows
 * in a fixed order, and tipoDaLinha maps a row's label back to the form kind. init gives each test
 * a fresh database in a temporary folder, and cleanup drops the database before the folder.
 */
#include "documents/consulta_documentos.h"
#include "store/tables.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QTest>

using namespace diads;

// Registers the enum with the meta-type system so QFETCH can carry it as a test column.
Q_DECLARE_METATYPE(diads::TipoDocumento)

class TestConsultaDocumentos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void mergeOrder();
    void kaddiaKeyOrderIsTextOrder();
    void labelsByPeriodAndKind_data();
    void labelsByPeriodAndKind();
    void kindOfARow_data();
    void kindOfARow();

private:
    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
    const QString m_ie = QStringLiteral("123.456.78-9");
};

void TestConsultaDocumentos::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
}

void TestConsultaDocumentos::cleanup()
{
    m_db.reset();
    m_root.reset();
}

void TestConsultaDocumentos::mergeOrder()
{
    test::gravarDia(*m_db, m_ie, QStringLiteral("01/2003"));
    test::gravarDia(*m_db, m_ie, QStringLiteral("12/2002"));
    test::gravarDsMee(*m_db, m_ie, QStringLiteral("200201"));
    test::gravarCafe(*m_db, m_ie, QStringLiteral("200405"));
    test::gravarCafe(*m_db, m_ie, QStringLiteral("200110"));
    // Another taxpayer's documents stay out.
    test::gravarDia(*m_db, QStringLiteral("000.000.01-9"), QStringLiteral("02/2003"));
    test::gravarDsMee(*m_db, QStringLiteral("000.000.01-9"), QStringLiteral("200105"));

    // KADDIA.DB comes out as 01/2003, 12/2002 (text order). 200201 is not greater
    // than 200301, so the DS-MEE/EPPE goes first; then both DIA records; then coffee
    // in calendar order.
    const QList<LinhaConsulta> esperado{
        {"01/2002", "DS - MEE/EPPE"},
        {"01/2003", "DIA - ICMS"},
        {"12/2002", "DIA - ICMS"},
        {"10/2001", "Declaração Movimento de Café"},
        {"05/2004", "Declaração Movimento de Café"},
    };
    QCOMPARE(listarDocumentos(*m_db, m_ie), esperado);
    // A taxpayer with no records gives an empty list, not a blank row.
    QVERIFY(listarDocumentos(*m_db, QStringLiteral("999.999.99-9")).isEmpty());
}

void TestConsultaDocumentos::kaddiaKeyOrderIsTextOrder()
{
    // Ties go to the DS-MEE/EPPE; a DS-MEE/EPPE greater than the current DIA
    // lets the DIA record go first.
    test::gravarDia(*m_db, m_ie, QStringLiteral("02/2001"));
    test::gravarDia(*m_db, m_ie, QStringLiteral("05/2000"));
    test::gravarDsMee(*m_db, m_ie, QStringLiteral("200102"));
    test::gravarDsMee(*m_db, m_ie, QStringLiteral("200103"));
    // Trace: DIA rows come as 02/2001 then 05/2000; DS-MEE 200102 ties with 02/2001 and goes
    // first; 200103 is greater than 200102, so that DIA goes next, and greater than 200005, so
    // 05/2000 follows; the remaining DS-MEE 03/2001 ends the list.
    const QList<LinhaConsulta> esperado{
        {"02/2001", "DS - MEE/EPPE"},
        {"02/2001", "DIA - ICMS"},
        {"05/2000", "DIA - ICMS"},
        {"03/2001", "DS - MEE/EPPE"},
    };
    QCOMPARE(listarDocumentos(*m_db, m_ie), esperado);
}

void TestConsultaDocumentos::labelsByPeriodAndKind_data()
{
    QTest::addColumn<QString>("ref");
    // A QVariant column lets a row store a null kind code as well as a number.
    QTest::addColumn<QVariant>("diatipo");
    QTest::addColumn<QString>("rotulo");
    // Kind code 1 only reads as DS from 01/2002 on; the same code at 12/2001 is labelled DIA.
    QTest::newRow("DS code up to 12/2001 is a DIA") << "12/2001" << QVariant(1) << "DIA - ICMS";
    QTest::newRow("DS from 01/2002") << "01/2002" << QVariant(1) << "DS      ";
    QTest::newRow("DS Indústria") << "08/2003" << QVariant(2) << "DS Indústria";
    QTest::newRow("DIA-ICMS") << "08/2003" << QVariant(0) << "DIA - ICMS";
    QTest::newRow("null is a DIA") << "08/2003" << QVariant() << "DIA - ICMS";
}

void TestConsultaDocumentos::labelsByPeriodAndKind()
{
    QFETCH(QString, ref);
    QFETCH(QVariant, diatipo);
    QFETCH(QString, rotulo);
    test::gravarDia(*m_db, m_ie, ref, diatipo);
    QCOMPARE(listarDocumentos(*m_db, m_ie), (QList<LinhaConsulta>{{ref, rotulo}}));
}

void TestConsultaDocumentos::kindOfARow_data()
{
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<TipoDocumento>("tipo");
    // All three labels of the DIA table open the DIA form.
    QTest::newRow("DIA") << "DIA - ICMS" << TipoDocumento::Dia;
    QTest::newRow("DS") << "DS      " << TipoDocumento::Dia;
    QTest::newRow("DS Indústria") << "DS Indústria" << TipoDocumento::Dia;
    QTest::newRow("DS-MEE") << "DS - MEE/EPPE" << TipoDocumento::DsMee;
    QTest::newRow("coffee") << "Declaração Movimento de Café" << TipoDocumento::Cafe;
    // A blank grid row has no form kind.
    QTest::newRow("empty row") << "" << TipoDocumento::Nenhum;
}

void TestConsultaDocumentos::kindOfARow()
{
    QFETCH(QString, rotulo);
    QFETCH(TipoDocumento, tipo);
    QCOMPARE(tipoDaLinha(rotulo), tipo);
}

QTEST_GUILESS_MAIN(TestConsultaDocumentos)
#include "test_consulta_documentos.moc"
