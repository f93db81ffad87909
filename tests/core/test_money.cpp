/*
 * Tests the money helpers: rounding by format (ArredondarValor), Brazilian-style formatting, the
 * R$ currency text, parsing typed text, and the Money type. Money tells an empty field from zero,
 * compares values within a cent and stores itself in a QVariant. Results are compared exactly,
 * with 17-digit failure messages. The default locale is fixed first, so no row depends on the
 * machine's settings.
 */
#include "core/money.h"

#include <QLocale>
#include <QTest>

using namespace diads;

namespace {

// A table cell: an invalid QVariant is an empty field.
Money moneyOf(const QVariant &cell)
{
    return cell.isValid() ? Money(cell.toDouble()) : Money();
}

QByteArray exact(double v)
{
    // Seventeen significant digits tell any two doubles apart, so a failure message shows the
    // exact stored value.
    return QByteArray::number(v, 'g', 17);
}

} // namespace

class TestMoney : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The machine's locale must not leak into the Brazilian formats.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void arredondar_data();
    void arredondar();
    void format_data();
    void format();
    void currency_data();
    void currency();
    void parse_data();
    void parse();
    void emptyIsNotZero();
    void agreement_data();
    void agreement();
    void storedField();
    void limits();
};

void TestMoney::arredondar_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("2,345") << kFormatoMoeda << 2.345 << 2.35;
    // Just under the tie, 2,344999 first rounds to 2,3450, and that tie then rounds up to 2,35;
    // rounding once to two places would give 2,34.
    QTest::newRow("2,344999 goes through 2,3450") << kFormatoMoeda << 2.344999 << 2.35;
    // 2,34449 reaches only 2,3445 after the first step, which is below half a cent, so it gives
    // 2,34.
    QTest::newRow("2,34449") << kFormatoMoeda << 2.34449 << 2.34;
    QTest::newRow("0,125") << kFormatoMoeda << 0.125 << 0.13;
    // Money ties go away from zero: 0,125 and -0,125 are exact doubles yet give 0,13 and -0,13,
    // not the even 0,12.
    QTest::newRow("-0,125") << kFormatoMoeda << -0.125 << -0.13;
    // The double nearest 1,005 is slightly below it, and the first step still lifts it to the tie,
    // giving 1,01.
    QTest::newRow("1,005 is stored below the tie") << kFormatoMoeda << 1.005 << 1.01;
    QTest::newRow("0,1 + 0,2") << kFormatoMoeda << 0.1 + 0.2 << 0.3;
    QTest::newRow("3 x 0,1") << kFormatoMoeda << 3 * 0.1 << 0.3;
    QTest::newRow("-2,344999") << kFormatoMoeda << -2.344999 << -2.35;
    // -0,004 rounds to zero; == treats -0.0 and 0.0 as equal, so the sign of the zero is not
    // checked here.
    QTest::newRow("-0,004") << kFormatoMoeda << -0.004 << 0.0;
    QTest::newRow("whole") << kFormatoMoeda << 150.0 << 150.0;
    QTest::newRow("limit") << kFormatoMoeda << 999999999.99 << 999999999.99;
    // Half a cent above the limit carries into a new digit, giving 1000000000, which limits()
    // shows is above kValorMaximo.
    QTest::newRow("past the limit carries") << kFormatoMoeda << 999999999.995 << 1000000000.0;
    QTest::newRow("coffee limit") << kFormatoMoeda << 999999999999.99 << 999999999999.99;
    // The first step alone decides ties at the fifth decimal: to the even neighbour.
    QTest::newRow("VRTE 0,00005 to even 0") << kFormatoVrte << 0.00005 << 0.0;
    // 0,00035 and 0,00045 both become 0,0004, the even neighbour, unlike the money ties above.
    QTest::newRow("VRTE 0,00035 to even 0,0004") << kFormatoVrte << 0.00035 << 0.0004;
    QTest::newRow("VRTE 0,00045 to even 0,0004") << kFormatoVrte << 0.00045 << 0.0004;
    QTest::newRow("VRTE -0,00025 to even -0,0002") << kFormatoVrte << -0.00025 << -0.0002;
    QTest::newRow("VRTE 2,34445 to even 2,3444") << kFormatoVrte << 2.34445 << 2.3444;
    QTest::newRow("VRTE 1,23456789") << kFormatoVrte << 1.23456789 << 1.2346;
    QTest::newRow("VRTE 1,6412") << kFormatoVrte << 1.6412 << 1.6412;
}

void TestMoney::arredondar()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(double, expected);
    const double result = ArredondarValor(format, value);
    const QByteArray got = exact(result);
    // Exact equality: a result one ulp away from the expected double fails, and the message prints
    // it in full.
    QVERIFY2(result == expected, got.constData());
}

void TestMoney::format_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("thousands") << kFormatoMoedaExibicao << 1234567.891 << "1.234.567,89";
    QTest::newRow("hundreds") << kFormatoMoedaExibicao << 100.0 << "100,00";
    QTest::newRow("one thousand") << kFormatoMoedaExibicao << 1000.0 << "1.000,00";
    // 999,999 rounds to 1000,00 and so gains a group separator, so grouping must follow rounding.
    QTest::newRow("carry into a new group") << kFormatoMoedaExibicao << 999.999 << "1.000,00";
    QTest::newRow("zero") << kFormatoMoedaExibicao << 0.0 << "0,00";
    QTest::newRow("negative") << kFormatoMoedaExibicao << -1234.5 << "-1.234,50";
    // -0,001 rounds to zero and is printed without a minus sign.
    QTest::newRow("tiny negative has no sign") << kFormatoMoedaExibicao << -0.001 << "0,00";
    QTest::newRow("limit") << kFormatoMoedaExibicao << 999999999.99 << "999.999.999,99";
    // 2,345 is stored just below the tie, yet prints 2,35, the same as the rounding rows above.
    QTest::newRow("written tie away from zero") << kFormatoMoedaExibicao << 2.345 << "2,35";
    QTest::newRow("sum of doubles") << kFormatoMoedaExibicao << 0.1 + 0.2 << "0,30";
    QTest::newRow("edit format") << kFormatoMoeda << 1234567.891 << "1234567,89";
    QTest::newRow("edit format, half cent") << kFormatoMoeda << 0.005 << "0,01";
    QTest::newRow("edit format, negative") << kFormatoMoeda << -0.125 << "-0,13";
    // The VRTE formats show four decimals without grouping; only the explicit "#,##0.0000" pattern
    // in the last row groups thousands.
    QTest::newRow("VRTE") << kFormatoVrteExibicao << 1234.56789 << "1234,5679";
    QTest::newRow("VRTE edit") << kFormatoVrte << 0.5 << "0,5000";
    QTest::newRow("VRTE small") << kFormatoVrte << 0.00004 << "0,0000";
    QTest::newRow("VRTE with thousands") << "#,##0.0000" << 1641.2 << "1.641,2000";
}

void TestMoney::format()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatValue(format, value), text);
}

void TestMoney::currency_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // A zero amount gives an empty text, not "R$ 0,00".
    QTest::newRow("zero prints nothing") << 0.0 << QString();
    QTest::newRow("value") << 1234.5 << "R$ 1.234,50";
    QTest::newRow("cents") << 0.07 << "R$ 0,07";
    // The minus sign goes before the currency symbol.
    QTest::newRow("negative") << -2.0 << "-R$ 2,00";
    QTest::newRow("limit") << 999999999.99 << "R$ 999.999.999,99";
    QTest::newRow("eleven significant digits") << 123456789012.34 << "R$ 123.456.789.010,00";
}

void TestMoney::currency()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatCurrency(value), text);
}

void TestMoney::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("formatted") << "1.234.567,89" << true << 1234567.89;
    QTest::newRow("edit form") << "1234,5" << true << 1234.5;
    QTest::newRow("blanks at the ends") << " 12,50 " << true << 12.5;
    QTest::newRow("whole") << "1234" << true << 1234.0;
    QTest::newRow("negative") << "-3,10" << true << -3.1;
    // A point is accepted only between groups of exactly three digits before the comma; the next
    // rows refuse a point that ends a shorter or longer group or follows the comma.
    QTest::newRow("points between groups of three") << "12.345.678" << true << 12345678.0;
    QTest::newRow("a point that groups nothing") << "1.5" << false << 0.0;
    QTest::newRow("a point before four decimals") << "1.2345" << false << 0.0;
    QTest::newRow("a group of two") << "1.23,5" << false << 0.0;
    QTest::newRow("a point after the comma") << "1,234.5" << false << 0.0;
    QTest::newRow("a point after the comma, grouped") << "1.234,567.8" << false << 0.0;
    // The display text of the largest value must parse back to the same double.
    QTest::newRow("written back") << formatValue(kFormatoMoedaExibicao, 999999999.99) << true << 999999999.99;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("trailing letter") << "12a" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("inner blank") << "1 234,00" << false << 0.0;
    // Words that number readers may take as infinity or NaN are refused.
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
}

void TestMoney::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const std::optional<double> read = parseMoney(text);
    QCOMPARE(read.has_value(), ok);
    if (read)
        QVERIFY2(*read == value, exact(*read).constData());
}

void TestMoney::emptyIsNotZero()
{
    const Money empty;
    const Money zero(0.0);
    QVERIFY(empty.isNull());
    QVERIFY(!zero.isNull());
    // An empty Money reads as 0.0 but prints as an empty text, unlike a filled zero.
    QCOMPARE(empty.value(), 0.0);
    QCOMPARE(formatValue(kFormatoMoedaExibicao, empty), QString());
    QCOMPARE(formatValue(kFormatoMoedaExibicao, zero), QStringLiteral("0,00"));

    // A total of empty fields is a filled zero (a new record shows 0,00).
    const Money total = Money() + Money() - Money();
    QVERIFY(!total.isNull());
    QCOMPARE(formatValue(kFormatoMoedaExibicao, total), QStringLiteral("0,00"));

    Money sum;
    sum += Money(0.10);
    sum += Money();
    sum += Money(0.20);
    // Empty terms change nothing visible: the printed sum is 0,30.
    QCOMPARE(formatValue(kFormatoMoedaExibicao, sum), QStringLiteral("0,30"));
    QVERIFY(sum.value() != 0.3); // the unrounded sum of doubles is kept
}

void TestMoney::agreement_data()
{
    QTest::addColumn<QVariant>("a"); // invalid: empty
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<bool>("agree");
    QTest::newRow("sum of doubles") << QVariant(0.1 + 0.2) << QVariant(0.3) << true;
    // Values less than a cent apart agree: 10,0099 against 10,00 differs by 0,0099.
    QTest::newRow("just under a cent") << QVariant(10.0) << QVariant(10.0099) << true;
    // 10,01 - 10,00 is a little below 0,01 in doubles; a whole cent never agrees.
    QTest::newRow("a cent") << QVariant(10.0) << QVariant(10.01) << false;
    QTest::newRow("a cent at the limit") << QVariant(999999999.98) << QVariant(999999999.99) << false;
    QTest::newRow("two cents and one") << QVariant(0.02) << QVariant(0.01) << false;
    QTest::newRow("computed cent") << QVariant(0.1 + 0.2) << QVariant(0.31) << false;
    // An empty side counts as zero: it agrees with 0,00 and with -0,005, but not with 0,01.
    QTest::newRow("empty and zero") << QVariant() << QVariant(0.0) << true;
    QTest::newRow("empty and half a cent") << QVariant() << QVariant(-0.005) << true;
    QTest::newRow("empty and a cent") << QVariant() << QVariant(0.01) << false;
}

void TestMoney::agreement()
{
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(bool, agree);
    // Agreement is checked both ways, so agrees must give the same answer whichever side calls it.
    QCOMPARE(moneyOf(a).agrees(moneyOf(b)), agree);
    QCOMPARE(moneyOf(b).agrees(moneyOf(a)), agree);
}

void TestMoney::storedField()
{
    QVERIFY(Money::fromVariant(QVariant()).isNull());
    // A null QVariant typed double gives an empty Money, just as an invalid one does.
    QVERIFY(Money::fromVariant(QVariant(QMetaType::fromType<double>())).isNull());
    QCOMPARE(Money::fromVariant(QVariant(12.34)).value(), 12.34);
    // A stored 0.0 stays a filled zero.
    QVERIFY(!Money::fromVariant(QVariant(0.0)).isNull());

    const QVariant storedEmpty = Money().toVariant();
    QVERIFY(storedEmpty.isNull());
    // An empty Money is stored as a null QVariant that still carries the double type; filled
    // values, zero included, are stored as plain doubles.
    QCOMPARE(storedEmpty.metaType(), QMetaType::fromType<double>());
    QCOMPARE(Money(7.5).toVariant(), QVariant(7.5));
    QCOMPARE(Money(0.0).toVariant(), QVariant(0.0));
}

void TestMoney::limits()
{
    QVERIFY(999999999.99 <= kValorMaximo);
    // Rounding a value half a cent past the limit lands above kValorMaximo, so a bound checked
    // after rounding refuses it.
    QVERIFY(ArredondarValor(kFormatoMoeda, 999999999.995) > kValorMaximo);
    QVERIFY(999999999999.99 <= kValorMaximoCafe);
    QVERIFY(1000000000000.0 > kValorMaximoCafe);
    // The texts quote the limits they guard.
    QVERIFY(QString::fromUtf8(kMsgExcedeuLimite).endsWith(QStringLiteral("999.999.999,99")));
    // kMsgValorNaoPodeExceder must quote the limit in the edit format, without group separators,
    // while kMsgExcedeuLimite ends with the grouped form.
    QVERIFY(QString::fromUtf8(kMsgValorNaoPodeExceder).contains(formatValue(kFormatoMoeda, kValorMaximo)));
    QVERIFY(QString::fromUtf8(kMsgValorNaoPodeExcederCafe)
                .contains(formatValue(kFormatoMoeda, kValorMaximoCafe)));
}

QTEST_GUILESS_MAIN(TestMoney)
#include "test_money.moc"
