/*
 * Starts the built dia-ds program as a separate process and checks its exit codes, its messages,
 * and whether it created KADDIA.DB in the data folder. Each test makes its own temporary root, so
 * runs share no data. The single-instance test keeps one process running while it starts another
 * against the same root.
 */
#include "support/temp_root.h"

#include <QProcess>
#include <QTest>

// The program itself, started as a user would.
class TestPrograma : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstStartCreatesTheDataFolder();
    void secondInstanceIsRefused();
    void helpAndVersionAnswerWithoutStarting_data();
    void helpAndVersionAnswerWithoutStarting();
    void unknownOptionIsRefused();
};

namespace {

QString program()
{
    // DIADS_BIN_DIR is a build-time macro; the literal concatenation gives the executable's full
    // path.
    return QStringLiteral(DIADS_BIN_DIR "/dia-ds");
}

} // namespace

void TestPrograma::firstStartCreatesTheDataFolder()
{
    diads::test::TempRoot root;
    QProcess p;
    // --sair-ao-mostrar lets this run end without a user, so the test can wait for it to finish,
    // for up to 30 s.
    p.start(program(), {QStringLiteral("--raiz"), root.path(), QStringLiteral("--sair-ao-mostrar")});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    // A first start in a root without a data folder creates the folder with KADDIA.DB.
    QVERIFY(QFile::exists(root.dataFolder() + QStringLiteral("/KADDIA.DB")));
}

void TestPrograma::secondInstanceIsRefused()
{
    diads::test::TempRoot root;
    QProcess first;
    first.start(program(), {QStringLiteral("--raiz"), root.path()});
    QVERIFY(first.waitForStarted());
    // The first instance is up once its data folder exists and it shows its news.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(root.dataFolder() + QStringLiteral("/KADDIA.DB")), 20000);
    // A short extra wait after the file appears, before the second start.
    QTest::qWait(300);

    QProcess second;
    second.start(program(), {QStringLiteral("--raiz"), root.path()});
    QVERIFY(second.waitForStarted());
    QByteArray said;
    // stderr is added to across polls because the message may arrive over several reads.
    QTRY_VERIFY_WITH_TIMEOUT((said += second.readAllStandardError())
                                 .contains("Já existe uma janela da DIA/DS/CAFE sendo executada!"),
                             20000);
    QVERIFY2(said.contains("Já existe"), said.constData());
    // Killed, so the test does not wait on the second process.
    second.kill();
    second.waitForFinished();
    QCOMPARE(first.state(), QProcess::Running); // the first one is not disturbed
    first.kill();
    first.waitForFinished();
}

void TestPrograma::helpAndVersionAnswerWithoutStarting_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("says");
    QTest::newRow("--version") << "--version"
                               << "dia-ds " DIADS_VERSION "\n";
    QTest::newRow("-v") << "-v"
                        << "dia-ds " DIADS_VERSION "\n";
    QTest::newRow("--help") << "--help"
                            << "--raiz <PASTA>";
    QTest::newRow("-h") << "-h"
                        << "--version";
}

// Asked for its help or version the program answers on stdout and ends: no
// window, no data folder made in the root.
void TestPrograma::helpAndVersionAnswerWithoutStarting()
{
    QFETCH(QString, option);
    QFETCH(QString, says);
    diads::test::TempRoot root;
    QProcess p;
    // --raiz comes first, so the asked option follows a global option.
    p.start(program(), {QStringLiteral("--raiz"), root.path(), option});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(out.contains(says), qPrintable(out));
    // Answering help or version leaves the root without KADDIA.DB.
    QVERIFY(!QFile::exists(root.dataFolder() + QStringLiteral("/KADDIA.DB")));
}

void TestPrograma::unknownOptionIsRefused()
{
    diads::test::TempRoot root;
    QProcess p;
    p.start(program(), {QStringLiteral("--raiz"), root.path(), QStringLiteral("--nao-existe")});
    QVERIFY(p.waitForFinished(30000));
    // An unknown option is bad usage: status 2, the option named on stderr, and no data folder
    // created.
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("nao-existe")));
    QVERIFY(!QFile::exists(root.dataFolder() + QStringLiteral("/KADDIA.DB")));
}

QTEST_GUILESS_MAIN(TestPrograma)
#include "test_programa.moc"
