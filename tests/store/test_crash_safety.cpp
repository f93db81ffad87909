/*
 * Runs crash and concurrency tests on the table store by starting this same program as a child in
 * a role (main hands a four-argument command line whose first argument starts with "--" to
 * childMain), letting the child write, hold or commit tables, and then killing it, letting a VFS
 * hook end it mid-commit, or working beside it. initTestCase builds a template data folder once,
 * and copies of it give each case the same starting data. The process-wide paths() set by setPaths
 * is shared state: each test sets it before opening a Database, and later steps read
 * paths().dataFolder() from it. After each child ends, the parent reopens the tables and checks
 * that they show the whole change or none of it.
 */
#include "core/file_sync.h"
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
    void swapAfterKilledWrite_data();
    void swapAfterKilledWrite();
    void diskFailureInMultiTableCommit_data();
    void diskFailureInMultiTableCommit();

private:
    // A root whose data folder is a copy of the template's.
    QString copyTemplate(const QTemporaryDir &parent);

    // initTestCase points paths() at this root; its TABELAS folder is the source each copying test
    // reads.
    QTemporaryDir m_template; // a data folder with 5 declarations of 62 lines
};

namespace {

// Starts a role child and waits until it prints "ready" or stops running; stderr is passed
// through, so stdout carries only the marker. It returns null only when the start fails within 5
// s, so callers still check that the child is running.
std::unique_ptr<QProcess> startChild(const QString &role, const QString &root, const QString &arg)
{
    auto child = std::make_unique<QProcess>();
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(), {role, root, arg});
    if (!child->waitForStarted(5000))
        return nullptr;
    // Each pass drains stdout and waits up to 100 ms for more, and a child that exits early ends
    // the loop instead of leaving it waiting.
    while (child->state() == QProcess::Running && !child->readAllStandardOutput().contains("ready"))
        child->waitForReadyRead(100);
    return child;
}

// Builds count KADDIA2 lines for indexes first to first+count-1, 62 per declaration: i = 63 gives
// CDINSCEST "000000000001", NRLINHA 1101 and VLCONTABIL 94.5. The records are only built; callers
// post them.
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

// The KADDIA header with key i, the same CDINSCEST that lines() gives indexes i*62 to i*62+61.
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

// Syncs still allowed before the process ends; it is one count for every file opened through the
// shim, so it runs across table files and journals of one commit.
int syncsLeft = 0;
sqlite3_vfs *real = nullptr;
sqlite3_vfs shim;
const sqlite3_io_methods *realMethods = nullptr;
sqlite3_io_methods methods;

// The sync that brings the count to zero ends the process with code 77 before that sync is done,
// and _exit runs no destructors, so no rollback or close happens: install(3) lets two syncs
// through and dies at the third.
int sync(sqlite3_file *file, int flags)
{
    if (--syncsLeft == 0)
        ::_exit(77);
    return realMethods->xSync(file, flags);
}

// Opens through the default VFS, then gives the file a copy of its method table whose xSync is the
// counting one; a file opened without methods keeps its own.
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

// The 1 makes the shim the default VFS, so only connections opened after this call use it.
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
    // The child opens the same data folder the parent passed as root.
    setPaths(Paths(root));
    if (role == QLatin1String("--crash-commit") || role == QLatin1String("--crash-single"))
        crash::install(arg.toInt()); // before the connection opens: its files take the hook
    Database db(paths().dataFolder());
    if (role == QLatin1String("--batch")) {
        // Appends arg lines from index 62 on, after the 62 the parent wrote, in a transaction
        // never committed; the sleep keeps it open until the kill.
        Table t(db, u"KADDIA2.DB");
        Transaction tx(db);
        t.appendBatch(lines(t, arg.toInt(), 62));
        std::puts("ready");
        std::fflush(stdout);
        QThread::sleep(60);
    } else if (role == QLatin1String("--document")) {
        // Deletes one declaration's lines and header in one transaction that stays uncommitted, so
        // the parent sees a write under way until it kills the child.
        Transaction tx(db);
        db.exec(QStringLiteral("delete from kaddia2 where cdinscest = :ins"), {{QStringLiteral("ins"), arg}});
        db.exec(QStringLiteral("delete from kaddia where cdinscest = :ins"), {{QStringLiteral("ins"), arg}});
        std::puts("ready");
        std::fflush(stdout);
        QThread::sleep(60);
    } else if (role == QLatin1String("--crash-commit")) {
        // Empties both tables in one commit; the hook decides at which sync it dies, and a commit
        // needing fewer syncs than arg exits with 0.
        Transaction tx(db);
        db.exec(QStringLiteral("delete from kaddia2"));
        db.exec(QStringLiteral("delete from kaddia"));
        tx.commit();
    } else if (role == QLatin1String("--crash-single")) {
        // The same over KADDIA alone, leaving a single table's journal for the swap tests.
        Transaction tx(db);
        db.exec(QStringLiteral("delete from kaddia"));
        tx.commit();
    } else if (role == QLatin1String("--commit")) {
        // A commit over two tables; prints how it ended.
        try {
            Transaction tx(db);
            db.exec(QStringLiteral("delete from kaddia2"));
            db.exec(QStringLiteral("delete from kaddia"));
            tx.commit();
        } catch (const UnconfirmedSync &e) {
            std::puts(e.text().toUtf8().constData());
            return 3;
        } catch (const StoreError &e) {
            std::puts((e.table() + QLatin1Char('|') + e.text()).toUtf8().constData());
            return 4;
        }
    } else if (role == QLatin1String("--lock")) {
        // Holds the named table file, found without regard to case, exclusively until killed.
        ExclusiveTable held(findEntryNoCase(paths().dataFolder(), arg), tableDef(arg).sqlName());
        std::puts("ready");
        std::fflush(stdout);
        QThread::sleep(60);
    }
    // An unknown role ends here with 0.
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
    // 5 declarations of 62 lines each, 310 lines in all, keys 0 to 4.
    t.appendBatch(lines(t, 5 * 62));
}

void TestCrashSafety::killedBatchAppendLeavesTableAsBefore()
{
    test::TempRoot root;
    root.createDataFolder();
    {
        Database db(root.dataFolder());
        Table t(db, u"KADDIA2.DB");
        // The scope closes this connection before the child starts, so the child can take the
        // write lock.
        t.appendBatch(lines(t, 62));
    }
    auto child = startChild(QStringLiteral("--batch"), root.path(), QStringLiteral("20000"));
    QVERIFY(child && child->state() == QProcess::Running);
    // The child dies without rolling back or closing; the reopen below must undo or ignore its
    // partial append.
    child->kill();
    child->waitForFinished();

    Database db(root.dataFolder());
    Table t(db, u"KADDIA2.DB");
    QCOMPARE(t.count(), 62);
    // Index 62 follows on from the 62 lines kept, and 63 shows the reopened table still takes
    // writes.
    t.appendBatch(lines(t, 1, 62)); // and the table is still writable
    QCOMPARE(t.count(), 63);
}

void TestCrashSafety::killedMultiTableChangeLeavesBothAsBefore()
{
    test::TempRoot root;
    root.createDataFolder();
    // Matches the CDINSCEST lines(t, 62) gives indexes 0 to 61, so the child's two deletes hit
    // both tables.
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
    // While the child holds KADDIA.DB, the rebuild reports it and still completes, and adding a
    // field is refused by returning false.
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
    // Killed only after both checks, so the lock lasts through them.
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
    // 9 crash points times 3 moves make 27 rows; a sync number above what the commit needs lets it
    // finish.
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
    // The root lies inside a temporary parent so it can be renamed to "nova" beside it.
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
    // 77 means the hook fired; 0 means the commit finished in fewer syncs.
    const bool crashed = child.exitCode() == 77;
    QVERIFY(crashed || child.exitCode() == 0);

    if (move != QLatin1String("none")) {
        const QString moved = parent.filePath(QStringLiteral("nova"));
        if (move == QLatin1String("root")) {
            QVERIFY(QDir().rename(rootPath, moved));
        } else {
            // Only the tables are restored, into a fresh root.
            setPaths(Paths(rootPath));
            // The old data folder's path is taken from the old root before paths() switches to the
            // new one.
            const QString oldData = paths().dataFolder();
            setPaths(Paths(moved));
            // The new root's program folder is made before the data folder is renamed in, and the
            // old root is then deleted so nothing of it is left.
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
        // Either nothing changed (5 and 310) or the whole commit shows (0 and 0); any mix fails
        // and prints both counts.
        QVERIFY2((dias == 5 && linhas == 5 * 62) || (dias == 0 && linhas == 0),
                 qPrintable(QStringLiteral("%1 declarações, %2 linhas").arg(dias).arg(linhas)));
        // Without a crash the commit finished, so only the emptied state is allowed.
        if (!crashed)
            QCOMPARE(dias, 0);
        // and the tables stay usable
        Table dia(db, u"KADDIA.DB");
        Record r = declaracao(dia, 99);
        // Posting a new header shows the reopened table still takes writes.
        dia.post(r);
    } catch (const StoreError &e) {
        QFAIL(qPrintable(e.text()));
    }
}

// Copies the template into root "raiz" under parent and leaves paths() pointing there, which
// callers read afterwards.
QString TestCrashSafety::copyTemplate(const QTemporaryDir &parent)
{
    const QString rootPath = parent.filePath(QStringLiteral("raiz"));
    setPaths(Paths(rootPath));
    QDir().mkpath(paths().dataFolder());
    const QDir modelo(m_template.filePath(QStringLiteral("TABELAS")));
    for (const QString &name : modelo.entryList(QDir::Files))
        QFile::copy(modelo.filePath(name), QDir(paths().dataFolder()).filePath(name));
    return rootPath;
}

// A table file is replaced (a restore) after a write to it was killed, or while
// another process writes it. A journal the engine ignores (a write killed
// before the journal's first sync leaves its header zeroed) is removed and the
// swap goes on; a hot journal, or a write under way, refuses the swap and
// leaves the table as it was.
void TestCrashSafety::swapAfterKilledWrite_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("refusal");
    // Sync 1 ends the single-table delete at its first sync, leaving a journal the swap removes;
    // sync 3 leaves a hot one. before is what the table keeps when the swap is refused: 5 headers
    // or 310 lines.
    QTest::newRow("killed before the journal's first sync")
        << QStringLiteral("--crash-single") << QStringLiteral("1") << QStringLiteral("KADDIA.DB") << 5
        << QString();
    QTest::newRow("killed with the journal hot")
        << QStringLiteral("--crash-single") << QStringLiteral("3") << QStringLiteral("KADDIA.DB") << 5
        << QStringLiteral(
               "Tabela KADDIA.DB tem uma gravação interrompida, que é desfeita quando a tabela é "
               "aberta. Use \"Reorganizar Índices\", que abre todas as tabelas, e repita a operação.");
    QTest::newRow("written by another process")
        << QStringLiteral("--document") << QStringLiteral("000000000000") << QStringLiteral("KADDIA2.DB")
        << 5 * 62 << QStringLiteral("Tabela KADDIA2.DB está em uso!");
}

void TestCrashSafety::swapAfterKilledWrite()
{
    QFETCH(QString, role);
    QFETCH(QString, arg);
    QFETCH(QString, table);
    QFETCH(int, before);
    QFETCH(QString, refusal);
    QTemporaryDir parent;
    const QString rootPath = copyTemplate(parent);
    // The journal sits beside the table file, named after it with "-journal".
    const QString journal = QDir(paths().dataFolder()).filePath(table + QStringLiteral("-journal"));
    std::unique_ptr<QProcess> writer;
    // The writer runs through the swap; the crash roles must first reach their exit 77.
    if (role == QLatin1String("--document")) {
        writer = startChild(role, rootPath, arg);
        QVERIFY(writer && writer->state() == QProcess::Running);
    } else {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {role, rootPath, arg});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 77);
    }
    // Every row must leave a non-empty journal, so the swap meets one.
    QVERIFY(QFileInfo(journal).size() > 0);

    QTemporaryDir fresh;
    // The replacement is a new, empty table file from another temporary folder.
    const QString replacement = createTableFile(fresh.path(), tableDef(table));
    try {
        FileSwap::replace(paths().dataFolder(), {{table, replacement}});
        // An accepted swap must be expected and must remove the journal; in the catch, an
        // unexpected refusal fails against the empty expected text and shows its message.
        QVERIFY2(refusal.isEmpty(), "the swap was not refused");
        QVERIFY(!QFileInfo::exists(journal));
    } catch (const StoreError &e) {
        QCOMPARE(e.text(), refusal);
    }
    // Killed before the reopen, so its open transaction does not hold the table.
    if (writer) {
        writer->kill();
        writer->waitForFinished();
    }
    Database db(paths().dataFolder());
    // An accepted swap leaves the empty replacement, 0 rows; a refused one leaves before rows.
    QCOMPARE(Table(db, table).count(), refusal.isEmpty() ? 0 : before);
}

// A commit over two tables meets a disk error (DIADS_FALHA). Before the
// super-journal is deleted, nothing is kept and the error names the table whose
// file failed; after it, the commit is kept and the failed sync of its folder
// is reported as such.
void TestCrashSafety::diskFailureInMultiTableCommit_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // 3 comes from UnconfirmedSync and 4 from StoreError in childMain; %1 is filled with the data
    // folder below.
    QTest::newRow("folder sync after the super-journal is deleted")
        << QStringLiteral("super-journal-apagado") << 3
        << QStringLiteral("Os dados foram gravados, mas o sistema não confirmou a gravação no disco: %1 "
                          "(Input/output error)");
    QTest::newRow("sync of one table")
        << QStringLiteral("sincroniza KADDIA2.DB") << 4
        << QStringLiteral("KADDIA2.DB|Erro na tabela KADDIA2.DB: disk I/O error");
    QTest::newRow("sync of one table's journal")
        << QStringLiteral("sincroniza KADDIA.DB-journal") << 4
        << QStringLiteral("KADDIA.DB|Erro na tabela KADDIA.DB: disk I/O error");
}

void TestCrashSafety::diskFailureInMultiTableCommit()
{
    QFETCH(QString, failure);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir parent;
    const QString rootPath = copyTemplate(parent);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DIADS_FALHA"), failure);
    child.setProcessEnvironment(env);
    // The empty third argument still makes the four arguments main needs to call childMain.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--commit"), rootPath, QString()});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), exitCode);
    // trimmed drops the newline puts adds.
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(),
             message.contains(QLatin1String("%1")) ? message.arg(paths().dataFolder()) : message);

    Database db(paths().dataFolder());
    // Exit 3 means the commit was kept, so both tables are empty; otherwise kept = 1 expects 5
    // headers and 310 lines, untouched.
    const int kept = exitCode == 3 ? 0 : 1;
    QCOMPARE(Table(db, u"KADDIA.DB").count(), 5 * kept);
    QCOMPARE(Table(db, u"KADDIA2.DB").count(), 5 * 62 * kept);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // "<program> --role root arg" runs a child role; any other command line runs the tests.
    if (args.size() == 4 && args.at(1).startsWith(QLatin1String("--")))
        return childMain(args.at(1), args.at(2), args.at(3));
    TestCrashSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_crash_safety.moc"
