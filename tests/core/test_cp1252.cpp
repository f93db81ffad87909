/*
 * Checks conversion between QString and the single-byte Windows-1252 code page. A data table
 * drives toCp1252 on chosen texts, and a sweep over all 256 bytes checks that fromCp1252 and
 * toCp1252 undo each other for every byte.
 */
#include "core/cp1252.h"

#include <QTest>

using namespace diads;

class TestCp1252 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void encode_data();
    void encode();
    void everyByteRoundTrips();
};

void TestCp1252::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII") << "DIA-ICMS 07/2004" << QByteArray("DIA-ICMS 07/2004");
    QTest::newRow("Latin-1 letters") << "AÇÃOé" << QByteArray("A\xC7\xC3O\xE9");
    QTest::newRow("euro and quotes from 0x80..0x9F")
        << "€“”‘’–—…" << QByteArray("\x80\x93\x94\x91\x92\x96\x97\x85");
    QTest::newRow("Š Ž š ž Ÿ Œ œ ƒ ™") << "ŠŽšžŸŒœƒ™" << QByteArray("\x8A\x8E\x9A\x9E\x9F\x8C\x9C\x83\x99");
    // U+4E2D has no byte in the code page, so it becomes '?' while its neighbours pass through
    // unchanged.
    QTest::newRow("outside the code page") << "a\u4e2db" << QByteArray("a?b");
    QTest::newRow("surrogate pair is one character")
        << QString::fromUtf8("x\xF0\x9F\x98\x80y") << QByteArray("x?y");
    // A lone U+0080 is refused even though byte 0x80 exists, because that byte decodes to U+20AC,
    // as everyByteRoundTrips checks.
    QTest::newRow("C1 control without a letter") << QString(QChar(0x80)) << QByteArray("?");
}

void TestCp1252::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toCp1252(text), bytes);
}

void TestCp1252::everyByteRoundTrips()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = fromCp1252(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0xE9), QChar(0xE9));
    QCOMPARE(toCp1252(text), all);
}

QTEST_GUILESS_MAIN(TestCp1252)
#include "test_cp1252.moc"
