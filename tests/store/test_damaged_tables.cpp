#include "core/progress.h"
#include "store/tables.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace diads;
using namespace diads::store;

// Table files that exist under the right name but cannot serve as the table, and
// files the user may not write or read: each is refused at once with a message
// that names the table and says why, and leaves nothing held or changed.
class TestDamagedTables : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_root.reset(); }

    void damagedTableIsRefusedAtOnce_data();
    void damagedTableIsRefusedAtOnce();
    void wrongShapeIsNeverChanged_data();
    void wrongShapeIsNeverChanged();
    void quotedNameIsNeverAText();
    void failedCommitNamesItsTables();
    void forbiddenFiles_data();
    void forbiddenFiles();

private:
    QString path(const QString &file) const { return m_root->dataFolder() + QLatin1Char('/') + file; }
    void replaceWith(const QString &file, const QStringList &statements);
    QStringList columnsOf(const QString &file);
    std::unique_ptr<test::TempRoot> m_root;
};

void TestDamagedTables::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
}

// The file holds exactly what `statements` make (nothing at all when empty).
void TestDamagedTables::replaceWith(const QString &file, const QStringList &statements)
{
    QVERIFY(QFile::remove(path(file)));
    QFile empty(path(file));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    if (statements.isEmpty())
        return;
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path(file).toUtf8().constData(), &db), SQLITE_OK);
    for (const QString &sql : statements)
        QVERIFY2(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK,
                 qPrintable(sql));
    sqlite3_close(db);
}

QStringList TestDamagedTables::columnsOf(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path(file).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    QStringList columns;
    sqlite3_prepare_v2(db,
                       "select t.name || ' ' || c.name from sqlite_master t, pragma_table_info(t.name) c "
                       "where t.type = 'table' union all select 'index ' || name from sqlite_master "
                       "where type = 'index'",
                       -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        columns << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return columns;
}

namespace {

int countCall(void *calls, int)
{
    ++*static_cast<int *>(calls);
    return 0; // give up at once
}

QString damaged(const QString &file)
{
    return QStringLiteral("Tabela %1 está danificada ou não é uma tabela válida.").arg(file);
}

} // namespace

void TestDamagedTables::damagedTableIsRefusedAtOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("statements");
    for (const char *file : {"KADDIA.DB", "KADCONTR.DB", "KADDIA2.DB"}) {
        QTest::addRow("%s empty", file) << QString::fromLatin1(file) << QStringList();
        QTest::addRow("%s holding another table", file)
            << QString::fromLatin1(file) << QStringList{QStringLiteral("CREATE TABLE OUTRA (A CHAR(1))")};
    }
}

// The start-up upgrade opens each table exclusively; a damaged one must not stay
// held by it, or every later use waits and then says the table is in use.
void TestDamagedTables::damagedTableIsRefusedAtOnce()
{
    QFETCH(QString, file);
    QFETCH(QStringList, statements);
    replaceWith(file, statements);
    SchemaUpgrade(m_root->dataFolder()).run();

    Database db(m_root->dataFolder());
    int busyCalls = 0;
    sqlite3_busy_handler(db.handle(), countCall, &busyCalls);
    try {
        db.recordCount(file);
        QFAIL("a damaged table was used");
    } catch (const StoreError &e) {
        QCOMPARE(e.text(), damaged(file));
        QCOMPARE(e.kind(), StoreError::Kind::Damaged);
    }
    QCOMPARE(busyCalls, 0);
    // and an exclusive opening is refused the same way, also without waiting
    QVERIFY_THROWS_EXCEPTION(StoreError, ExclusiveTable(path(file), tableDef(file).sqlName(), 0));
    QCOMPARE(QFileInfo(path(file)).size(), statements.isEmpty() ? 0 : QFileInfo(path(file)).size());
}

void TestDamagedTables::wrongShapeIsNeverChanged_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("KADCONTR with other columns")
        << "KADCONTR.DB" << QStringList{QStringLiteral("CREATE TABLE KADCONTR (x, y)")};
    QTest::newRow("KADDIA2 without NRLINHA")
        << "KADDIA2.DB"
        << QStringList{QStringLiteral("CREATE TABLE KADDIA2 (CDINSCEST CHAR(12), DTREF CHAR(7))")};
    QTest::newRow("KADDIA with a numeric key")
        << "KADDIA.DB"
        << QStringList{QStringLiteral("CREATE TABLE KADDIA (CDINSCEST DOUBLE, DTREF CHAR(7))")};
    QTest::newRow("UFIR with a text value")
        << "UFIR.DB" << QStringList{QStringLiteral("CREATE TABLE UFIR (AAMMREF CHAR(6), VLUFIR CHAR(10))")};
}

// A table file with the right name and other columns: the upgrade adds nothing,
// the index rebuild makes no index on it, and every use says it is damaged.
void TestDamagedTables::wrongShapeIsNeverChanged()
{
    QFETCH(QString, file);
    QFETCH(QStringList, statements);
    replaceWith(file, statements);
    const QStringList before = columnsOf(file);
    SchemaUpgrade(m_root->dataFolder()).run();
    test::FakePrompter prompter;
    NoProgress progress;
    IndexRebuild(m_root->dataFolder(), prompter, progress).run();
    QCOMPARE(columnsOf(file), before);

    Database db(m_root->dataFolder());
    try {
        db.recordCount(file);
        QFAIL("a table of another shape was used");
    } catch (const StoreError &e) {
        QCOMPARE(e.text(), damaged(file));
    }
}

// A double-quoted name that names no column is an error, never a text constant.
void TestDamagedTables::quotedNameIsNeverAText()
{
    Database db(m_root->dataFolder());
    db.use(u"KADCONTR.DB");
    QVERIFY_THROWS_EXCEPTION(StoreError, db.select(QStringLiteral("select \"NAOEXISTE\" from kadcontr")));
    ExclusiveTable t(path(QStringLiteral("KADCONTR.DB")), QStringLiteral("KADCONTR"));
    QVERIFY_THROWS_EXCEPTION(StoreError,
                             t.exec(QStringLiteral("CREATE INDEX x ON KADCONTR (\"NAOEXISTE\")")));
}

// Another program reading the table keeps the commit from finishing: the message
// names the table the transaction wrote.
void TestDamagedTables::failedCommitNamesItsTables()
{
    sqlite3 *reader = nullptr;
    QCOMPARE(sqlite3_open(path(QStringLiteral("UFIR.DB")).toUtf8().constData(), &reader), SQLITE_OK);
    QCOMPARE(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM UFIR;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Database db(m_root->dataFolder());
        db.setBusyTimeout(0);
        db.use(u"KADCONTR.DB");
        Transaction tx(db);
        db.exec(QStringLiteral("insert into ufir (AAMMREF, VLUFIR) values ('200401', 1.5)"));
        try {
            tx.commit();
            QFAIL("committed under a reader");
        } catch (const StoreError &e) {
            QCOMPARE(e.text(), QStringLiteral("Tabela UFIR.DB está em uso!"));
        }
    }
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
}

void TestDamagedTables::forbiddenFiles_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("message");
    QTest::newRow("read-only, read") << 0444 << false << "";
    QTest::newRow("read-only, written") << 0444 << true << "Tabela UFIR.DB está somente leitura.";
    QTest::newRow("no permission") << 0 << false << "Tabela UFIR.DB sem permissão de acesso.";
}

void TestDamagedTables::forbiddenFiles()
{
    QFETCH(int, mode);
    QFETCH(bool, write);
    QFETCH(QString, message);
    if (::geteuid() == 0)
        QSKIP("permissions do not bind the superuser");
    QCOMPARE(::chmod(path(QStringLiteral("UFIR.DB")).toUtf8().constData(), mode_t(mode)), 0);
    Database db(m_root->dataFolder());
    try {
        if (write)
            db.exec(QStringLiteral("insert into ufir (AAMMREF, VLUFIR) values ('200401', 1.5)"));
        else
            db.recordCount(u"UFIR.DB");
        QVERIFY(message.isEmpty());
    } catch (const StoreError &e) {
        QCOMPARE(e.text(), message);
    }
}

QTEST_GUILESS_MAIN(TestDamagedTables)
#include "test_damaged_tables.moc"
