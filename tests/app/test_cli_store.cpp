/*
 * Runs the command-line tool in process under a temporary root and checks exit statuses (0 on
 * success, 2 on failure) and exact messages for "versao", "tabelas", "iniciar", "reorganizar" and
 * bad usage. The tests also check when the data folder may be created, and that a second "iniciar"
 * keeps stored rows.
 */
#include "app/cli/command.h"
#include "cli_run.h"
#include "core/paths.h"
#include "store/tables.h"
#include "support/temp_root.h"

#include <QFile>
#include <QTest>

using namespace diads;

class TestCliStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void versaoNeedsNoDataFolder();
    void commandsRefuseARootWithoutDataFolder();
    void iniciarCreatesThenOnlyUpgrades();
    void tabelasCountsEveryTable();
    void reorganizarPrintsItsMessages();
    void badUsage_data();
    void badUsage();
};

namespace {

test::CliRun run(const QStringList &args)
{
    return test::runCli(args);
}

} // namespace

void TestCliStore::versaoNeedsNoDataFolder()
{
    test::TempRoot root;
    // Needs no data folder, and must not create one.
    const test::CliRun r = run({QStringLiteral("--raiz"), root.path(), QStringLiteral("versao")});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QStringLiteral("7.25\n"));
    QVERIFY(!QFile::exists(root.dataFolder()));
}

void TestCliStore::commandsRefuseARootWithoutDataFolder()
{
    test::TempRoot root;
    const test::CliRun r = run({QStringLiteral("--raiz"), root.path(), QStringLiteral("tabelas")});
    QCOMPARE(r.status, 2);
    // The message must point to the command that creates the data folder, and the refused run must
    // not create it either.
    QVERIFY(r.err.contains(QStringLiteral("dia-ds-cli iniciar")));
    QVERIFY(!QFile::exists(root.dataFolder()));
}

void TestCliStore::iniciarCreatesThenOnlyUpgrades()
{
    test::TempRoot root;
    QCOMPARE(run({QStringLiteral("--raiz"), root.path(), QStringLiteral("iniciar")}).status, 0);
    QVERIFY(QFile::exists(root.dataFolder() + QStringLiteral("/KADDIA.DB")));
    {
        store::Database db(root.dataFolder());
        store::Table ufir(db, u"UFIR.DB");
        auto r = ufir.newRecord();
        r.setValue(u"AAMMREF", QStringLiteral("200401"));
        r.setValue(u"VLUFIR", 1.6);
        ufir.post(r);
    }
    const test::CliRun again = run({QStringLiteral("--raiz"), root.path(), QStringLiteral("iniciar")});
    QCOMPARE(again.status, 0);
    store::Database db(root.dataFolder());
    // The second "iniciar" only upgrades, so the posted row survives.
    QCOMPARE(db.recordCount(u"UFIR.DB"), 1);
}

void TestCliStore::tabelasCountsEveryTable()
{
    test::TempRoot root;
    root.createDataFolder();
    const test::CliRun r = run({QStringLiteral("--raiz"), root.path(), QStringLiteral("tabelas")});
    QCOMPARE(r.status, 0);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A fresh data folder lists 24 tables with their row counts, starting with KADCONTR.DB, and
    // DEFSCFOP.DB comes with 168 rows already in it.
    QCOMPARE(lines.first(), QStringLiteral("KADCONTR.DB 0"));
    QVERIFY(lines.contains(QStringLiteral("DEFSCFOP.DB 168")));
    QCOMPARE(lines.size(), 24);

    QVERIFY(QFile::remove(root.dataFolder() + QStringLiteral("/UFIR.DB")));
    const test::CliRun missing = run({QStringLiteral("--raiz"), root.path(), QStringLiteral("tabelas")});
    QCOMPARE(missing.status, 2);
    QVERIFY(missing.err.contains(QStringLiteral("Tabela UFIR.DB não encontrada.")));
    // A missing table makes the run fail, yet the other 23 tables are still listed.
    QCOMPARE(missing.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 23);
}

void TestCliStore::reorganizarPrintsItsMessages()
{
    test::TempRoot root;
    root.createDataFolder();
    // The file is removed under a lower-case name, but the messages name it as ESTIMEE.DB.
    QVERIFY(QFile::remove(root.dataFolder() + QStringLiteral("/estimmee.DB")));
    // Held for the whole test, so "reorganizar" cannot open KADDIA.DB.
    store::ExclusiveTable held(root.dataFolder() + QStringLiteral("/KADDIA.DB"), QStringLiteral("KADDIA"));
    const test::CliRun r = run({QStringLiteral("--raiz"), root.path(), QStringLiteral("reorganizar")});
    QCOMPARE(r.status, 2);
    // Both the held table and the missing one are reported as in use and then as having problems,
    // and the run still prints its completion line while exiting with 2.
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("Tabela KADDIA.DB está em uso!"),
                          QStringLiteral("Tabela ESTIMEE.DB está em uso!"),
                          QStringLiteral("Tabela KADDIA.DB está com problemas!"),
                          QStringLiteral("Tabela ESTIMEE.DB está com problemas!"),
                          QStringLiteral("Reorganização Completa.")}));
}

void TestCliStore::badUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{QStringLiteral("voar")};
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--depressa"), QStringLiteral("versao")};
    // An unknown option comes before the command, and February 31 is not a date.
    QTest::newRow("bad date") << QStringList{QStringLiteral("--hoje"), QStringLiteral("31/02/2005"),
                                             QStringLiteral("versao")};
}

void TestCliStore::badUsage()
{
    QFETCH(QStringList, args);
    test::TempRoot root;
    const test::CliRun r = run(QStringList{QStringLiteral("--raiz"), root.path()} + args);
    QCOMPARE(r.status, 2);
    QVERIFY(!r.err.isEmpty());
}

QTEST_GUILESS_MAIN(TestCliStore)
#include "test_cli_store.moc"
