#include "core/paths.h"
#include "core/progress.h"
#include "store/tables.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>

using namespace diads;
using namespace diads::store;

// Another process (this same program started with a role) writes or holds a
// table; the test kills it or works beside it.
class TestCrashSafety : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void killedBatchAppendLeavesTableAsBefore();
    void killedMultiTableChangeLeavesBothAsBefore();
    void tableHeldByAnotherProcess();
    void crashInsideMultiTableCommit_data();
    void crashInsideMultiTableCommit();

private:
    QTemporaryDir m_template; // a data folder with 5 declarations of 62 lines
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

Record declaracao(Table &t, int i)
{
    Record r = t.newRecord();
    r.setValue(u"CDINSCEST", QStringLiteral("%1").arg(i, 12, 10, QLatin1Char('0')));
    r.setValue(u"DTREF", QStringLiteral("01/2004"));
    return r;
}

// A crash hook: a VFS over the default one whose files end the process at the
// n-th sync, as a power cut or a kill would in the middle of a commit.
namespace crash {

int syncsLeft = 0;
sqlite3_vfs *real = nullptr;
sqlite3_vfs shim;
const sqlite3_io_methods *realMethods = nullptr;
sqlite3_io_methods methods;

int sync(sqlite3_file *file, int flags)
{
    if (--syncsLeft == 0)
        ::_exit(77);
    return realMethods->xSync(file, flags);
}

int open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    const int rc = real->xOpen(real, name, file, flags, outFlags);
    if (rc == SQLITE_OK && file->pMethods) {
        realMethods = file->pMethods;
        methods = *realMethods;
        methods.xSync = sync;
        file->pMethods = &methods;
    }
    return rc;
}

void install(int n)
{
    syncsLeft = n;
    real = sqlite3_vfs_find(nullptr);
    shim = *real;
    shim.zName = "crash";
    shim.xOpen = open;
    sqlite3_vfs_register(&shim, 1);
}

} // namespace crash

// Child roles. Each prints "ready" once its change is written but not committed
// (or its lock is taken) and then waits to be killed.
int childMain(const QString &role, const QString &root, const QString &arg)
{
    setPaths(Paths(root));
    if (role == QLatin1String("--crash-commit"))
        crash::install(arg.toInt()); // before the connection opens: its files take the hook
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
    } else if (role == QLatin1String("--crash-commit")) {
        Transaction tx(db);
        db.exec(QStringLiteral("delete from kaddia2"));
        db.exec(QStringLiteral("delete from kaddia"));
        tx.commit();
    } else if (role == QLatin1String("--lock")) {
        ExclusiveTable held(findEntryNoCase(paths().dataFolder(), arg), tableDef(arg).sqlName());
        std::puts("ready");
        std::fflush(stdout);
        QThread::sleep(60);
    }
    return 0;
}

} // namespace

void TestCrashSafety::initTestCase()
{
    setPaths(Paths(m_template.path()));
    const QString folder = m_template.filePath(QStringLiteral("TABELAS"));
    createDataFolder(folder);
    Database db(folder);
    Table dia(db, u"KADDIA.DB");
    for (int i = 0; i < 5; ++i) {
        Record r = declaracao(dia, i);
        dia.post(r);
    }
    Table t(db, u"KADDIA2.DB");
    t.appendBatch(lines(t, 5 * 62));
}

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
    QVERIFY(
        !SchemaUpgrade(root.dataFolder())
             .adicionarCampo(QStringLiteral("KADDIA.DB"), QStringLiteral("X"), QStringLiteral("CHAR(1)")));
    child->kill();
    child->waitForFinished();
}

// A commit over two tables dies at each of its syncs in turn; the root is then
// left where it was, moved (a backup restored elsewhere), or only its data folder
// restored into a fresh root. The next open shows the old state or the new,
// never one table changed and the other not.
void TestCrashSafety::crashInsideMultiTableCommit_data()
{
    QTest::addColumn<int>("sync");
    QTest::addColumn<QString>("move");
    for (int sync = 1; sync <= 9; ++sync) {
        for (const char *move : {"none", "root", "data folder"})
            QTest::addRow("sync %d, moved %s", sync, move) << sync << QString::fromLatin1(move);
    }
}

void TestCrashSafety::crashInsideMultiTableCommit()
{
    QFETCH(int, sync);
    QFETCH(QString, move);
    QTemporaryDir parent;
    QString rootPath = parent.filePath(QStringLiteral("antiga"));
    setPaths(Paths(rootPath));
    QVERIFY(QDir().mkpath(paths().dataFolder()));
    const QDir modelo(m_template.filePath(QStringLiteral("TABELAS")));
    for (const QString &name : modelo.entryList(QDir::Files))
        QVERIFY(QFile::copy(modelo.filePath(name), QDir(paths().dataFolder()).filePath(name)));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--crash-commit"), rootPath, QString::number(sync)});
    QVERIFY(child.waitForFinished(60000));
    const bool crashed = child.exitCode() == 77;
    QVERIFY(crashed || child.exitCode() == 0);

    if (move != QLatin1String("none")) {
        const QString moved = parent.filePath(QStringLiteral("nova"));
        if (move == QLatin1String("root")) {
            QVERIFY(QDir().rename(rootPath, moved));
        } else {
            // Only the tables are restored, into a fresh root.
            setPaths(Paths(rootPath));
            const QString oldData = paths().dataFolder();
            setPaths(Paths(moved));
            QVERIFY(QDir().mkpath(paths().programFolder()));
            QVERIFY(QDir().rename(oldData, paths().dataFolder()));
            QVERIFY(QDir(rootPath).removeRecursively());
        }
        rootPath = moved;
    }
    setPaths(Paths(rootPath));
    try {
        Database db(paths().dataFolder());
        const int dias = Table(db, u"KADDIA.DB").count();
        const int linhas = Table(db, u"KADDIA2.DB").count();
        QVERIFY2((dias == 5 && linhas == 5 * 62) || (dias == 0 && linhas == 0),
                 qPrintable(QStringLiteral("%1 declarações, %2 linhas").arg(dias).arg(linhas)));
        if (!crashed)
            QCOMPARE(dias, 0);
        // and the tables stay usable
        Table dia(db, u"KADDIA.DB");
        Record r = declaracao(dia, 99);
        dia.post(r);
    } catch (const StoreError &e) {
        QFAIL(qPrintable(e.text()));
    }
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
