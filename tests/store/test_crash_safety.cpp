#include "core/paths.h"
#include "core/progress.h"
#include "store/tables.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <cstdio>

using namespace diads;
using namespace diads::store;

// Another process (this same program started with a role) writes or holds a
// table; the test kills it or works beside it.
class TestCrashSafety : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedBatchAppendLeavesTableAsBefore();
    void killedMultiTableChangeLeavesBothAsBefore();
    void tableHeldByAnotherProcess();
};

namespace {

std::unique_ptr<QProcess> startChild(const QString &role, const QString &root, const QString &arg)
{
    auto child = std::make_unique<QProcess>();
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(), {role, root, arg});
    if (!child->waitForStarted(5000))
        return nullptr;
    while (child->state() == QProcess::Running && !child->readAllStandardOutput().contains("ready"))
        child->waitForReadyRead(100);
    return child;
}

QList<Record> lines(Table &t, int count, int first = 0)
{
    QList<Record> records;
    for (int i = first; i < first + count; ++i) {
        Record r = t.newRecord();
        r.setValue(u"CDINSCEST", QStringLiteral("%1").arg(i / 62, 12, 10, QLatin1Char('0')));
        r.setValue(u"DTREF", QStringLiteral("01/2004"));
        r.setValue(u"NRLINHA", QString::number(1100 + i % 62));
        r.setValue(u"VLCONTABIL", i * 1.5);
        records << r;
    }
    return records;
}

// Child roles. Each prints "ready" once its change is written but not committed
// (or its lock is taken) and then waits to be killed.
int childMain(const QString &role, const QString &root, const QString &arg)
{
    setPaths(Paths(root));
    Database db(paths().dataFolder());
    if (role == QLatin1String("--batch")) {
        Table t(db, u"KADDIA2.DB");
        Transaction tx(db);
        t.appendBatch(lines(t, arg.toInt(), 62));
        std::puts("ready");
        std::fflush(stdout);
        QThread::sleep(60);
    } else if (role == QLatin1String("--document")) {
        Transaction tx(db);
        db.exec(QStringLiteral("delete from kaddia2 where cdinscest = :ins"), {{QStringLiteral("ins"), arg}});
        db.exec(QStringLiteral("delete from kaddia where cdinscest = :ins"), {{QStringLiteral("ins"), arg}});
        std::puts("ready");
        std::fflush(stdout);
        QThread::sleep(60);
    } else if (role == QLatin1String("--lock")) {
        ExclusiveTable held(findEntryNoCase(paths().dataFolder(), arg), tableDef(arg).sqlName());
        std::puts("ready");
        std::fflush(stdout);
        QThread::sleep(60);
    }
    return 0;
}

} // namespace

void TestCrashSafety::killedBatchAppendLeavesTableAsBefore()
{
    test::TempRoot root;
    root.createDataFolder();
    {
        Database db(root.dataFolder());
        Table t(db, u"KADDIA2.DB");
        t.appendBatch(lines(t, 62));
    }
    auto child = startChild(QStringLiteral("--batch"), root.path(), QStringLiteral("20000"));
    QVERIFY(child && child->state() == QProcess::Running);
    child->kill();
    child->waitForFinished();

    Database db(root.dataFolder());
    Table t(db, u"KADDIA2.DB");
    QCOMPARE(t.count(), 62);
    t.appendBatch(lines(t, 1, 62)); // and the table is still writable
    QCOMPARE(t.count(), 63);
}

void TestCrashSafety::killedMultiTableChangeLeavesBothAsBefore()
{
    test::TempRoot root;
    root.createDataFolder();
    const QString ie = QStringLiteral("000000000000");
    {
        Database db(root.dataFolder());
        Table dia(db, u"KADDIA.DB");
        Record r = dia.newRecord();
        r.setValue(u"CDINSCEST", ie);
        r.setValue(u"DTREF", QStringLiteral("01/2004"));
        dia.post(r);
        Table t(db, u"KADDIA2.DB");
        t.appendBatch(lines(t, 62));
    }
    auto child = startChild(QStringLiteral("--document"), root.path(), ie);
    QVERIFY(child && child->state() == QProcess::Running);
    child->kill();
    child->waitForFinished();

    Database db(root.dataFolder());
    QCOMPARE(Table(db, u"KADDIA.DB").count(), 1);
    QCOMPARE(Table(db, u"KADDIA2.DB").count(), 62);
}

void TestCrashSafety::tableHeldByAnotherProcess()
{
    test::TempRoot root;
    root.createDataFolder();
    auto child = startChild(QStringLiteral("--lock"), root.path(), QStringLiteral("KADDIA.DB"));
    QVERIFY(child && child->state() == QProcess::Running);

    test::FakePrompter prompter;
    NoProgress progress;
    IndexRebuild(root.dataFolder(), prompter, progress).run();
    QCOMPARE(prompter.messages,
             (QStringList{QStringLiteral("Error|Erro|Tabela KADDIA.DB está em uso!"),
                          QStringLiteral("Error|Erro|Tabela KADDIA.DB está com problemas!"),
                          QStringLiteral("Information|Atenção|Reorganização Completa.")}));
    QVERIFY(!SchemaUpgrade(root.dataFolder()).adicionarCampo(QStringLiteral("KADDIA.DB"), QStringLiteral("X"),
                                                              QStringLiteral("CHAR(1)")));
    child->kill();
    child->waitForFinished();
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1).startsWith(QLatin1String("--")))
        return childMain(args.at(1), args.at(2), args.at(3));
    TestCrashSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_crash_safety.moc"
