/*
 * Tests the reference-month helpers. NormalizarReferencia turns typed MM/AAAA text into a
 * canonical form, widening two-digit years by the clock's date. ValidarReferencia checks the month
 * and the year range. ReferenciaAceita maps empty masks to no value and throws UserError for a bad
 * month or a month past the cut-off. MesReferencia converts between MM/AAAA and AAAAMM, orders
 * months and does month arithmetic; tests that set the clock rely on cleanup() to reset it.
 */
#include "core/clock.h"
#include "core/referencia.h"
#include "core/user_error.h"

#include <QTest>

using namespace diads;

Q_DECLARE_METATYPE(diads::BrancosReferencia)

class TestReferencia : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function, so a date set by setToday never reaches the next one.
    void cleanup() { diads::clock().reset(); }

    void normalizar_data();
    void normalizar();
    void validar_data();
    void validar();
    void aceita_data();
    void aceita();
    void documentFormOrder_data();
    void documentFormOrder();
    void storedForms_data();
    void storedForms();
    void strictReaders_data();
    void strictReaders();
    void orderIsCalendarOrder();
    void monthArithmetic();
};

void TestReferencia::normalizar_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<BrancosReferencia>("blanks");
    QTest::addColumn<QString>("expected");

    const QDate y2k(2000, 1, 1);
    const QDate lastOf1999(1999, 12, 31);
    const auto remover = BrancosReferencia::Remover;
    const auto aparar = BrancosReferencia::Aparar;
    // With today in 2000, the year 05 widens to 2005, and the single month digit gains a leading
    // zero.
    QTest::newRow("one-digit month, two-digit year") << y2k << "3 /05  " << remover << "03/2005";
    QTest::newRow("blank before the month digit") << y2k << " 3/05  " << remover << "03/2005";
    // On 31/12/1999 the year 98 widens with 19, giving 1998, so the century depends on the clock's
    // date.
    QTest::newRow("19 up to 31/12/1999") << lastOf1999 << "3 /98  " << remover << "03/1998";
    QTest::newRow("full text unchanged") << y2k << "12/2005" << remover << "12/2005";
    // Remover drops every blank, so "2 05" becomes the three-digit year 205, which is kept rather
    // than widened.
    QTest::newRow("inner blanks removed") << y2k << "05/2 05" << remover << "05/205";
    // An untouched mask normalises to just "/".
    QTest::newRow("blank mask") << y2k << "  /    " << remover << "/";
    QTest::newRow("three-digit year kept") << y2k << "05/200 " << remover << "05/200";
    // Aparar trims each side of the slash but keeps blanks inside a part.
    QTest::newRow("trim: ends of each part") << y2k << " 3/ 05 " << aparar << "03/2005";
    QTest::newRow("trim: inner blank stays") << y2k << "05/2 05" << aparar << "05/2 05";
}

void TestReferencia::normalizar()
{
    QFETCH(QDate, today);
    QFETCH(QString, typed);
    QFETCH(BrancosReferencia, blanks);
    QFETCH(QString, expected);
    diads::clock().setToday(today);
    QCOMPARE(NormalizarReferencia(typed, blanks), expected);
}

void TestReferencia::validar_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("valid");
    QTest::newRow("01/1990") << "01/1990" << true;
    QTest::newRow("12/2005") << "12/2005" << true;
    // The year must be 1990 or later, with no upper bound; the month must lie in 1 to 12 and the
    // year must have four digits.
    QTest::newRow("12/2099: no upper year here") << "12/2099" << true;
    QTest::newRow("12/1989") << "12/1989" << false;
    QTest::newRow("00/2005") << "00/2005" << false;
    QTest::newRow("13/2005") << "13/2005" << false;
    QTest::newRow("empty 00/0000") << "00/0000" << false;
    QTest::newRow("short year") << "05/5" << false;
    QTest::newRow("blank mask") << "  /    " << false;
    QTest::newRow("not digits") << "0:/2005" << false;
}

void TestReferencia::validar()
{
    QFETCH(QString, reference);
    QFETCH(bool, valid);
    QCOMPARE(ValidarReferencia(reference), valid);
}

void TestReferencia::aceita_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("error");    // empty: no error
    QTest::addColumn<QString>("accepted"); // empty: the empty reference
    QTest::newRow("12/2005") << "12/2005" << QString() << "12/2005";
    QTest::newRow("05/1989 is left to ValidarReferencia") << "05/1989" << QString() << "05/1989";
    // Blank, all-zero and normalised masks all count as no reference: no error and no value.
    QTest::newRow("blank mask is empty") << "  /    " << QString() << QString();
    QTest::newRow("00/0000 is empty") << "00/0000" << QString() << QString();
    QTest::newRow("normalised blank mask is empty") << "/" << QString() << QString();
    // The cut-off lies between 12/2005 and 01/2006: any later month throws kMsgPavexDeclarar,
    // however far ahead.
    QTest::newRow("01/2006") << "01/2006" << kMsgPavexDeclarar << QString();
    QTest::newRow("07/2031") << "07/2031" << kMsgPavexDeclarar << QString();
    QTest::newRow("13/2005") << "13/2005" << kMsgReferenciaInvalidaData << QString();
    QTest::newRow("00/2005") << "00/2005" << kMsgReferenciaInvalidaData << QString();
    // Year 0000 with a month is a bad date, not an empty reference; only the full 00/0000 is
    // empty.
    QTest::newRow("05/0000: no year 0") << "05/0000" << kMsgReferenciaInvalidaData << QString();
    QTest::newRow("blank year") << "05/    " << kMsgReferenciaInvalidaData << QString();
}

void TestReferencia::aceita()
{
    QFETCH(QString, reference);
    QFETCH(QString, error);
    QFETCH(QString, accepted);
    try {
        const std::optional<MesReferencia> ref = ReferenciaAceita(reference);
        // Reached only when no exception was thrown, so a row expecting a refusal fails here.
        QVERIFY2(error.isEmpty(), "expected a refusal");
        QCOMPARE(ref.has_value(), !accepted.isEmpty());
        if (ref)
            QCOMPARE(ref->toMMAAAA(), accepted);
    } catch (const UserError &e) {
        QCOMPARE(e.caption(), QStringLiteral("Erro!"));
        QCOMPARE(e.text(), error);
    }
}

// Normalise, then the cut-off, then validation, as the document forms do.
void TestReferencia::documentFormOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("3/05") << "3 /05  " << QString();
    QTest::newRow("12/2005") << "12/2005" << QString();
    QTest::newRow("05/1990") << "05/1990" << QString();
    QTest::newRow("01/2006") << "01/2006" << kMsgPavexDeclarar;
    QTest::newRow("13/2005") << "13/2005" << kMsgReferenciaInvalidaData;
    QTest::newRow("00/2005") << "00/2005" << kMsgReferenciaInvalidaData;
    QTest::newRow("05/1989") << "05/1989" << kMsgReferenciaInvalida;
    // The untouched mask normalises to "/", which ReferenciaAceita accepts as empty, so it ends
    // with kMsgReferenciaInvalida from the last step.
    QTest::newRow("untouched edit") << "  /    " << kMsgReferenciaInvalida;
    QTest::newRow("one-digit year") << "05/5   " << kMsgReferenciaInvalida;
}

void TestReferencia::documentFormOrder()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // A fixed date, so that two-digit years widen to 2005.
    diads::clock().setToday(QDate(2005, 6, 15));
    QString refused;
    try {
        const QString normalised = NormalizarReferencia(typed);
        // Only a throw matters here; the returned value is dropped, and empty references reach
        // ValidarReferencia.
        ReferenciaAceita(normalised);
        if (!ValidarReferencia(normalised))
            refused = kMsgReferenciaInvalida;
    } catch (const UserError &e) {
        refused = e.text();
    }
    QCOMPARE(refused, message);
}

void TestReferencia::storedForms_data()
{
    QTest::addColumn<QString>("mmaaaa");
    QTest::addColumn<QString>("aaaamm");
    QTest::newRow("01/2004") << "01/2004"
                             << "200401";
    QTest::newRow("12/1999") << "12/1999"
                             << "199912";
    // The conversions move characters; they do not check them.
    QTest::newRow("blank mask") << "  /    "
                                << "      ";
}

void TestReferencia::storedForms()
{
    QFETCH(QString, mmaaaa);
    QFETCH(QString, aaaamm);
    QCOMPARE(toAAAAMM(mmaaaa), aaaamm);
    QCOMPARE(toMMAAAA(aaaamm), mmaaaa);
}

void TestReferencia::strictReaders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isMMAAAA");
    QTest::addColumn<bool>("readable");
    QTest::newRow("03/2005") << "03/2005" << true << true;
    QTest::newRow("200503") << "200503" << false << true;
    QTest::newRow("13/2005") << "13/2005" << true << false;
    QTest::newRow("200500") << "200500" << false << false;
    // The readers are strict: a one-digit month, a blank or a dash in place of the slash is
    // refused, as are months 13 and 00.
    QTest::newRow("3/2005") << "3/2005" << true << false;
    QTest::newRow("20 503") << "20 503" << false << false;
    QTest::newRow("03-2005") << "03-2005" << true << false;
}

void TestReferencia::strictReaders()
{
    QFETCH(QString, text);
    QFETCH(bool, isMMAAAA);
    QFETCH(bool, readable);
    const std::optional<MesReferencia> ref =
        isMMAAAA ? MesReferencia::fromMMAAAA(text) : MesReferencia::fromAAAAMM(text);
    QCOMPARE(ref.has_value(), readable);
    if (ref)
        QCOMPARE(isMMAAAA ? ref->toMMAAAA() : ref->toAAAAMM(), text);
}

void TestReferencia::orderIsCalendarOrder()
{
    const MesReferencia jan2004(2004, 1);
    const MesReferencia dec2003(2003, 12);
    QVERIFY(jan2004.toAAAAMM() > QLatin1String("200312"));
    QVERIFY(jan2004 > dec2003);
    QVERIFY(jan2004.toAAAAMM() > dec2003.toAAAAMM());
    // The stored MM/AAAA texts sort the other way round.
    QVERIFY(jan2004.toMMAAAA() < dec2003.toMMAAAA());
    // kInicioDiaTipo sorts above 200112 and at or below 200201, so comparing AAAAMM texts with it
    // splits the months before 01/2002 from the rest.
    QVERIFY(MesReferencia(2001, 12).toAAAAMM() < QLatin1String(kInicioDiaTipo));
    QVERIFY(MesReferencia(2002, 1).toAAAAMM() >= QLatin1String(kInicioDiaTipo));
}

void TestReferencia::monthArithmetic()
{
    const MesReferencia jan(2004, 1);
    // addMonths crosses year ends both ways: January minus one month is December of the year
    // before.
    QCOMPARE(jan.addMonths(-1), MesReferencia(2003, 12));
    QCOMPARE(jan.addMonths(6), MesReferencia(2004, 7));
    QCOMPARE(MesReferencia(2003, 11).addMonths(2), MesReferencia(2004, 1));
    QCOMPARE(MesReferencia(2004, 2).firstDay(), QDate(2004, 2, 1));
    // lastDay follows the calendar: February has 29 days in 2004 and 28 in 2003.
    QCOMPARE(MesReferencia(2004, 2).lastDay(), QDate(2004, 2, 29));
    QCOMPARE(MesReferencia(2003, 2).lastDay(), QDate(2003, 2, 28));
    QCOMPARE(MesReferencia::fromDate(QDate(2005, 12, 31)), MesReferencia(2005, 12));
}

QTEST_GUILESS_MAIN(TestReferencia)
#include "test_referencia.moc"
