/*
 * Specifies IniFile, an in-memory INI text whose sections and keys are looked up without regard to
 * case, and which is edited without disturbing the lines it does not change. fromText and load
 * parse bytes, the read methods fall back to a default given by the caller, and the write methods
 * update one line or append one. toUtf8 and save return the whole text. Comments, blank lines,
 * lines that cannot be parsed, line endings and the spelling of existing keys all survive writes.
 * Of duplicated keys the first is read and written, and writes go to the first of duplicated
 * sections.
 */
#include "shell/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace diads;

class TestIniFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writeKeepsTheRest_data();
    void writeKeepsTheRest();
    void read_data();
    void read();
    void keysOfSection();
    void encodings_data();
    void encodings();
    void saveReplacesFile();
    void saveFailsWithoutFolder();
};

void TestIniFile::writeKeepsTheRest_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // The key keeps the file's spelling IPPROXY and loses the blanks around the equals sign, even
    // though the lookup used "IpProxy" in "parametros".
    QTest::newRow("updated in place, spelling and neighbours kept")
        << QByteArray("; comentário\n[Parametros]\nx=1\nIPPROXY = velho\ny=2\n[Outra]\nz=3\n") << "parametros"
        << "IpProxy"
        << "10.0.0.1" << QByteArray("; comentário\n[Parametros]\nx=1\nIPPROXY=10.0.0.1\ny=2\n[Outra]\nz=3\n");
    // A new key goes right after the last non-blank line of its section, before the blank line
    // that separates the section from [B].
    QTest::newRow("appended after the section's last line, blank separator kept")
        << QByteArray("[A]\nx=1\n\n[B]\nz=3\n") << "A"
        << "k"
        << "v" << QByteArray("[A]\nx=1\nk=v\n\n[B]\nz=3\n");
    // When the last line has no final newline, one is added before the appended key and another
    // after it.
    QTest::newRow("appended to the last section") << QByteArray("[A]\nx=1\n[B]\nz=3") << "B"
                                                  << "k"
                                                  << "v" << QByteArray("[A]\nx=1\n[B]\nz=3\nk=v\n");
    QTest::newRow("same key of another section untouched") << QByteArray("[B]\nk=1\n[A]\nj=1\n") << "A"
                                                           << "k"
                                                           << "2" << QByteArray("[B]\nk=1\n[A]\nj=1\nk=2\n");
    // A new section is separated from the text before it by a blank line.
    QTest::newRow("missing section created at the end")
        << QByteArray("[A]\nx=1\n") << "Novidades"
        << "Envio"
        << "0" << QByteArray("[A]\nx=1\n\n[Novidades]\nEnvio=0\n");
    QTest::newRow("empty file") << QByteArray() << "A"
                                << "k"
                                << "v" << QByteArray("[A]\nk=v\n");
    QTest::newRow("first of duplicate keys updated") << QByteArray("[A]\nk=1\nk=2\n") << "A"
                                                     << "k"
                                                     << "9" << QByteArray("[A]\nk=9\nk=2\n");
    // The key is written into the first [A], so k=2 under the second [A] stays as it was.
    QTest::newRow("first of duplicate sections used") << QByteArray("[A]\nx=1\n[B]\n[A]\nk=2\n") << "A"
                                                      << "k"
                                                      << "9" << QByteArray("[A]\nx=1\nk=9\n[B]\n[A]\nk=2\n");
    // Text before any section, lines without an equals sign, a line with an empty key and an
    // unclosed bracket are all kept verbatim. The unclosed bracket does not start a section, so
    // k=1 still belongs to [A].
    QTest::newRow("lines that mean nothing kept")
        << QByteArray("lixo antes\n[A]\nsem igual\n=sem chave\n[incompleta\nk=1\n") << "A"
        << "k"
        << "2" << QByteArray("lixo antes\n[A]\nsem igual\n=sem chave\n[incompleta\nk=2\n");
    // A line starting with a semicolon is a comment, so k is appended as a new line.
    QTest::newRow("commented key is not the key") << QByteArray("[A]\n;k=1\n") << "A"
                                                  << "k"
                                                  << "2" << QByteArray("[A]\n;k=1\nk=2\n");
    // The inserted line reuses the file's CRLF ending.
    QTest::newRow("CRLF file stays CRLF") << QByteArray("[A]\r\nk=1\r\n\r\n[B]\r\n") << "A"
                                          << "j"
                                          << "2" << QByteArray("[A]\r\nk=1\r\nj=2\r\n\r\n[B]\r\n");
    // Each CR and LF in a value becomes a space, so "a\r\n[B]\nx=1" turns into "a  [B] x=1" and
    // cannot start a new section.
    QTest::newRow("line breaks in a value cannot add lines")
        << QByteArray("[A]\nk=1\n") << "A"
        << "k"
        << "a\r\n[B]\nx=1" << QByteArray("[A]\nk=a  [B] x=1\n");
}

void TestIniFile::writeKeepsTheRest()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    IniFile ini = IniFile::fromText(before);
    ini.writeString(section, key, value);
    QCOMPARE(ini.toUtf8(), after);
}

void TestIniFile::read_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");

    // Every row reads key "k" of section [A]; the default is "7" / true / "padrão".
    QTest::newRow("integer") << QByteArray("[A]\nk=1081\n") << "int"
                             << "1081";
    // Section and key match regardless of case, and blanks around both the key and the value are
    // ignored.
    QTest::newRow("integer with blanks") << QByteArray("[a]\n  K  =  42  \n") << "int"
                                         << "42";
    QTest::newRow("negative integer") << QByteArray("[A]\nk=-3\n") << "int"
                                      << "-3";
    // readInteger accepts only a whole signed decimal number that fits. Letters, a decimal point,
    // trailing letters, an empty value and a number too large all give the default 7.
    QTest::newRow("letters") << QByteArray("[A]\nk=abc\n") << "int"
                             << "7";
    QTest::newRow("decimal point") << QByteArray("[A]\nk=1.5\n") << "int"
                                   << "7";
    QTest::newRow("digits then letters") << QByteArray("[A]\nk=21x\n") << "int"
                                         << "7";
    QTest::newRow("empty integer") << QByteArray("[A]\nk=\n") << "int"
                                   << "7";
    QTest::newRow("too large") << QByteArray("[A]\nk=99999999999\n") << "int"
                               << "7";
    QTest::newRow("missing integer") << QByteArray("[A]\nj=1\n") << "int"
                                     << "7";
    // A key that comes before the first section belongs to no section.
    QTest::newRow("key before any section") << QByteArray("k=1\n[A]\n") << "int"
                                            << "7";
    QTest::newRow("key of another section") << QByteArray("[B]\nk=1\n[A]\n") << "int"
                                            << "7";
    QTest::newRow("first duplicate wins") << QByteArray("[A]\nk=1\nk=2\n") << "int"
                                          << "1";
    // Here only an integer 0 reads as false; the word "false" and garbage give true, which is also
    // the default passed.
    QTest::newRow("bool 0") << QByteArray("[A]\nk=0\n") << "bool"
                            << "false";
    QTest::newRow("bool 1") << QByteArray("[A]\nk=1\n") << "bool"
                            << "true";
    QTest::newRow("bool other integer") << QByteArray("[A]\nk=2\n") << "bool"
                                        << "true";
    QTest::newRow("bool word") << QByteArray("[A]\nk=false\n") << "bool"
                               << "true";
    QTest::newRow("bool garbage") << QByteArray("[A]\nk=@@\n") << "bool"
                                  << "true";
    // String values are trimmed and split at the first equals sign only. A value that is present
    // but empty wins over the default.
    QTest::newRow("string") << QByteArray("[A]\nk= srv.exemplo \n") << "string"
                            << "srv.exemplo";
    QTest::newRow("string with equals") << QByteArray("[A]\nk=a=b\n") << "string"
                                        << "a=b";
    QTest::newRow("present empty string") << QByteArray("[A]\nk=\n") << "string"
                                          << "";
    QTest::newRow("missing string") << QByteArray("[A]\n") << "string"
                                    << "padrão";
    // When reading, lines starting with # or ; are comments.
    QTest::newRow("commented string") << QByteArray("[A]\n# k=x\n;k=y\n") << "string"
                                      << "padrão";
    // Control bytes, a 0xFF byte and NUL bytes on other lines do not stop [A] and k=ok from being
    // found.
    QTest::newRow("binary garbage around")
        << QByteArray("\x01\x02\xff\n[A]\n") + QByteArray(2, '\0') + QByteArray("zz\nk=ok\n") << "string"
        << "ok";
}

void TestIniFile::read()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, kind);
    QFETCH(QString, expected);

    const IniFile ini = IniFile::fromText(text);
    const QString section = QStringLiteral("A");
    const QString key = QStringLiteral("k");
    // kind selects the reader that the row exercises. Integer and bool results are compared as
    // text, so one column serves all three kinds.
    if (kind == QLatin1String("int"))
        QCOMPARE(QString::number(ini.readInteger(section, key, 7)), expected);
    else if (kind == QLatin1String("bool"))
        QCOMPARE(ini.readBool(section, key, true) ? QStringLiteral("true") : QStringLiteral("false"),
                 expected);
    else
        QCOMPARE(ini.readString(section, key, QStringLiteral("padrão")), expected);
}

void TestIniFile::keysOfSection()
{
    const IniFile ini =
        IniFile::fromText("[Unidades]\nA=/media/a\n; B=/x\nlixo\nb = /media/b\n[Outra]\nC=/c\n");
    // keys returns the section's keys in file order, with their own spelling, and skips comments
    // and lines without an equals sign. It is empty for a missing section.
    QCOMPARE(ini.keys(QStringLiteral("unidades")), QStringList({QStringLiteral("A"), QStringLiteral("b")}));
    QVERIFY(ini.keys(QStringLiteral("Nenhuma")).isEmpty());
}

void TestIniFile::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // UTF-8 with or without a byte order mark, and Latin-1, must all read as the same accented
    // text.
    QTest::newRow("UTF-8") << QByteArray("[A]\nk=Endereço São\n");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF[A]\nk=Endereço São\n");
    QTest::newRow("Latin-1") << QByteArray("[A]\nk=Endere\xE7o S\xE3o\n");
}

void TestIniFile::encodings()
{
    QFETCH(QByteArray, bytes);

    IniFile ini = IniFile::fromText(bytes);
    QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("Endereço São"));
    ini.writeInteger(QStringLiteral("A"), QStringLiteral("n"), 1);
    // After a write the text comes out as UTF-8 without the byte order mark, so all three inputs
    // give the same bytes.
    QCOMPARE(ini.toUtf8(), QByteArray("[A]\nk=Endereço São\nn=1\n"));
}

void TestIniFile::saveReplacesFile()
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("KadDia.ini"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[A]\nk=1\nfica=sim\n");
    }
    IniFile ini = IniFile::load(path);
    ini.writeBool(QStringLiteral("A"), QStringLiteral("k"), false);
    QVERIFY(ini.save(path));

    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Only k changes, with writeBool storing false as 0, and the other line is kept.
    QCOMPARE(f.readAll(), QByteArray("[A]\nk=0\nfica=sim\n"));
    // No temporary or backup file is left next to the saved one.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("KadDia.ini")});
}

void TestIniFile::saveFailsWithoutFolder()
{
    QTemporaryDir tmp;
    IniFile ini;
    ini.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
    // save does not create missing folders; it reports failure instead.
    QVERIFY(!ini.save(tmp.filePath(QStringLiteral("nao/existe/KadDia.ini"))));
    QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("nao"))));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_ini_file.moc"
