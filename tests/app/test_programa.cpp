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
};

namespace {

QString program()
{
    return QStringLiteral(DIADS_BIN_DIR "/dia-ds");
}

} // namespace

void TestPrograma::firstStartCreatesTheDataFolder()
{
    diads::test::TempRoot root;
    QProcess p;
    p.start(program(), {QStringLiteral("--raiz"), root.path(), QStringLiteral("--sair-ao-mostrar")});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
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
    QTest::qWait(300);

    QProcess second;
    second.start(program(), {QStringLiteral("--raiz"), root.path()});
    QVERIFY(second.waitForStarted());
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += second.readAllStandardError()).contains("Já existe uma janela da DIA/DS/CAFE sendo executada!"),
                             20000);
    QVERIFY2(said.contains("Já existe"), said.constData());
    second.kill();
    second.waitForFinished();
    QCOMPARE(first.state(), QProcess::Running); // the first one is not disturbed
    first.kill();
    first.waitForFinished();
}

QTEST_GUILESS_MAIN(TestPrograma)
#include "test_programa.moc"
