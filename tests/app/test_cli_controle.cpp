/*
 * Runs the "controle" command in process against a store holding one DIA (a header and one line)
 * and one café record for a single registration and January 2004. It checks that the command
 * prints the control code that reports::storedControlCode computes from the same store. Missing
 * documents and bad arguments must instead exit with 2, print nothing to standard output and write
 * a message to standard error.
 */
#include "app/cli/command.h"
#include "reports/control_document.h"
#include "store/tables.h"
#include "support/temp_root.h"

#include <QTest>

using namespace diads;

class TestCliControle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void printsTheStoredDocumentsCode_data();
    void printsTheStoredDocumentsCode();
    void missingDocumentAndBadNames_data();
    void missingDocumentAndBadNames();
};

namespace {

int run(const QStringList &args, QString *out, QString *err)
{
    // The streams flush when they are destroyed after the call returns, so out and err are
    // complete when the caller reads them.
    QTextStream o(out);
    QTextStream e(err);
    return cli::runCli(args, o, e);
}

void storeSample(const QString &folder)
{
    store::Database db(folder);
    store::Table dia(db, u"KADDIA.DB");
    auto d = dia.newRecord();
    // Stored with separators. The tests also pass the registration in digits only, so the command
    // must find it either way.
    d.setValue(u"CDINSCEST", QStringLiteral("081.234.56-7"));
    d.setValue(u"DTREF", QStringLiteral("01/2004"));
    d.setValue(u"VLDEBPER", 150.0);
    dia.post(d);
    store::Table lines(db, u"KADDIA2.DB");
    auto l = lines.newRecord();
    l.setValue(u"CDINSCEST", QStringLiteral("081.234.56-7"));
    l.setValue(u"DTREF", QStringLiteral("01/2004"));
    l.setValue(u"NRLINHA", QStringLiteral("1100"));
    l.setValue(u"VLCONTABIL", 10.5);
    lines.post(l);
    store::Table cafe(db, u"DECCAFE.DB");
    auto c = cafe.newRecord();
    c.setValue(u"NRINSCEST", QStringLiteral("081.234.56-7"));
    // The café table takes the month as "200401", while the DIA tables take "01/2004".
    c.setValue(u"AAMMREF", QStringLiteral("200401"));
    c.setValue(u"QTGLOBINI", 3.0);
    cafe.post(c);
}

} // namespace

void TestCliControle::printsTheStoredDocumentsCode_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("kind");
    // Without --tipo, the kind defaults to DIA.
    QTest::newRow("dia, IE with separators")
        << QStringList{"081.234.56-7", "01/2004"} << int(TipoDocumento::Dia);
    QTest::newRow("dia, IE in digits")
        << QStringList{"081234567", "01/2004", "--tipo", "dia"} << int(TipoDocumento::Dia);
    QTest::newRow("cafe") << QStringList{"081234567", "01/2004", "--tipo", "cafe"}
                          << int(TipoDocumento::Cafe);
}

void TestCliControle::printsTheStoredDocumentsCode()
{
    QFETCH(QStringList, args);
    QFETCH(int, kind);
    test::TempRoot root;
    root.createDataFolder();
    storeSample(root.dataFolder());
    QString out, err;
    QCOMPARE(run(QStringList{"--raiz", root.path(), "controle"} + args, &out, &err), 0);
    store::Database db(root.dataFolder());
    // Computed from a fresh connection after the command ran. It must be non-empty, so that two
    // empty results cannot match.
    const auto expected = reports::storedControlCode(db, TipoDocumento(kind), QStringLiteral("081.234.56-7"),
                                                     MesReferencia(2004, 1));
    QVERIFY(expected && !expected->isEmpty());
    QCOMPARE(out, *expected + QLatin1Char('\n'));
}

void TestCliControle::missingDocumentAndBadNames_data()
{
    QTest::addColumn<QStringList>("args");
    // Covers, in order: a month with nothing stored, a DS kind with no record, an unknown kind,
    // month 13, a short registration, and no month at all.
    QTest::newRow("not stored") << QStringList{"081234567", "02/2004"};
    QTest::newRow("ds not stored") << QStringList{"081234567", "01/2004", "--tipo", "ds"};
    QTest::newRow("bad kind") << QStringList{"081234567", "01/2004", "--tipo", "nota"};
    QTest::newRow("bad month") << QStringList{"081234567", "13/2004"};
    QTest::newRow("short IE") << QStringList{"0812", "01/2004"};
    QTest::newRow("no month") << QStringList{"081234567"};
}

void TestCliControle::missingDocumentAndBadNames()
{
    QFETCH(QStringList, args);
    test::TempRoot root;
    root.createDataFolder();
    storeSample(root.dataFolder());
    QString out, err;
    QCOMPARE(run(QStringList{"--raiz", root.path(), "controle"} + args, &out, &err), 2);
    QVERIFY(out.isEmpty());
    QVERIFY(!err.isEmpty());
}

QTEST_GUILESS_MAIN(TestCliControle)
#include "test_cli_controle.moc"
