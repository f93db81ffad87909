/*
 * Data-driven checks of the padding and blank-handling helpers of core/texto.h. Each _data slot
 * declares columns and adds named rows of input and expected output, and its paired slot fetches
 * the current row and compares two helpers on the same input. Padding pads up to a width but never
 * shortens. Trimming strips spaces and control characters at the ends, while removal drops only
 * spaces wherever they are.
 */
#include "core/texto.h"

#include <QTest>

using namespace diads;

class TestTexto : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void padding_data();
    void padding();
    void blanks_data();
    void blanks();
};

void TestTexto::padding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("zeros");
    // Width 6 with the two-character "42": padRight appends four spaces and padLeftZeros prepends
    // four zeros.
    QTest::newRow("shorter") << "42" << 6 << "42    "
                             << "000042";
    QTest::newRow("exact") << "123456" << 6 << "123456"
                           << "123456";
    // The width is only a minimum, so seven characters at width 6 come back whole from both
    // helpers.
    QTest::newRow("longer is not cut") << "1234567" << 6 << "1234567"
                                       << "1234567";
    // A null string pads like an empty one, so width 3 gives three spaces or three zeros.
    QTest::newRow("empty") << QString() << 3 << "   "
                           << "000";
    // The width counts QChars: the four of "CAFÉ" plus five padding characters make nine.
    QTest::newRow("accented") << "CAFÉ" << 9 << "CAFÉ     "
                              << "00000CAFÉ";
}

void TestTexto::padding()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, right);
    QFETCH(QString, zeros);
    QCOMPARE(padRight(text, width), right);
    QCOMPARE(padLeftZeros(text, width), zeros);
}

void TestTexto::blanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("withoutBlanks");
    QTest::newRow("ends") << "  12.345.678-9 "
                          << "12.345.678-9"
                          << "12.345.678-9";
    QTest::newRow("inner blanks") << " A B  C "
                                  << "A B  C"
                                  << "ABC";
    // trimBlanks drops the control characters at both ends along with the space. removeBlanks
    // takes out only the space and keeps every control character where it was.
    QTest::newRow("control characters at the ends") << "\t\r\nX Y\x01\x1f"
                                                    << "X Y"
                                                    << "\t\r\nXY\x01\x1f";
    QTest::newRow("inner control stays") << "X\tY"
                                         << "X\tY"
                                         << "X\tY";
    // Input of spaces only gives an empty result from both helpers.
    QTest::newRow("only blanks") << "   " << QString() << QString();
    // U+00A0 is neither trimmed nor removed, so the text comes back unchanged.
    QTest::newRow("non-breaking space is text")
        << QString(QChar(0xA0)) + "X" << QString(QChar(0xA0)) + "X" << QString(QChar(0xA0)) + "X";
}

void TestTexto::blanks()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QFETCH(QString, withoutBlanks);
    QCOMPARE(trimBlanks(text), trimmed);
    QCOMPARE(removeBlanks(text), withoutBlanks);
}

QTEST_GUILESS_MAIN(TestTexto)
#include "test_texto.moc"
