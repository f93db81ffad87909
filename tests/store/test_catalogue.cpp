/*
 * Checks the data files a fresh root gets against the catalogue from store/tables.h: which files
 * exist, their columns, declared types and indexes, which reference tables come filled, the CFOP
 * line layouts of DEFSCFOP in force on given days and some revenue codes of CODICMS. readSchema
 * reads a file's own schema directly with SQLite, independently of the store layer, so the
 * catalogue and the created files are compared from two sides. The tests that need data build a
 * TempRoot with a data folder and open a Database on it.
 */
#include "store/tables.h"
#include "support/temp_root.h"

#include <QDir>
#include <QTest>

#include <sqlite3.h>

using namespace diads;
using namespace diads::store;

// The files a fresh root gets must say, in their own schema, exactly what the
// catalogue says: fields in order with declared types, the key and the indexes.
class TestCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void freshRootMatchesCatalogue();
    void declaredTypesRoundTrip();
    void referenceTablesAreFilled();
    void lineLayouts_data();
    void lineLayouts();
    void revenueCodesNamedByTheRules();
};

namespace {

// A file's columns as name and declared type, in table order, and the SQL of its indexes sorted by
// index name.
struct FileSchema
{
    QList<std::pair<QString, QString>> columns;
    QStringList indexSql;
};

FileSchema readSchema(const QString &file)
{
    FileSchema schema;
    sqlite3 *db = nullptr;
    // Opened read-only: reading the schema must not alter the file under test.
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    // The subquery takes the file's table from sqlite_master, so each data file is expected to
    // hold a single table.
    sqlite3_prepare_v2(
        db, "SELECT name, type FROM pragma_table_info((SELECT name FROM sqlite_master WHERE type='table'))",
        -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        schema.columns.append(
            {QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))),
             QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)))});
    sqlite3_finalize(stmt);
    sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type='index' ORDER BY name", -1, &stmt,
                       nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        schema.indexSql << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return schema;
}

} // namespace

void TestCatalogue::freshRootMatchesCatalogue()
{
    test::TempRoot root;
    root.createDataFolder();
    const QStringList files = QDir(root.dataFolder()).entryList(QDir::Files);
    int expected = 0;
    for (const TableDef &def : catalogue()) {
        if (!def.inDataFolder) {
            QVERIFY2(!files.contains(def.fileName), qPrintable(def.fileName));
            continue;
        }
        ++expected;
        QVERIFY2(files.contains(def.fileName), qPrintable(def.fileName));
        const FileSchema schema = readSchema(QDir(root.dataFolder()).filePath(def.fileName));
        QCOMPARE(schema.columns.size(), def.fields.size());
        for (int i = 0; i < def.fields.size(); ++i) {
            QCOMPARE(schema.columns.at(i).first, def.fields.at(i).name);
            QCOMPARE(schema.columns.at(i).second, declaredType(def.fields.at(i)));
        }
        // The index name is taken as the first double-quoted word of its SQL: in CREATE INDEX
        // "PrimaryKey" ON ..., section(1, 1) gives PrimaryKey.
        QStringList names;
        for (const QString &sql : schema.indexSql)
            names << sql.section(QLatin1Char('"'), 1, 1);
        // A key index named PrimaryKey exists exactly when the table declares key fields.
        QCOMPARE(names.contains(QStringLiteral("PrimaryKey")), def.keyFields > 0);
        for (const IndexDef &ix : def.secondary)
            QVERIFY2(names.contains(ix.name), qPrintable(ix.name));
        // No index beyond the key and the catalogue's secondaries: a table with a key and two
        // secondaries must have exactly 3.
        QCOMPARE(names.size(), (def.keyFields > 0 ? 1 : 0) + def.secondary.size());
    }
    // Catalogue entries that are not in the data folder must not be created there, and no file
    // outside the catalogue may appear.
    QCOMPARE(files.size(), expected);

    const FileSchema protocs = readSchema(QDir(root.dataFolder()).filePath(QStringLiteral("PROTOCS.DB")));
    // The PROTOCS.DB index must keep NRPROTOCOL sorted without regard to case and in descending
    // order.
    QVERIFY(protocs.indexSql.join(QLatin1Char(' '))
                .contains(QStringLiteral("\"NRPROTOCOL\" COLLATE NOCASE DESC")));
}

void TestCatalogue::declaredTypesRoundTrip()
{
    for (const TableDef &def : catalogue()) {
        for (const FieldDef &field : def.fields) {
            FieldType type;
            int size = 0;
            // Every field's declared type must parse back into the same FieldType and size, so a
            // type read from a file can be mapped back to the catalogue.
            QVERIFY(typeFromDeclared(declaredType(field), &type, &size));
            QCOMPARE(int(type), int(field.type));
            QCOMPARE(size, field.size);
        }
    }
}

void TestCatalogue::referenceTablesAreFilled()
{
    test::TempRoot root;
    root.createDataFolder();
    Database db(root.dataFolder());
    for (const TableDef &def : catalogue()) {
        if (!def.inDataFolder)
            continue;
        const int count = db.recordCount(def.fileName);
        // Reference tables come filled when the folder is created; every other table starts empty.
        if (def.reference)
            QVERIFY2(count > 0, qPrintable(def.fileName));
        else
            QCOMPARE(count, 0);
    }
    // Alpha values keep their leading zeros through the text affinity.
    const auto codes = db.select(QStringLiteral("select CDICMS from codicms where CDICMS like '0%'"));
    for (const Row &row : codes)
        QVERIFY(row.text(u"CDICMS").startsWith(QLatin1Char('0')));
}

void TestCatalogue::lineLayouts_data()
{
    // The day the layout is in force on, then the expected counts of entry and exit lines, the
    // text ranges of their line numbers, the line of the last "other" CFOP for first digits 5, 6
    // and 7, and lines that must exist.
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("exits");
    QTest::addColumn<QString>("entryLow");
    QTest::addColumn<QString>("entryHigh");
    QTest::addColumn<QString>("exitLow");
    QTest::addColumn<QString>("exitHigh");
    QTest::addColumn<QStringList>("outros");
    QTest::addColumn<QStringList>("vendas");
    QTest::newRow("layout 1") << QDate(2002, 12, 1) << 22 << 22 << "10"
                              << "39"
                              << "40"
                              << "69" << QStringList{"48", "58", "66"} << QStringList{"41", "51", "61"};
    QTest::newRow("layout 2") << QDate(2003, 1, 1) << 31 << 31 << "13"
                              << "48"
                              << "49"
                              << "84" << QStringList{"60", "71", "80"} << QStringList{"49", "61", "73"};
    // Layout 3 uses four-digit line numbers, which still compare correctly as text since all have
    // the same length.
    QTest::newRow("layout 3") << QDate(2005, 12, 1) << 31 << 31 << "1100"
                              << "3900"
                              << "5100"
                              << "7900" << QStringList{"5900", "6900", "7900"}
                              << QStringList{"5100", "6100", "7100"};
}

void TestCatalogue::lineLayouts()
{
    QFETCH(QDate, day);
    QFETCH(int, entries);
    QFETCH(int, exits);
    QFETCH(QString, entryLow);
    QFETCH(QString, entryHigh);
    QFETCH(QString, exitLow);
    QFETCH(QString, exitHigh);
    QFETCH(QStringList, outros);
    QFETCH(QStringList, vendas);

    test::TempRoot root;
    root.createDataFolder();
    Database db(root.dataFolder());
    // Rows of type 1 in force on the day: started on or before it and either ending on or after it
    // or open-ended.
    const auto rows =
        db.select(QStringLiteral("select cdcfop_a, idkaddia2, idkaddia2_ant from defscfop where tpcfop='1' "
                                 "and ((dtinicial <= :datai) and ((dtfinal >= :dataf) or (dtfinal is null))) "
                                 "order by idkaddia2"),
                  {{QStringLiteral("datai"), day}, {QStringLiteral("dataf"), day}});
    int in = 0;
    int out = 0;
    QHash<QChar, QString> lastOther;
    for (const Row &row : rows) {
        const QString cfop = row.text(u"cdcfop_a");
        const QString line = row.text(u"idkaddia2");
        // A CFOP starting with 1, 2 or 3 counts as an entry, any other as an exit.
        const bool entry = cfop.at(0) <= QLatin1Char('3');
        entry ? ++in : ++out;
        // Line numbers compare as text: each must fall inside its side's range.
        if (entry)
            QVERIFY2(line >= entryLow && line <= entryHigh, qPrintable(line));
        else
            QVERIFY2(line >= exitLow && line <= exitHigh, qPrintable(line));
        // None of these rows carries a previous line number.
        QVERIFY(row.isNull(u"idkaddia2_ant"));
        // A CFOP whose third character is 9 is kept by first digit; rows come ordered by line, so
        // the last one seen per digit has the highest line.
        if (cfop.size() > 2 && cfop.at(2) == QLatin1Char('9'))
            lastOther[cfop.at(0)] = line;
    }
    QCOMPARE(in, entries);
    QCOMPARE(out, exits);
    QCOMPARE((QStringList{lastOther.value(QLatin1Char('5')), lastOther.value(QLatin1Char('6')),
                          lastOther.value(QLatin1Char('7'))}),
             outros);
    // Each listed line must appear in some row of the layout, whatever its CFOP.
    for (const QString &line : vendas) {
        QVERIFY2(std::any_of(rows.cbegin(), rows.cend(),
                             [&](const Row &r) { return r.text(u"idkaddia2") == line; }),
                 qPrintable(line));
    }
}

void TestCatalogue::revenueCodesNamedByTheRules()
{
    test::TempRoot root;
    root.createDataFolder();
    Database db(root.dataFolder());
    // The codes are looked up through the table's key; each must be present in the filled
    // CODICMS.DB.
    Table codes(db, u"CODICMS.DB");
    for (const char *code : {"1333", "1546", "8010", "1341", "1112", "1013"})
        QVERIFY2(codes.find({QString::fromLatin1(code)}).has_value(), code);
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
