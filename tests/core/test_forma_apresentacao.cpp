/*
 * Checks the four presentation forms. Each code 0 to 3 is read through both the numeric (sttipo)
 * and the one-character text (storiginal) reader, and both must give the same form. Its code, text
 * form, long and short captions and the two flags must then match the table. A second table lists
 * inputs that both readers must refuse.
 */
#include "core/forma_apresentacao.h"

#include <QTest>

using namespace diads;

class TestFormaApresentacao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void forms_data();
    void forms();
    void refusesUnknownCodes_data();
    void refusesUnknownCodes();
};

void TestFormaApresentacao::forms_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("longo");
    QTest::addColumn<QString>("curto");
    QTest::addColumn<bool>("late");
    QTest::addColumn<bool>("rectification");
    // Codes 2 and 3 are late and codes 1 and 3 are rectifying; for example, 3 is "Retificadora
    // fora do prazo" with both flags true.
    QTest::newRow("0") << 0 << "Original no prazo"
                       << "Orig. no prazo" << false << false;
    QTest::newRow("1") << 1 << "Retificadora no prazo"
                       << "Ret. no prazo" << false << true;
    QTest::newRow("2") << 2 << "Original fora do prazo"
                       << "Orig. fora do prazo" << true << false;
    QTest::newRow("3") << 3 << "Retificadora fora do prazo"
                       << "Ret. fora do prazo" << true << true;
}

void TestFormaApresentacao::forms()
{
    QFETCH(int, code);
    QFETCH(QString, longo);
    QFETCH(QString, curto);
    QFETCH(bool, late);
    QFETCH(bool, rectification);
    const std::optional<FormaApresentacao> fromSttipo = formaFromSttipo(code);
    const std::optional<FormaApresentacao> fromStoriginal = formaFromStoriginal(QString::number(code));
    QVERIFY(fromSttipo && fromStoriginal);
    // The two readers must agree, so a form kept in either column reads back as the same value.
    QCOMPARE(*fromSttipo, *fromStoriginal);
    const FormaApresentacao forma = *fromSttipo;
    QCOMPARE(codigo(forma), code);
    // storiginal writes back the same one-character text that formaFromStoriginal reads, e.g. form
    // 2 gives "2".
    QCOMPARE(storiginal(forma), QString::number(code));
    QCOMPARE(textoLongo(forma), longo);
    QCOMPARE(textoCurto(forma), curto);
    QCOMPARE(foraDoPrazo(forma), late);
    QCOMPARE(retificadora(forma), rectification);
}

void TestFormaApresentacao::refusesUnknownCodes_data()
{
    QTest::addColumn<QVariant>("sttipo"); // invalid: null
    QTest::addColumn<QString>("storiginal");
    QTest::newRow("null / empty") << QVariant() << QString();
    QTest::newRow("4") << QVariant(4) << "4";
    QTest::newRow("-1 / blank") << QVariant(-1) << " ";
    // Ten and the two-character "01" are refused, so the text form must be exactly one character
    // and the number no larger than 3.
    QTest::newRow("two characters") << QVariant(10) << "01";
    QTest::newRow("another script's digit") << QVariant(-2) << QString(QChar(0x0663));
}

void TestFormaApresentacao::refusesUnknownCodes()
{
    QFETCH(QVariant, sttipo);
    QFETCH(QString, storiginal);
    // An invalid QVariant stands for a null column and becomes std::nullopt, which formaFromSttipo
    // must refuse like any unknown code.
    const std::optional<int> code = sttipo.isValid() ? std::optional<int>(sttipo.toInt()) : std::nullopt;
    QVERIFY(!formaFromSttipo(code));
    QVERIFY(!formaFromStoriginal(storiginal));
}

QTEST_GUILESS_MAIN(TestFormaApresentacao)
#include "test_forma_apresentacao.moc"
