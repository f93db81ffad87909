/*
 * Checks the DIA computations that need no tables, mostly as data-driven QTest slots. Each _data
 * slot lists inputs and the expected result, and its slot passes them to one function from the dia
 * headers and compares. Two slots check that field names used as data and field references resolve
 * against the catalogue's KADDIA, KADDIA2 and KADCONTR definitions. The line-sync plan is built
 * from short layout strings through modelo and compared as sorted text.
 */
#include "core/user_error.h"
#include "dia/campos_dia.h"
#include "dia/declaracao_dia.h"
#include "dia/estimativa_mee.h"
#include "dia/limites_mee.h"
#include "dia/linha_dia.h"
#include "dia/multa_atraso.h"
#include "dia/periodos_dia.h"
#include "dia/receita_bruta_ds.h"
#include "dia/sincronizar_linhas.h"
#include "dia/totais_dia.h"
#include "dia/validacao_valor.h"
#include "registry/contribuinte.h"
#include "store/catalogue.h"

#include <QTest>

#include <algorithm>

using namespace diads;
using namespace diads::dia;

// The computations that need no tables: limits, fine, rounding of the revenue,
// value validation, calculated fields and the renumbering plan of the lines.
class TestDiaCalculos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void limiteProporcional_data();
    void limiteProporcional();
    void multaAtraso_data();
    void multaAtraso();
    void receitaArredondadaAoPar_data();
    void receitaArredondadaAoPar();
    void aplicarFaixa_data();
    void aplicarFaixa();
    void validacaoDeValores_data();
    void validacaoDeValores();
    void camposCalculadosContamVazioComoZero();
    void camposDoFormularioExistemNaTabela();
    void referenciasDeCamposExistem();
    void janelaDeVencimento_data();
    void janelaDeVencimento();
    void planoDeSincronizacao_data();
    void planoDeSincronizacao();
};

void TestDiaCalculos::limiteProporcional_data()
{
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<double>("limite");
    QTest::addColumn<double>("esperado");
    // A limit of 120000 a year is 10000 a month; from 16/10/2004 the 16 days of October's 31 give
    // 5161.2903, and November and December add 20000, for 25161.2903.
    QTest::newRow("16/10: 16 of 31 days plus November and December")
        << QDate(2004, 10, 16) << 120000.0 << 25161.2903;
    // A start in January gives the whole limit, whatever the day.
    QTest::newRow("January: the whole limit") << QDate(2004, 1, 20) << 120000.0 << 120000.0;
    // From the first day of the month the whole month counts: 31 of 31 days is 10000.
    QTest::newRow("1 December: the whole month only") << QDate(2004, 12, 1) << 120000.0 << 10000.0;
    // From 10/03 the days 10 to 31 are 22 of 31, which is 7096.7742, plus April to December,
    // 90000.
    QTest::newRow("10/03: 22 of 31 days plus nine months") << QDate(2004, 3, 10) << 120000.0 << 97096.7742;
    // February 2004 has 29 days, so its last day counts 1/29 of 10000, which is 344.8276, plus
    // March to December, 100000.
    QTest::newRow("29/02 of a leap year") << QDate(2004, 2, 29) << 120000.0 << 100344.8276;
}

void TestDiaCalculos::limiteProporcional()
{
    QFETCH(QDate, inicio);
    QFETCH(double, limite);
    QFETCH(double, esperado);
    QCOMPARE(LimiteProporcional(inicio, limite), esperado);
}

void TestDiaCalculos::multaAtraso_data()
{
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<int>("multa");
    // The row names put the due day D of 11/2004 at 15/12/2004: the fine is 15 up to D + 20, 30 up
    // to D + 30 and 60 from the day after.
    QTest::newRow("11/2004 on 04/01/2005: D + 20") << "11/2004" << QDate(2005, 1, 4) << 15;
    QTest::newRow("11/2004 on 05/01/2005") << "11/2004" << QDate(2005, 1, 5) << 30;
    QTest::newRow("11/2004 on 14/01/2005: D + 30") << "11/2004" << QDate(2005, 1, 14) << 30;
    QTest::newRow("11/2004 from 15/01/2005") << "11/2004" << QDate(2005, 1, 15) << 60;
    // A date before the due day still gives the lowest fine, 15.
    QTest::newRow("11/2004 before its due day") << "11/2004" << QDate(2004, 12, 10) << 15;
    // December's D falls in January of the next year, so the same steps land on 04/02, 05/02 and
    // 15/02.
    QTest::newRow("12/2004: D is 15 January of the next year") << "12/2004" << QDate(2005, 2, 4) << 15;
    QTest::newRow("12/2004 on 05/02/2005") << "12/2004" << QDate(2005, 2, 5) << 30;
    QTest::newRow("12/2004 on 15/02/2005") << "12/2004" << QDate(2005, 2, 15) << 60;
}

void TestDiaCalculos::multaAtraso()
{
    QFETCH(QString, referencia);
    QFETCH(QDate, hoje);
    QFETCH(int, multa);
    // The reference text must parse, since its result is dereferenced without a check.
    QCOMPARE(MultaAtraso(*MesReferencia::fromMMAAAA(referencia), hoje), multa);
}

void TestDiaCalculos::receitaArredondadaAoPar_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<double>("esperado");
    // Halves go to the even integer: 1234.5 down to 1234, 1235.5 up to 1236 and 0.5 down to 0;
    // values off the half go to the nearest integer.
    QTest::newRow("1 234,50 to the even 1 234") << 1234.50 << 1234.0;
    QTest::newRow("1 235,50 to the even 1 236") << 1235.50 << 1236.0;
    QTest::newRow("below the half") << 1234.49 << 1234.0;
    QTest::newRow("above the half") << 1234.51 << 1235.0;
    QTest::newRow("0,50 to 0") << 0.5 << 0.0;
}

void TestDiaCalculos::receitaArredondadaAoPar()
{
    QFETCH(double, valor);
    QFETCH(double, esperado);
    QCOMPARE(arredondarReceita(valor), esperado);
}

void TestDiaCalculos::aplicarFaixa_data()
{
    QTest::addColumn<bool>("percentual");
    QTest::addColumn<double>("valor");
    QTest::addColumn<double>("adicional");
    QTest::addColumn<double>("incidencia");
    QTest::addColumn<double>("receita");
    QTest::addColumn<double>("vrte");
    QTest::addColumn<double>("esperado");
    // 10 000 R$ at 2,00 = 5 000 VRTE; less 4 000 = 1 000 VRTE = 2 000 R$; 3 % = 60; plus 60 VRTE = 120.
    QTest::newRow("rate on the excess plus an addition")
        << true << 0.03 << 60.0 << 4000.0 << 10000.0 << 2.0 << 180.0;
    // 4500 at 1.5 % with nothing deducted and no addition gives 67.5.
    QTest::newRow("plain rate") << true << 0.015 << 0.0 << 0.0 << 4500.0 << 1.5 << 67.5;
    // A fixed amount is in VRTE: 18 times 1.7351 is 31.2318, expected as 31.23, and the revenue of
    // zero plays no part.
    QTest::newRow("fixed amount in VRTE, revenue zero")
        << false << 18.0 << 0.0 << 0.0 << 0.0 << 1.7351 << 31.23;
    // The fixed 300 plus the addition 20 make 320 VRTE, which at 2.5 is 800, whatever the revenue.
    QTest::newRow("fixed amount with an addition")
        << false << 300.0 << 20.0 << 0.0 << 30000.0 << 2.5 << 800.0;
}

void TestDiaCalculos::aplicarFaixa()
{
    QFETCH(bool, percentual);
    QFETCH(double, valor);
    QFETCH(double, adicional);
    QFETCH(double, incidencia);
    QFETCH(double, receita);
    QFETCH(double, vrte);
    QFETCH(double, esperado);
    const FaixaEstimativa faixa{percentual, valor, adicional, incidencia};
    // The same VRTE value converts the revenue through receitaEmVrte and is passed to aplicarFaixa
    // for its VRTE parts.
    QCOMPARE(dia::aplicarFaixa(faixa, receita, receitaEmVrte(receita, vrte), vrte), esperado);
}

void TestDiaCalculos::validacaoDeValores_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mensagem");
    // Amounts are typed in the Brazilian form, with '.' for thousands and ',' for decimals.
    QTest::newRow("two decimals") << "1.234,56"
                                  << "";
    QTest::newRow("largest value") << "999999999,99"
                                   << "";
    QTest::newRow("zero") << "0"
                          << "";
    QTest::newRow("negative") << "-0,01"
                              << "Os campos não podem ter valores negativos!";
    QTest::newRow("three decimals") << "1,234"
                                    << "O número pode ter no máximo duas casas decimais!";
    QTest::newRow("a tiny value whose text is 1E-5") << "0,00001"
                                                     << "O número pode ter no máximo duas casas decimais!";
    QTest::newRow("one thousand million") << "1000000000"
                                          << "O valor digitado não pode exceder 999999999,99!";
    // Text that is not a number gets the same message as a value over the maximum.
    QTest::newRow("not a number") << "12a"
                                  << "O valor digitado não pode exceder 999999999,99!";
}

void TestDiaCalculos::validacaoDeValores()
{
    QFETCH(QString, digitado);
    QFETCH(QString, mensagem);
    // A refused value throws UserError, whose caption and text are compared; an accepted one must
    // equal what parseMoney makes of the same text, and its row's message must be empty.
    try {
        const Money valor = lerValorDigitado(digitado);
        QVERIFY2(mensagem.isEmpty(), "the value should have been refused");
        QCOMPARE(valor.value(), parseMoney(digitado).value());
    } catch (const UserError &e) {
        QCOMPARE(e.caption(), QStringLiteral("DIA/DS/CAFÉ"));
        QCOMPARE(e.text(), mensagem);
    }
    // Blank input is no error: it gives a null Money, as for an empty field.
    QVERIFY(lerValorDigitado(QStringLiteral("  ")).isNull());
}

// The form and `mostrar` name their fields as data: every name is a field of
// KADDIA.DB or one of the calculated sums, so a misspelt one fails here.
void TestDiaCalculos::camposDoFormularioExistemNaTabela()
{
    const store::TableDef &kaddia = store::tableDef(u"KADDIA.DB");
    // fieldIndex is negative for a name that is not a column of KADDIA.DB.
    const auto existe = [&](const QString &campo) { return kaddia.fieldIndex(campo) >= 0; };
    for (const CampoDia &c : camposDia()) {
        // A calculated field must be known to campoCalculado and must not also be a table column.
        if (c.calculado())
            QVERIFY2(campoCalculado(c.campo) && !existe(c.campo), qPrintable(c.campo));
        else
            QVERIFY2(existe(c.campo), qPrintable(c.campo));
        if (c.temDescricao())
            QVERIFY2(existe(c.campoDescricao), qPrintable(c.campoDescricao));
    }
    for (const OpcaoDia &o : opcoesDia())
        QVERIFY2(existe(o.campo), qPrintable(o.campo));
    QVERIFY(existe(QString::fromLatin1(kCampoObservacoes)));
    // Each due-date line needs its code, date and value columns, all numbered by the line.
    for (const LinhaVencimentoDia &l : linhasVencimentoDia()) {
        QVERIFY(existe(DeclaracaoDia::campoCodigo(l.numero)));
        QVERIFY(existe(DeclaracaoDia::campoVencimento(l.numero)));
        QVERIFY(existe(DeclaracaoDia::campoValorVencimento(l.numero)));
    }
}

// The references the records read through name fields of their tables.
void TestDiaCalculos::referenciasDeCamposExistem()
{
    const QList<QPair<QString, QList<const store::FieldRef *>>> conjuntos{
        {QStringLiteral("KADDIA.DB"), kaddia::todos()},
        {QStringLiteral("KADDIA2.DB"), kaddia2::todos()},
        {QStringLiteral("KADCONTR.DB"), kadcontr::todos()}};
    for (const auto &[tabela, campos] : conjuntos) {
        QVERIFY(!campos.isEmpty());
        for (const store::FieldRef *campo : campos) {
            // resolve runs for every reference, and the comparison checks that it found the table
            // the reference is listed under.
            campo->resolve();
            QCOMPARE(campo->table().fileName, tabela);
        }
    }
    QCOMPARE(kaddia::VLOUTROS10.name(), QStringLiteral("VLOUTROS10"));
    // Numbered references are checked against their range: 47 lies within it, while 48 for CDVENC
    // throws.
    QCOMPARE(kaddia::VLVENC(47).name(), QStringLiteral("VLVENC47"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, kaddia::CDVENC(48));
}

void TestDiaCalculos::camposCalculadosContamVazioComoZero()
{
    DeclaracaoDia d = DeclaracaoDia::nova(QStringLiteral("081.234.56-7"), MesReferencia(2004, 3));
    // A new declaration has every field empty, yet each sum still reports 0 instead of no value.
    const TotaisDia vazios = calcularTotais(d);
    for (const char16_t *campo : {u"VLTOTDEB", u"VLSUBTOT11", u"VLTOTCRED", u"VLTOT24", u"VLTOTICMS"})
        QCOMPARE(vazios.valor(QStringView(campo)), std::optional<double>(0.0));

    d.setValor(u"VLDEBPER", Money(0.10));
    d.setValor(u"VLDEBOUT", Money(0.20));
    d.setValor(u"VLOUTROS10", Money(5));
    d.setValor(u"VLSALDCRED", Money(7));
    d.setValor(u"VLOUTROS23", Money(1.5));
    d.setValor(u"VLVENC47", Money(2.25));
    const TotaisDia t = calcularTotais(d);
    // In doubles 0.10 + 0.20 is not exactly 0.30; the total keeps that unrounded sum, and only
    // formatting shows 0,30.
    QCOMPARE(t.vlTotDeb, 0.10 + 0.20); // not rounded
    QCOMPARE(formatValue(QStringLiteral("#,##0.00"), t.vlTotDeb), QStringLiteral("0,30"));
    QCOMPARE(t.vlSubTot11, 5.0);
    // 12 is 5 plus 7, the VLOUTROS10 and VLSALDCRED values set above.
    QCOMPARE(t.vlTotCred, 12.0);
    QCOMPARE(t.vlTot24, 1.5);
    QCOMPARE(t.vlTotIcms, 2.25);
}

void TestDiaCalculos::janelaDeVencimento_data()
{
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<QDate>("vencimento");
    QTest::addColumn<bool>("aceito");
    // The accepted window runs from the first day of the reference month to the last day of the
    // sixth month after: for 03/2004, from 01/03/2004 to 30/09/2004.
    QTest::newRow("first day of the month") << "03/2004" << QDate(2004, 3, 1) << true;
    QTest::newRow("day before") << "03/2004" << QDate(2004, 2, 29) << false;
    QTest::newRow("last day of the sixth month after") << "03/2004" << QDate(2004, 9, 30) << true;
    QTest::newRow("first day of the seventh") << "03/2004" << QDate(2004, 10, 1) << false;
    // For 11/2004 the sixth month after is May 2005, so 31/05/2005 is the last day accepted.
    QTest::newRow("wraps into the next year") << "11/2004" << QDate(2005, 5, 31) << true;
    QTest::newRow("wrapped seventh month") << "11/2004" << QDate(2005, 6, 1) << false;
}

void TestDiaCalculos::janelaDeVencimento()
{
    QFETCH(QString, referencia);
    QFETCH(QDate, vencimento);
    QFETCH(bool, aceito);
    QCOMPARE(vencimentoNaJanela(*MesReferencia::fromMMAAAA(referencia), vencimento), aceito);
}

namespace {

// "25<20" is a layout row numbered 25 whose previous number was 20.
ModeloLinhas modelo(const QStringList &linhas)
{
    QList<DefinicaoLinha> definicoes;
    for (const QString &l : linhas) {
        DefinicaoLinha d;
        // The number before '<' is the row id; the text after it is the previous number, empty
        // when there is no '<'.
        d.id = l.section(QLatin1Char('<'), 0, 0).toInt();
        d.anterior = l.section(QLatin1Char('<'), 1, 1);
        // Every row gets the same cfop; only ids and previous numbers vary between rows.
        d.cfop = QStringLiteral("5.10");
        definicoes << d;
    }
    return ModeloLinhas(definicoes);
}

// Renders the renumbering map as sorted "old>new" pairs joined by spaces, so a row's expectation
// is one string whatever the map's order.
QString renumeradas(const PlanoSincronizacao &p)
{
    QStringList pares;
    for (auto it = p.renumeradas.cbegin(); it != p.renumeradas.cend(); ++it)
        pares << it.key() + QLatin1Char('>') + it.value();
    std::sort(pares.begin(), pares.end());
    return pares.join(QLatin1Char(' '));
}

// Sorts the list it was given by value and joins it with spaces; an empty list gives an empty
// string.
QString ordenadas(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l.join(QLatin1Char(' '));
}

} // namespace

void TestDiaCalculos::planoDeSincronizacao_data()
{
    QTest::addColumn<QStringList>("atuais");
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QString>("renumeradas");
    QTest::addColumn<QString>("removidas");
    QTest::addColumn<QString>("criadas");
    QTest::newRow("lines already match") << QStringList{"11", "12"} << QStringList{"11", "12"} << ""
                                         << ""
                                         << "";
    QTest::newRow("a group renumbered keeps its values")
        << QStringList{"20"} << QStringList{"25<20"} << "20>25"
        << ""
        << "";
    QTest::newRow("chain 20->25, 25->30 moves both")
        << QStringList{"20", "25"} << QStringList{"25<20", "30<25"} << "20>25 25>30"
        << ""
        << "";
    QTest::newRow("new number already held: dropped, not merged")
        << QStringList{"20", "25"} << QStringList{"25<20"} << ""
        << "20"
        << "";
    // Both groups move at once, so neither is lost when the numbers are swapped.
    QTest::newRow("two groups exchange their numbers")
        << QStringList{"20", "25"} << QStringList{"25<20", "20<25"} << "20>25 25>20"
        << ""
        << "";
    QTest::newRow("a row naming its own number keeps the line")
        << QStringList{"20"} << QStringList{"20<20"} << ""
        << ""
        << "";
    // Both 20 and 21 point to 30: only 20, listed first, is renumbered, and 21 is removed.
    QTest::newRow("two old lines onto one number: the first wins")
        << QStringList{"20", "21"} << QStringList{"30<20", "30<21"} << "20>30"
        << "21"
        << "";
    QTest::newRow("lines outside the layout pruned, missing ones created")
        << QStringList{"11", "99"} << QStringList{"11", "12"} << ""
        << "99"
        << "12";
    QTest::newRow("no layout rows: every line goes") << QStringList{"11", "12"} << QStringList{} << ""
                                                     << "11 12"
                                                     << "";
}

void TestDiaCalculos::planoDeSincronizacao()
{
    QFETCH(QStringList, atuais);
    QFETCH(QStringList, layout);
    QFETCH(QString, renumeradas);
    QFETCH(QString, removidas);
    QFETCH(QString, criadas);
    // modelo turns the layout strings into the ModeloLinhas the planner takes, and each of the
    // three results is compared as sorted text.
    const PlanoSincronizacao p = planejarSincronizacao(atuais, modelo(layout));
    QCOMPARE(::renumeradas(p), renumeradas);
    QCOMPARE(ordenadas(p.removidas), removidas);
    QCOMPARE(ordenadas(p.criadas), criadas);
}

QTEST_GUILESS_MAIN(TestDiaCalculos)
#include "test_dia_calculos.moc"
