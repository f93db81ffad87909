/*
 * Checks SchemaUpgrade, which brings table files written in older layouts to the catalogue's
 * current layout at start. init gives each test a fresh data folder from TempRoot. runSql then
 * overwrites chosen table files with old layouts through raw SQLite, the test runs the upgrade,
 * and columnsOf reads back column names and types. The cases cover a folder that is already
 * current, columns added at the end of KADDIA.DB and KADCONTR.DB, the rebuild that widens NRLINHA
 * in KADDIA2.DB, a failure at each rebuild statement, a table held exclusively, and table files
 * that were deleted.
 */
#include "store/tables.h"
#include "support/temp_root.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>

using namespace diads;
using namespace diads::store;

// Tables written by older versions, brought to the current layout at start.
class TestSchemaUpgrade : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_root.reset(); }

    void upToDateFolderIsLeftAlone();
    void addsTheFourKadDiaFieldsAtTheEnd();
    void widensNrLinhaKeepingEveryLine();
    void failureAtAnyRebuildStatementKeepsTheOldTable_data();
    void failureAtAnyRebuildStatementKeepsTheOldTable();
    void lockedTableIsUpgradedAtTheNextStart();
    void missingTablesFailSilently();

private:
    void runSql(const QString &file, const QStringList &statements);
    QStringList columnsOf(const QString &table);
    QString m_folder;
    std::unique_ptr<test::TempRoot> m_root;
};

void TestSchemaUpgrade::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_folder = m_root->dataFolder();
}

void TestSchemaUpgrade::runSql(const QString &file, const QStringList &statements)
{
    // The file is removed first so the statements build a new database instead of adding to the
    // one the data folder already holds.
    QFile::remove(m_folder + QLatin1Char('/') + file);
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open((m_folder + QLatin1Char('/') + file).toUtf8().constData(), &db), SQLITE_OK);
    for (const QString &sql : statements)
        QVERIFY2(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK,
                 qPrintable(sql));
    sqlite3_close(db);
}

// Attaches the table's file under its SQL name and lists each column as its name and declared
// type, such as NRLINHA CHAR(4), in table order.
QStringList TestSchemaUpgrade::columnsOf(const QString &table)
{
    Database db(m_folder);
    QStringList names;
    const QString name = tableDef(table).sqlName();
    db.use(name);
    for (const Row &row :
         db.select(QStringLiteral("select name, type from pragma_table_info('%1','%1')").arg(name)))
        names << row.text(u"name") + QLatin1Char(' ') + row.text(u"type");
    return names;
}

void TestSchemaUpgrade::upToDateFolderIsLeftAlone()
{
    const QStringList before =
        columnsOf(QStringLiteral("KADDIA.DB")) + columnsOf(QStringLiteral("KADDIA2.DB"));
    SchemaUpgrade upgrade(m_folder);
    // A hook that fails the test on any statement shows that an up-to-date KADDIA2.DB is
    // recognised without running a single statement, and the call still reports success.
    QVERIFY(upgrade.reconstruirKaddia2(
        [](const QString &sql) { QFAIL(qPrintable(QStringLiteral("statement run: ") + sql)); }));
    upgrade.run();
    QCOMPARE(columnsOf(QStringLiteral("KADDIA.DB")) + columnsOf(QStringLiteral("KADDIA2.DB")), before);
}

void TestSchemaUpgrade::addsTheFourKadDiaFieldsAtTheEnd()
{
    // KADDIA.DB as older versions wrote it: everything up to DSOBSER.
    const TableDef &def = tableDef(u"KADDIA.DB");
    TableDef old = def;
    // The old layout keeps the fields up to and including DSOBSER, so the upgrade must append
    // every later field, and the last four are checked below.
    old.fields = def.fields.mid(0, def.fieldIndex(u"DSOBSER") + 1);
    runSql(QStringLiteral("KADDIA.DB"),
           {createTableSql(old, QStringLiteral("KADDIA")),
            QStringLiteral("insert into KADDIA (CDINSCEST, DTREF, VLDEBPER) values ('1', '01/2004', 5)")});
    // KADCONTR.DB without CNPJ.
    TableDef oldContr = tableDef(u"KADCONTR.DB");
    // Dropping the last field gives KADCONTR.DB without CNPJ, which the upgrade is expected to
    // append.
    oldContr.fields.removeLast();
    runSql(QStringLiteral("KADCONTR.DB"), {createTableSql(oldContr, QStringLiteral("KADCONTR")),
                                           QStringLiteral("insert into KADCONTR (NRINSCEST) values ('1')")});

    SchemaUpgrade(m_folder).run();

    const QStringList columns = columnsOf(QStringLiteral("KADDIA.DB"));
    QCOMPARE(columns.mid(columns.size() - 4),
             (QStringList{"DIATIPO SMALLINT", "BONUS CHAR(1)", "IC_ATVECO CHAR(1)", "IC_CAMPO49 CHAR(1)"}));
    QCOMPARE(columns.size(), def.fields.size());
    QCOMPARE(columnsOf(QStringLiteral("KADCONTR.DB")).last(), QStringLiteral("CNPJ CHAR(18)"));

    Database db(m_folder);
    // The row written in the old layout must keep its value, and every added field must read as
    // null.
    const auto record = Table(db, u"KADDIA.DB").find({QStringLiteral("1"), QStringLiteral("01/2004")});
    QVERIFY(record);
    QCOMPARE(record->number(u"VLDEBPER"), 5.0);
    for (const char *field : {"DIATIPO", "BONUS", "IC_ATVECO", "IC_CAMPO49"})
        QVERIFY(record->isNull(QString::fromLatin1(field)));
    QVERIFY(Table(db, u"KADCONTR.DB").find({QStringLiteral("1")})->isNull(u"CNPJ"));
}

namespace {

QStringList oldKaddia2()
{
    // This is KADDIA2 with NRLINHA two characters wide and NUMERIC value columns. Its three rows
    // mix NULLs and values, so a rebuild that drops or alters any cell shows up in linesOf.
    return {
        QStringLiteral(
            "CREATE TABLE KADDIA2 (CDINSCEST CHAR(12), DTREF CHAR(7), NRLINHA CHAR(2), VLCONTABIL NUMERIC, "
            "VLBASE NUMERIC, VLIMPOSTO NUMERIC, VLISENTOS NUMERIC, VLOUTROS NUMERIC)"),
        QStringLiteral("INSERT INTO KADDIA2 VALUES ('1', '12/2002', '10', 1.25, NULL, 0, 3, 4)"),
        QStringLiteral("INSERT INTO KADDIA2 VALUES ('1', '12/2002', '48', NULL, NULL, NULL, NULL, 99.99)"),
        QStringLiteral("INSERT INTO KADDIA2 VALUES ('2', '11/2002', '41', 7, 7, 1.19, NULL, NULL)")};
}

QList<QVariantList> linesOf(const QString &folder)
{
    Database db(folder);
    QList<QVariantList> lines;
    for (const Row &row :
         db.select(QStringLiteral("select * from kaddia2 order by cdinscest, dtref, nrlinha"))) {
        QVariantList values;
        for (int i = 0; i < row.size(); ++i)
            values << row.value(i);
        lines << values;
    }
    return lines;
}

} // namespace

void TestSchemaUpgrade::widensNrLinhaKeepingEveryLine()
{
    runSql(QStringLiteral("KADDIA2.DB"), oldKaddia2());
    const auto before = linesOf(m_folder);
    SchemaUpgrade(m_folder).run();
    QVERIFY(columnsOf(QStringLiteral("KADDIA2.DB")).contains(QStringLiteral("NRLINHA CHAR(4)")));
    QCOMPARE(linesOf(m_folder), before);
    QCOMPARE(before.size(), 3);
    Database db(m_folder);
    db.use(u"KADDIA2");
    // No table named like KADDIA2_TMP may remain in the attached file once the rebuild is done,
    // and the PrimaryKey index must exist again.
    QCOMPARE(
        db.scalar(QStringLiteral("select count(*) from KADDIA2.sqlite_master where name like 'KADDIA2_TMP%'"))
            .toInt(),
        0);
    QVERIFY(db.select(QStringLiteral(
                          "select name from pragma_index_list('KADDIA2','KADDIA2') where name='PrimaryKey'"))
                .size() == 1);
}

void TestSchemaUpgrade::failureAtAnyRebuildStatementKeepsTheOldTable_data()
{
    QTest::addColumn<int>("failing");
    // There is one data row per rebuild statement, named by its first 40 characters, so a failure
    // is tried at every step.
    const QStringList statements = SchemaUpgrade::statementsReconstrucao();
    for (int i = 0; i < statements.size(); ++i)
        QTest::newRow(qPrintable(statements.at(i).left(40))) << i;
}

void TestSchemaUpgrade::failureAtAnyRebuildStatementKeepsTheOldTable()
{
    QFETCH(int, failing);
    runSql(QStringLiteral("KADDIA2.DB"), oldKaddia2());
    const auto before = linesOf(m_folder);
    int n = 0;
    SchemaUpgrade upgrade(m_folder);
    // The hook counts its calls and throws on the chosen one. The rebuild must then report failure
    // and leave the old rows and the CHAR(2) layout in place.
    QVERIFY(!upgrade.reconstruirKaddia2([&](const QString &) {
        if (n++ == failing)
            throw std::runtime_error("injected");
    }));
    QCOMPARE(linesOf(m_folder), before);
    QVERIFY(columnsOf(QStringLiteral("KADDIA2.DB")).contains(QStringLiteral("NRLINHA CHAR(2)")));
    // The next start finishes the job.
    QVERIFY(upgrade.reconstruirKaddia2());
    QCOMPARE(linesOf(m_folder), before);
}

void TestSchemaUpgrade::lockedTableIsUpgradedAtTheNextStart()
{
    TableDef oldContr = tableDef(u"KADCONTR.DB");
    oldContr.fields.removeLast();
    runSql(QStringLiteral("KADCONTR.DB"), {createTableSql(oldContr, QStringLiteral("KADCONTR"))});
    {
        // While this handle holds KADCONTR exclusively, run() must not throw and adicionarCampo
        // must report failure. The hold ends with the block, and only the later run may add CNPJ.
        ExclusiveTable held(m_folder + QStringLiteral("/KADCONTR.DB"), QStringLiteral("KADCONTR"));
        SchemaUpgrade(m_folder).run();
        QVERIFY(!SchemaUpgrade(m_folder).adicionarCampo(QStringLiteral("KADCONTR.DB"), QStringLiteral("CNPJ"),
                                                        QStringLiteral("CHAR(18)")));
    }
    QVERIFY(!columnsOf(QStringLiteral("KADCONTR.DB")).contains(QStringLiteral("CNPJ CHAR(18)")));
    SchemaUpgrade(m_folder).run();
    QVERIFY(columnsOf(QStringLiteral("KADCONTR.DB")).contains(QStringLiteral("CNPJ CHAR(18)")));
}

void TestSchemaUpgrade::missingTablesFailSilently()
{
    for (const char *file : {"KADDIA.DB", "KADDIA2.DB", "KADCONTR.DB"})
        QVERIFY(QFile::remove(m_folder + QLatin1Char('/') + QLatin1String(file)));
    SchemaUpgrade upgrade(m_folder);
    upgrade.run();
    // With the files deleted, ajustarMotor and reconstruirKaddia2 return false, and no upgrade
    // step may recreate the files.
    QVERIFY(!upgrade.ajustarMotor());
    QVERIFY(!upgrade.reconstruirKaddia2());
    QVERIFY(!QFile::exists(m_folder + QStringLiteral("/KADDIA.DB")));
    QVERIFY(!QFile::exists(m_folder + QStringLiteral("/KADDIA2.DB")));
}

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "test_schema_upgrade.moc"
