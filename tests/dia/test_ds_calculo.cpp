/*
 * Tests calcularDs and the DS campo catalogue without opening tables. Each case builds a
 * DeclaracaoDs from an AAAAMM reference and a field map, then passes it with a VRTE value, the
 * delivered bands and optional OpcoesCalculoDs. The resulting CalculoDs holds each campo as Money,
 * a falhou flag, lookup by stored name and emVrte conversion. Revenue in reais is divided by the
 * VRTE to pick the bands, and band results are multiplied back by the VRTE and rounded to cents.
 */
#include "dia/calculo_ds.h"
#include "dia/campos_ds.h"
#include "dia/declaracao_ds.h"
#include "dia/faixas_ds.h"
#include "ds_fixture.h"

#include <QTest>

#include <stdexcept>

using namespace diads;
using namespace diads::dia;
using diads::test::declaracaoDs;
using diads::test::faixasEntregues;

// QTest data columns and QFETCH need these types registered as metatypes.
Q_DECLARE_METATYPE(diads::dia::OpcoesCalculoDs)
Q_DECLARE_METATYPE(diads::dia::FaixaRecolhimento)

// The computation of the DS-MEE/EPPE campos, without tables: the form's
// (rounded, employees limited) and the verification's, on the bands delivered.
class TestDsCalculo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void somasEDivisoes();
    void recolhimentoBruto_data();
    void recolhimentoBruto();
    void empregados_data();
    void empregados();
    void icmsARecolher_data();
    void icmsARecolher();
    void semVrteTudoZero();
    void faixasQueFalham_data();
    void faixasQueFalham();
    void colunaVrte();
    void camposDaTabela();
    void campoDesconhecidoFalha();
};

void TestDsCalculo::somasEDivisoes()
{
    const DeclaracaoDs d = declaracaoDs(QStringLiteral("200103"), {{"VLRECMEN", 100.0},
                                                                   {"VLSAIICMS", 1.0},
                                                                   {"VLSAISUBS", 2.0},
                                                                   {"VLSAIOUT", 3.0},
                                                                   {"VLSAIOUT2", 4.0},
                                                                   {"VLDEDAQ20", 200.0},
                                                                   {"VLDEDAQ12", 12.0},
                                                                   {"VLDEDEN12", 12.0},
                                                                   {"VLDEDSE12", 12.0},
                                                                   {"VLENTSUBS", 5.0},
                                                                   {"VLENTOUT", 6.0},
                                                                   {"VLENTOUT2", 7.0},
                                                                   {"VLDEDDEV", 1.5},
                                                                   {"VLDEDINI", 2.5},
                                                                   {"VLOUTRAS23", 3.0},
                                                                   {"VLDEDEST", 10.0},
                                                                   {"VLVENC46", 1.25},
                                                                   {"VLVENC52", 2.5}});
    const CalculoDs c = calcularDs(d, 0.0, faixasEntregues());
    // 110 is VLRECMEN 100 plus the four exit values 1 + 2 + 3 + 4.
    QCOMPARE(c.total07.value(), 110.0);
    QCOMPARE(formatValue(QStringLiteral("0.00"), c.entradas08), QStringLiteral("1000,00"));
    QCOMPARE(formatValue(QStringLiteral("0.00"), c.entradas09), QStringLiteral("300,00"));
    // The expected entries fit 200 / 0.20 = 1000 and three times 12 / 0.12 = 300, and 1318 adds
    // the 5, 6 and 7 of VLENTSUBS, VLENTOUT and VLENTOUT2.
    QCOMPARE(formatValue(QStringLiteral("0.00"), c.total13), QStringLiteral("1318,00"));
    // 16 (zero without VRTE) + 17..23
    QCOMPARE(c.subtotal24.value(), 243.0);
    QCOMPARE(c.total26.value(), 233.0);
    // Line 45 holds campo 29 (zero), then 46 + 52.
    QCOMPARE(c.total53.value(), 3.75);
    QCOMPARE(c.valor(u"VLTOTAL07")->value(), 110.0);
    // valor looks up calculated fields by stored name only. The typed input VLRECMEN is not one,
    // so the lookup is empty.
    QVERIFY(!c.valor(u"VLRECMEN"));
}

void TestDsCalculo::recolhimentoBruto_data()
{
    QTest::addColumn<double>("receita");
    QTest::addColumn<double>("vrte");
    QTest::addColumn<double>("esperado");
    // Revenue is divided by the VRTE and the gross is read from the bands. 2000 still belongs to
    // the 20 band, while 2000.02 moves to the 60 band.
    QTest::newRow("first band") << 1000.0 << 1.0 << 20.0;
    QTest::newRow("band edge belongs to the lower band") << 2000.0 << 1.0 << 20.0;
    QTest::newRow("just above the edge") << 2000.02 << 1.0 << 60.0;
    QTest::newRow("last band") << 60000.0 << 1.0 << 2600.0;
    // Revenue above the last band counts one whole last band (2600) and adds the band of the
    // remainder (130), giving 2730.
    QTest::newRow("one whole last band and the remainder's band") << 75000.0 << 1.0 << 2730.0;
    QTest::newRow("two whole last bands, remainder 0 in the first band") << 140000.0 << 1.0 << 5220.0;
    // 150000 reais at VRTE 2 is 75000 VRTE, so 2730 VRTE × 2 = 5460.
    QTest::newRow("in reais times the VRTE") << 150000.0 << 2.0 << 5460.0;
    // 1000 / 1.23456 falls in the first band: 20 × 1.23456 = 24.6912, rounded to 24.69.
    QTest::newRow("rounded to cents") << 1000.0 << 1.23456 << 24.69;
}

void TestDsCalculo::recolhimentoBruto()
{
    QFETCH(double, receita);
    QFETCH(double, vrte);
    QFETCH(double, esperado);
    const DeclaracaoDs d = declaracaoDs(QStringLiteral("200103"), {{"VLRECMEN", receita}});
    const CalculoDs c = calcularDs(d, vrte, faixasEntregues());
    QVERIFY(!c.falhou);
    QCOMPARE(c.recolhimentoBruto15.value(), esperado);
}

void TestDsCalculo::empregados_data()
{
    QTest::addColumn<QString>("aaaamm");
    QTest::addColumn<double>("receita");
    QTest::addColumn<double>("empregados");
    QTest::addColumn<OpcoesCalculoDs>("opcoes");
    QTest::addColumn<double>("esperado");
    // V = 2; DEDEMPRE: up to 4 000 VRTE 2 x 4, up to 10 000 4 x 5, up to 25 000 6 x 6, above 12 x 7.
    const OpcoesCalculoDs form;
    QTest::newRow("eight in 03/2001 count as six") << "200103" << 60000.0 << 8.0 << form << 2 * 7 * 6.0;
    QTest::newRow("eight in 03/2001 where the band allows four")
        << "200103" << 10000.0 << 8.0 << form << 2 * 5 * 4.0;
    // 6.6 rounds to 7, which is above six, so six count. 6.5 rounds half to even to 6, which is
    // not above six, so the typed 6.5 is used unchanged.
    QTest::newRow("6,6 rounds above six") << "200103" << 60000.0 << 6.6 << form << 2 * 7 * 6.0;
    QTest::newRow("6,5 rounds to even and stays as typed")
        << "200103" << 60000.0 << 6.5 << form << 2 * 7 * 6.5;
    QTest::newRow("six and a fraction stays as typed") << "200103" << 60000.0 << 6.4 << form << 2 * 7 * 6.4;
    QTest::newRow("eight in 12/1999 count as eight") << "199912" << 60000.0 << 8.0 << form << 2 * 7 * 8.0;
    QTest::newRow("thirteen in 12/1999 count as twelve")
        << "199912" << 60000.0 << 13.0 << form << 2 * 7 * 12.0;
    // The verification options drop the limit of six but keep the band's own maximum.
    QTest::newRow("verification: eight in 03/2001, band of twelve")
        << "200103" << 60000.0 << 8.0 << kCalculoVerificacao << 2 * 7 * 8.0;
    QTest::newRow("verification: the band still limits")
        << "200103" << 10000.0 << 8.0 << kCalculoVerificacao << 2 * 5 * 4.0;
    QTest::newRow("above every band: the last") << "200103" << 200000.0 << 3.0 << form << 2 * 7 * 3.0;
}

void TestDsCalculo::empregados()
{
    QFETCH(QString, aaaamm);
    QFETCH(double, receita);
    QFETCH(double, empregados);
    QFETCH(OpcoesCalculoDs, opcoes);
    QFETCH(double, esperado);
    const DeclaracaoDs d = declaracaoDs(aaaamm, {{"VLRECMEN", receita}, {"QTEMPREG", empregados}});
    const CalculoDs c = calcularDs(d, 2.0, faixasEntregues(), opcoes);
    QCOMPARE(c.deducaoEmpregados16.value(), esperado);
}

void TestDsCalculo::icmsARecolher_data()
{
    QTest::addColumn<QVariantMap>("campos");
    QTest::addColumn<double>("vrte");
    QTest::addColumn<double>("campo27");
    QTest::addColumn<double>("campo29");
    // Revenue 1 000 VRTE: gross 20, maximum deduction 12, minimum 8 (VRTE).
    QTest::newRow("deductions within the maximum")
        << QVariantMap{{"VLRECMEN", 1000.0}, {"VLDEDDEV", 5.0}} << 1.0 << 15.0 << 15.0;
    QTest::newRow("deductions lowered to the maximum")
        << QVariantMap{{"VLRECMEN", 1000.0}, {"VLDEDDEV", 50.0}} << 1.0 << 8.0 << 8.0;
    QTest::newRow("the estorno raises the collection")
        << QVariantMap{{"VLRECMEN", 1000.0}, {"VLDEDDEV", 5.0}, {"VLDEDEST", 3.0}} << 1.0 << 18.0 << 18.0;
    // Campo 29 is campo 27 less VLCOMPICMS and stops at zero: 20 - 10 = 10, while 20 - 25 gives 0.
    QTest::newRow("compensation leaves campo 29 positive")
        << QVariantMap{{"VLRECMEN", 1000.0}, {"VLCOMPICMS", 10.0}} << 1.0 << 20.0 << 10.0;
    QTest::newRow("compensation above campo 27 gives zero")
        << QVariantMap{{"VLRECMEN", 1000.0}, {"VLCOMPICMS", 25.0}} << 1.0 << 20.0 << 0.0;
    // The maximum deduction of 1638 combines the last band's maximum with the remainder band's
    // maximum, and the 5000 typed is capped at it.
    QTest::newRow("remainder's band adds its maximum")
        << QVariantMap{{"VLRECMEN", 75000.0}, {"VLDEDDEV", 5000.0}} << 1.0 << 2730.0 - 1638.0
        << 2730.0 - 1638.0;
    QTest::newRow("in reais, rounded")
        << QVariantMap{{"VLRECMEN", 1000.0}, {"VLDEDDEV", 1.0}} << 1.23456 << 23.69 << 23.69;
}

void TestDsCalculo::icmsARecolher()
{
    QFETCH(QVariantMap, campos);
    QFETCH(double, vrte);
    QFETCH(double, campo27);
    QFETCH(double, campo29);
    const CalculoDs c = calcularDs(declaracaoDs(QStringLiteral("200103"), campos), vrte, faixasEntregues());
    QCOMPARE(c.icms27.value(), campo27);
    QCOMPARE(c.icmsLiquido29.value(), campo29);
    // With no VLVENC values, campo 53 equals campo 29.
    QCOMPARE(c.total53.value(), campo29);
}

void TestDsCalculo::semVrteTudoZero()
{
    const DeclaracaoDs d =
        declaracaoDs(QStringLiteral("200103"), {{"VLRECMEN", 5000.0}, {"QTEMPREG", 2.0}, {"VLDEDDEV", 7.0}});
    // A VRTE of 0 makes every band result zero without setting falhou. Campo 24 keeps VLDEDDEV 7
    // because campo 16 is zero.
    const CalculoDs c = calcularDs(d, 0.0, faixasEntregues());
    QVERIFY(!c.falhou);
    QCOMPARE(c.recolhimentoBruto15.value(), 0.0);
    QCOMPARE(c.deducaoEmpregados16.value(), 0.0);
    QCOMPARE(c.icms27.value(), 0.0);
    QCOMPARE(c.icmsLiquido29.value(), 0.0);
    QCOMPARE(c.emVrte(Money(5000.0)).value(), 0.0);
    QCOMPARE(c.subtotal24.value(), 7.0);
}

void TestDsCalculo::faixasQueFalham_data()
{
    QTest::addColumn<QList<FaixaRecolhimento>>("faixas");
    QTest::newRow("empty table") << QList<FaixaRecolhimento>{};
    // Cases where the bands cannot place the revenue: no bands at all, a last band ending at zero,
    // and 150 VRTE falling between 100 and 200.
    QTest::newRow("last band ends at zero") << QList<FaixaRecolhimento>{{0, 0, 20, 12, 8}};
    QTest::newRow("remainder in a gap")
        << QList<FaixaRecolhimento>{{0, 100, 20, 12, 8}, {200, 3000, 60, 36, 24}};
}

void TestDsCalculo::faixasQueFalham()
{
    QFETCH(QList<FaixaRecolhimento>, faixas);
    FaixasDs f = faixasEntregues();
    f.recolhimento = faixas;
    const DeclaracaoDs d =
        declaracaoDs(QStringLiteral("200103"), {{"VLRECMEN", 150.0}, {"VLVENC46", 4.0}, {"VLDEDDEV", 1.0}});
    const CalculoDs c = calcularDs(d, 1.0, f);
    QVERIFY(c.falhou);
    QVERIFY(c.recolhimentoBruto15.isNull());
    QVERIFY(c.icms27.isNull());
    QVERIFY(c.icmsLiquido29.isNull());
    QVERIFY(c.total53.isNull());
    // What does not walk the bands is still computed.
    QCOMPARE(c.subtotal24.value(), 1.0);
}

void TestDsCalculo::colunaVrte()
{
    const DeclaracaoDs d = declaracaoDs(QStringLiteral("200103"), {{"VLRECMEN", 3000.0}});
    const CalculoDs c = calcularDs(d, 1.5, faixasEntregues());
    // 3000 reais / 1.5 = 2000 VRTE. A null Money stays null through emVrte.
    QCOMPARE(c.receitaVrte, 2000.0);
    QCOMPARE(c.emVrte(Money(3000.0)).value(), 2000.0);
    QVERIFY(c.emVrte(Money()).isNull());
    // Campo 15 after its rounding: 20 VRTE x 1,5.
    QCOMPARE(c.emVrte(c.recolhimentoBruto15).value(), 20.0);
}

void TestDsCalculo::camposDaTabela()
{
    // Stored campos must name a catalogued field with the same name, and calculated ones must be
    // known to campoCalculadoDs. Each label ends with the campo's number.
    QCOMPARE(camposDs().size(), 44);
    for (const CampoDs &c : camposDs()) {
        // Every stored field of the table exists in the catalogue; calculated names are known.
        if (c.calculado())
            QVERIFY2(campoCalculadoDs(c.campo), qPrintable(c.campo));
        else
            QCOMPARE(refCampoDs(c.campo).nome, c.campo);
        if (c.temDescricao())
            QCOMPARE(refCampoDs(c.campoDescricao).nome, c.campoDescricao);
        QVERIFY(c.rotulo.endsWith(QStringLiteral("- ") + c.numero) || c.rotulo.endsWith(c.numero));
    }
    QCOMPARE(campoDs(QStringLiteral("16"))->campoQuantidade, QStringLiteral("QTEMPREG"));
    QCOMPARE(campoDs(QStringLiteral("02"))->campoVrte(), QStringLiteral("VLRECMENUFIR"));
    QCOMPARE(campoDs(QStringLiteral("29"))->campoVrte(), QStringLiteral("VLICMSLIQUFIR"));
    QVERIFY(campoDs(QStringLiteral("01"))->campoVrte().isEmpty());
    QVERIFY(campoDs(QStringLiteral("30"))->campoVrte().isEmpty());
    QCOMPARE(campoDsDoCampo(u"DSOUTROS41")->numero, QStringLiteral("41"));
    QCOMPARE(tituloPagina(paginaDoQuadro(QuadroDs::C)), QStringLiteral("Apuração do Imposto"));
    QCOMPARE(tituloPagina(paginaDoQuadro(QuadroDs::E)), QStringLiteral("Quadros D e E"));
    QCOMPARE(tituloQuadro(QuadroDs::E), QStringLiteral("E) Discriminação do ICMS a recolher"));
    QCOMPARE(linhasVencimentoDs().size(), 8);
    QCOMPARE(linhasVencimentoDs().at(7).controleValor, QStringLiteral("DBE_VLVenc52"));
    for (const LinhaVencimentoDs &l : linhasVencimentoDs()) {
        // refCampoDs is called only for its own check of each name, and its result is discarded.
        // Only vencimento lines above 45 have a value field to check.
        refCampoDs(l.campoCodigo);
        refCampoDs(l.campoVencimento);
        if (l.numero > 45)
            refCampoDs(l.campoValor);
    }
}

void TestDsCalculo::campoDesconhecidoFalha()
{
    // A default DeclaracaoDs rejects unknown field names with std::logic_error both when reading a
    // value and when writing text.
    DeclaracaoDs d;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, d.valor(u"VLRECMENX"));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, d.setTexto(u"DSSAIDAS", QStringLiteral("x")));
}

QTEST_GUILESS_MAIN(TestDsCalculo)
#include "test_ds_calculo.moc"
