/*
 * Tests for the micro-enterprise monthly estimate, the DS gross revenue, the yearly limit and the
 * framing check, each against a fresh temporary data folder. Every test writes its VRTE values,
 * lines, totals or start date into the database through the test support helpers, then calls the
 * function under test and compares the result. The expected figures follow from the bands and
 * limits shipped with the data folder and the VRTE written by each test. The framing test's result
 * is either a status constant or the year whose monthly totals are incomplete.
 */
#include "dia/enquadramento_mee.h"
#include "dia/estimativa_mee.h"
#include "dia/limites_mee.h"
#include "dia/receita_bruta_ds.h"
#include "dia/sincronizar_linhas.h"
#include "registry/saidas_acumuladas.h"
#include "support/registros_dia.h"
#include "support/temp_root.h"

#include <QTest>

using namespace diads;
using namespace diads::dia;
using diads::test::kIe;

// The micro-enterprise estimate, the yearly limits and the framing against the
// bands and limits delivered with the data folder.
class TestDiaEstimativa : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Each test function gets its own empty root and database, so rows written by one data row
        // never reach the next.
        m_root = std::make_unique<test::TempRoot>();
        m_root->createDataFolder();
        m_db = std::make_unique<store::Database>(m_root->dataFolder());
    }
    void cleanup()
    {
        // The database is released before the temporary root that holds its folder.
        m_db.reset();
        m_root.reset();
    }

    void estimativa_data();
    void estimativa();
    void mesSemVrte_data();
    void mesSemVrte();
    void receitaBruta_data();
    void receitaBruta();
    void limiteAnual_data();
    void limiteAnual();
    void enquadramento_data();
    void enquadramento();
    void enquadramentoGuardaTotaisDasDs();

private:
    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
};

void TestDiaEstimativa::estimativa_data()
{
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<double>("vrte");
    QTest::addColumn<QVariantMap>("bases"); // line -> VLBASE
    QTest::addColumn<double>("esperado");
    // 2004 commerce: 0-2000 VRTE fixed 18 VRTE; 2000.01-4000 2 % over the excess of 1000 VRTE.
    QTest::newRow("no base: the first band's fixed amount") << "03/2004" << 1 << 2.0 << QVariantMap{} << 36.0;
    // 4 000 + 1 500 + 500 = 6 000 R$, divided by VRTE 2,00 gives 3 000 VRTE; 2 % of 2 000 is 40
    // VRTE, which times 2,00 is 80 R$.
    QTest::newRow("6 000 R$ = 3 000 VRTE, 2 % of (3 000 - 1 000) VRTE")
        << "03/2004" << 1 << 2.0 << QVariantMap{{"5100", 4000.0}, {"6100", 1500.0}, {"7900", 500.0}} << 80.0;
    QTest::newRow("entry lines do not count")
        << "03/2004" << 1 << 2.0 << QVariantMap{{"1100", 9000.0}} << 36.0;
    // 08/2003-12/2003 industry: 2000.01-5000 VRTE at 1.2 %; commerce 2003: 1500.01-3000 at 1.5 %.
    QTest::newRow("DS Indústria of 10/2003 uses the industry bands")
        << "10/2003" << 2 << 1.5 << QVariantMap{{"49", 4500.0}} << 54.0;
    // 4 500 / 1,5 = 3 000 VRTE; the industry row expects 1,2 % of 3 000 = 36 VRTE = 54 R$, while
    // this commerce row expects 1,5 % of 3 000 = 45 VRTE = 67,5 R$.
    QTest::newRow("DS of 10/2003 uses the commerce bands")
        << "10/2003" << 1 << 1.5 << QVariantMap{{"49", 4500.0}} << 67.5;
    // From 2004 on, the industry kind gets the commerce result: 2 % of (3 000 - 1 000) = 40 VRTE
    // times 1,5 = 60 R$.
    QTest::newRow("DS Indústria of 10/2004 uses the commerce bands")
        << "10/2004" << 2 << 1.5 << QVariantMap{{"5100", 4500.0}} << 60.0;
    QTest::newRow("2002 revenue above the closed top band: zero")
        << "06/2002" << 1 << 1.0 << QVariantMap{{"41", 20000.0}} << 0.0;
}

void TestDiaEstimativa::estimativa()
{
    QFETCH(QString, referencia);
    QFETCH(int, tipo);
    QFETCH(double, vrte);
    QFETCH(QVariantMap, bases);
    QFETCH(double, esperado);
    // The dereference needs every reference in the data table to parse as MM/AAAA.
    const MesReferencia ref = *MesReferencia::fromMMAAAA(referencia);
    test::gravarVrte(*m_db, ref.toAAAAMM(), vrte);
    // The update below filters by line number only, so it relies on SincronizarLinhas having
    // created the lines of this single month.
    SincronizarLinhas(*m_db, kIe, referencia);
    for (auto it = bases.cbegin(); it != bases.cend(); ++it)
        m_db->exec(QStringLiteral("update kaddia2 set vlbase = :b where nrlinha = :n"),
                   {{"b", it.value()}, {"n", it.key()}});
    QCOMPARE(EstimativaMEE(*m_db, kIe, ref, static_cast<DiaTipo>(tipo)), std::optional<double>(esperado));
}

void TestDiaEstimativa::mesSemVrte_data()
{
    QTest::addColumn<QVariant>("vrte");
    QTest::newRow("no row for the month") << QVariant();
    QTest::newRow("VRTE zero") << QVariant(0.0);
}

// The revenue cannot be converted: the estimate reports no value instead of dividing by zero.
void TestDiaEstimativa::mesSemVrte()
{
    QFETCH(QVariant, vrte);
    // An invalid QVariant leaves the month with no VRTE row at all, which is different from a
    // stored zero.
    if (vrte.isValid())
        test::gravarVrte(*m_db, QStringLiteral("200403"), vrte.toDouble());
    test::gravarLinha(*m_db, QStringLiteral("03/2004"), QStringLiteral("5100"), {1000.0, 1000.0});
    QCOMPARE(EstimativaMEE(*m_db, kIe, MesReferencia(2004, 3), DiaTipo::Ds), std::nullopt);
}

void TestDiaEstimativa::receitaBruta_data()
{
    QTest::addColumn<QVariant>("tipo");
    QTest::addColumn<double>("soma");
    QTest::addColumn<int>("contagem");
    QTest::newRow("DS: halves to even, empty lines not counted") << QVariant(1) << 2470.0 << 2;
    QTest::newRow("DS Indústria") << QVariant(2) << 2470.0 << 2;
    QTest::newRow("DIA-ICMS: nothing") << QVariant(0) << 0.0 << 0;
    QTest::newRow("no kind: nothing") << QVariant() << 0.0 << 0;
}

void TestDiaEstimativa::receitaBruta()
{
    QFETCH(QVariant, tipo);
    QFETCH(double, soma);
    QFETCH(int, contagem);
    const QString ref = QStringLiteral("05/2004");
    // A missing kind is stored as an absent value, not as zero.
    test::gravarDeclaracao(*m_db, ref, tipo.isValid() ? std::optional<int>(tipo.toInt()) : std::nullopt);
    test::gravarLinha(*m_db, ref, QStringLiteral("5900"), {{}, {}, {}, {}, 1234.50});
    test::gravarLinha(*m_db, ref, QStringLiteral("6900"), {{}, {}, {}, {}, 1235.50});
    test::gravarLinha(*m_db, ref, QStringLiteral("7900"), {5.0, 5.0});
    test::gravarLinha(*m_db, ref, QStringLiteral("5100"), {{}, {}, {}, {}, 99.0}); // not an "Outros" line
    const ReceitaBruta r = ReceitaBrutaDS(*m_db, kIe, MesReferencia(2004, 5));
    QCOMPARE(r.soma, soma);
    QCOMPARE(r.contagem, contagem);
    // June has no lines, so its count must be zero whatever the kind.
    QCOMPARE(ReceitaBrutaDS(*m_db, kIe, MesReferencia(2004, 6)).contagem, 0);
}

void TestDiaEstimativa::limiteAnual_data()
{
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<double>("esperado");
    // VRTE of January: 2003 1,50; 2004 2,00; none for 2002.
    QTest::newRow("current year, commerce") << "06/2004" << 2004 << 1 << 300000.0;
    QTest::newRow("current year, industry") << "06/2004" << 2004 << 2 << 440000.0;
    // 225 000 at the 2003 January VRTE of 1,50 is 150 000 VRTE; judged from 2003 the expected 180
    // 000 is only 120 000 VRTE.
    QTest::newRow("2003 judged from 2004: VLLIMNOV") << "06/2004" << 2003 << 1 << 225000.0;
    QTest::newRow("2003 judged from 2004, industry") << "06/2004" << 2003 << 2 << 330000.0;
    QTest::newRow("2003 judged from 2003: VLLIMITE") << "06/2003" << 2003 << 1 << 180000.0;
    // No January VRTE is written for 2002, so the expected limit is zero rather than a failure.
    QTest::newRow("no VRTE for January: zero") << "06/2003" << 2002 << 1 << 0.0;
}

void TestDiaEstimativa::limiteAnual()
{
    QFETCH(QString, referencia);
    QFETCH(int, ano);
    QFETCH(int, tipo);
    QFETCH(double, esperado);
    test::gravarVrte(*m_db, QStringLiteral("200301"), 1.5);
    test::gravarVrte(*m_db, QStringLiteral("200401"), 2.0);
    QCOMPARE(LimiteAnualMEE(*m_db, *MesReferencia::fromMMAAAA(referencia), ano, static_cast<DiaTipo>(tipo)),
             esperado);
}

void TestDiaEstimativa::enquadramento_data()
{
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<QDate>("inicio");
    // Keys are AAAAMM months; a month missing from the map has no total written at all.
    QTest::addColumn<QVariantMap>("totais"); // AAAAMM -> VLTTSAI
    QTest::addColumn<int>("esperado");
    // VRTE of January 1,00: limit 150 000 in 2004 (120 000 for 2003 judged from 2003, 150 000 from 2004).
    // Start on 10/03/2004: 2004 limit prorated to 121 370,97; months March to May; 2003 not examined.
    QTest::newRow("started 10/03/2004, within the prorated limit")
        << "06/2004" << QDate(2004, 3, 10)
        << QVariantMap{{"200403", 40000.0}, {"200404", 40000.0}, {"200405", 41370.97}} << kEnquadrado;
    QTest::newRow("started 10/03/2004, above the prorated limit")
        << "06/2004" << QDate(2004, 3, 10)
        << QVariantMap{{"200403", 40000.0}, {"200404", 40000.0}, {"200405", 41370.98}} << kExcedeuAnoCorrente;
    QTest::newRow("a month of the year without a total")
        << "06/2004" << QDate() << QVariantMap{{"200401", 1.0}, {"200402", 1.0}, {"200404", 1.0}} << 2004;
    QTest::newRow("January: the complete previous year exceeded")
        << "01/2005" << QDate()
        << QVariantMap{{"200401", 100000.0}, {"200402", 0.0}, {"200403", 0.0}, {"200404", 0.0},
                       {"200405", 0.0},      {"200406", 0.0}, {"200407", 0.0}, {"200408", 0.0},
                       {"200409", 0.0},      {"200410", 0.0}, {"200411", 0.0}, {"200412", 50000.01}}
        << kExcedeuAnoAnterior;
    QTest::newRow("within this year, previous year missing a month")
        << "03/2004" << QDate() << QVariantMap{{"200401", 1.0}, {"200402", 1.0}} << 2003;
    QTest::newRow("start in the reference month: nothing to check")
        << "06/2004" << QDate(2004, 6, 2) << QVariantMap{} << kEnquadrado;
    QTest::newRow("01/2002 or earlier: nothing to check")
        << "01/2002" << QDate() << QVariantMap{} << kEnquadrado;
}

void TestDiaEstimativa::enquadramento()
{
    QFETCH(QString, referencia);
    QFETCH(QDate, inicio);
    QFETCH(QVariantMap, totais);
    QFETCH(int, esperado);
    // Every January VRTE is set to 1,00, which makes each limit equal its VRTE figure.
    for (const char *mes : {"200201", "200301", "200401", "200501"})
        test::gravarVrte(*m_db, QString::fromLatin1(mes), 1.0);
    for (auto it = totais.cbegin(); it != totais.cend(); ++it)
        test::gravarSaida(*m_db, it.key(), it.value().toDouble());
    if (inicio.isValid())
        gravarDataInicioAtividades(*m_db, kIe, inicio);
    // Only the DS kind is framed here.
    QCOMPARE(EnquadramentoMEE(*m_db, kIe, *MesReferencia::fromMMAAAA(referencia), DiaTipo::Ds), esperado);
}

// The months' totals come from the DS declarations whose three "Outros" lines are filled.
void TestDiaEstimativa::enquadramentoGuardaTotaisDasDs()
{
    test::gravarVrte(*m_db, QStringLiteral("200401"), 1.0);
    // Both months are written as DS declarations, kind 1.
    for (const QString &ref : {QStringLiteral("01/2004"), QStringLiteral("02/2004")}) {
        test::gravarDeclaracao(*m_db, ref, 1);
        test::gravarLinha(*m_db, ref, QStringLiteral("5900"), {{}, {}, {}, {}, 1000.5});
        test::gravarLinha(*m_db, ref, QStringLiteral("6900"), {{}, {}, {}, {}, 0.0});
        if (ref.startsWith(QLatin1String("01")))
            test::gravarLinha(*m_db, ref, QStringLiteral("7900"), {{}, {}, {}, {}, 10.0});
    }
    // February counts two lines only, so its total is never written and the year lacks it.
    QCOMPARE(EnquadramentoMEE(*m_db, kIe, MesReferencia(2004, 3), DiaTipo::Ds), 2004);
    // No total was written by the test, so a January total here must have been stored by the
    // framing call above.
    const std::optional<Money> janeiro = totalSaidas(*m_db, kIe, QStringLiteral("200401"));
    QVERIFY(janeiro);
    // 1 000,50 rounds to the even 1 000; adding 0 and 10 gives 1 010.
    QCOMPARE(janeiro->toOptional(), std::optional<double>(1010.0)); // 1 000,50 rounds to the even 1 000
    // February has only two lines, so no total is stored for it.
    QVERIFY(!totalSaidas(*m_db, kIe, QStringLiteral("200402")));
}

QTEST_GUILESS_MAIN(TestDiaEstimativa)
#include "test_dia_estimativa.moc"
