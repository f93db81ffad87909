/*
 * Exercises the store's Database and Table layer over SQLite table files, in a data folder that
 * TempRoot prepares before each test. Table opens one table file by its catalogue name. It makes
 * records with newRecord, writes them with post and appendBatch, and reads them with find, range,
 * all and locate. Database runs SQL with named parameters, and Transaction groups writes across
 * several table files. The tests pin key order by stored text, null handling, duplicate keys,
 * rollback when an exception destroys a Transaction, the error kinds for absent or damaged files,
 * and table names in any case.
 */
#include "store/tables.h"
#include "support/temp_root.h"

#include <QFile>
#include <QTest>

using namespace diads;
using namespace diads::store;

class TestTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_root = std::make_unique<test::TempRoot>();
        m_root->createDataFolder();
    }
    void cleanup() { m_root.reset(); }

    void postFindAndUpdate();
    void keyOrderFollowsStoredText();
    void rangesOnLeadingKeyFields();
    void locateAndNamedIndexOrder();
    void duplicateKeyIsRefused();
    void namedParametersNeverBecomeSql();
    void transactionRollsBackOnException();
    void transactionReachesTablesBeyondTheAttachedOnes();
    void unusableTableFiles_data();
    void unusableTableFiles();
    void tableNamesIgnoreCase();

private:
    std::unique_ptr<test::TempRoot> m_root;
};

namespace {

// Builds a KADDIA2.DB line. The default value leaves VLCONTABIL null, which the null sum in
// rangesOnLeadingKeyFields relies on.
Record line(Table &t, const QString &ie, const QString &ref, const QString &nr, const QVariant &value = {})
{
    Record r = t.newRecord();
    r.setValue(u"CDINSCEST", ie);
    r.setValue(u"DTREF", ref);
    r.setValue(u"NRLINHA", nr);
    r.setValue(u"VLCONTABIL", value);
    return r;
}

} // namespace

void TestTable::postFindAndUpdate()
{
    Database db(m_root->dataFolder());
    Table t(db, u"KADDIA.DB");
    Record r = t.newRecord();
    r.setValue(u"CDINSCEST", QStringLiteral("081.234.56-7"));
    r.setValue(u"DTREF", QStringLiteral("01/2004"));
    r.setValue(u"VLDEBPER", 0.0);
    r.setValue(u"DSOUTROS04", QString()); // empty text is null
    r.setValue(u"DTVENC40", QDate(2004, 2, 10));
    t.post(r);
    QVERIFY(r.rowId() != 0);

    // find takes the full key in field order: CDINSCEST, then DTREF.
    auto found = t.find({QStringLiteral("081.234.56-7"), QStringLiteral("01/2004")});
    QVERIFY(found);
    QCOMPARE(found->value(u"VLDEBPER"), QVariant(0.0)); // zero is not null
    QVERIFY(found->isNull(u"VLDEBOUT"));
    QVERIFY(found->isNull(u"DSOUTROS04"));
    QCOMPARE(found->value(u"DTVENC40").toDate(), QDate(2004, 2, 10));

    // Editing a key field and posting moves the same row.
    found->setValue(u"DTREF", QStringLiteral("02/2004"));
    t.post(*found);
    QVERIFY(!t.find({QStringLiteral("081.234.56-7"), QStringLiteral("01/2004")}));
    QVERIFY(t.find({QStringLiteral("081.234.56-7"), QStringLiteral("02/2004")}));
    // A count of one shows that posting the edited key updated the existing row instead of adding
    // a second one.
    QCOMPARE(t.count(), 1);
    t.remove(*found);
    QCOMPARE(t.count(), 0);
}

void TestTable::keyOrderFollowsStoredText()
{
    Database db(m_root->dataFolder());
    Table dia(db, u"KADDIA.DB");
    for (const char *ref : {"02/2003", "01/2004"}) {
        Record r = dia.newRecord();
        r.setValue(u"CDINSCEST", QStringLiteral("081.234.56-7"));
        r.setValue(u"DTREF", QString::fromLatin1(ref));
        dia.post(r);
    }
    // MM/AAAA compares month first; AAAAMM in calendar order.
    const auto records = dia.range({QStringLiteral("081.234.56-7")});
    // Compared as text, 01/2004 sorts before 02/2003 because the month comes first, while in
    // DIASIMPL.DB 200302 sorts before 200401.
    QCOMPARE(records.at(0).text(u"DTREF"), QStringLiteral("01/2004"));
    QCOMPARE(records.at(1).text(u"DTREF"), QStringLiteral("02/2003"));

    Table simpl(db, u"DIASIMPL.DB");
    for (const char *ref : {"200401", "200302"}) {
        Record r = simpl.newRecord();
        r.setValue(u"NRINSCEST", QStringLiteral("081.234.56-7"));
        r.setValue(u"DTREF", QString::fromLatin1(ref));
        simpl.post(r);
    }
    QCOMPARE(simpl.all().first().text(u"DTREF"), QStringLiteral("200302"));
}

void TestTable::rangesOnLeadingKeyFields()
{
    Database db(m_root->dataFolder());
    Table t(db, u"KADDIA2.DB");
    QList<Record> batch;
    for (const char *nr : {"10", "11", "39", "40", "69"})
        batch << line(t, QStringLiteral("A"), QStringLiteral("12/2002"), QString::fromLatin1(nr), 1.5);
    batch << line(t, QStringLiteral("A"), QStringLiteral("01/2003"), QStringLiteral("13"))
          << line(t, QStringLiteral("B"), QStringLiteral("12/2002"), QStringLiteral("10"));
    t.appendBatch(batch);

    // Giving only CDINSCEST and DTREF selects the five NRLINHA entries of A in 12/2002 and leaves
    // out the 01/2003 line and the B line.
    QCOMPARE(t.range({QStringLiteral("A"), QStringLiteral("12/2002")}).size(), 5);
    const auto entries =
        t.range({QStringLiteral("A"), QStringLiteral("12/2002")}, QStringLiteral("00"), QStringLiteral("39"));
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.last().text(u"NRLINHA"), QStringLiteral("39"));
    // removeRange returns the number of rows deleted, and the two rows outside the prefix remain.
    QCOMPARE(t.removeRange({QStringLiteral("A"), QStringLiteral("12/2002")}), 5);
    QCOMPARE(t.count(), 2);

    // Only A's 01/2003 line remains, with VLCONTABIL null, so SUM yields NULL rather than 0.
    const QVariant total =
        db.scalar(QStringLiteral("select SUM(VLCONTABIL) as TOT from kaddia2 where cdinscest = :ins"),
                  {{QStringLiteral("ins"), QStringLiteral("A")}});
    QVERIFY(total.isNull()); // sums of empty lines stay empty
}

void TestTable::locateAndNamedIndexOrder()
{
    Database db(m_root->dataFolder());
    Table municip(db, u"MUNICIP.DB");
    // I_NMMUNICIP names an index, and all() with it must return the names in ascending order,
    // ignoring case.
    const auto byName = municip.all(QStringLiteral("I_NMMUNICIP"));
    QVERIFY(byName.size() > 2);
    for (int i = 1; i < byName.size(); ++i)
        QVERIFY(byName.at(i - 1)
                    .text(u"NMMUNICIP")
                    .compare(byName.at(i).text(u"NMMUNICIP"), Qt::CaseInsensitive) <= 0);

    const QString name = byName.at(1).text(u"NMMUNICIP");
    // A lowercase three-letter prefix of a stored name is located with both options set. With the
    // first option cleared the same prefix finds nothing. A percent sign matches no name, so it is
    // not treated as a wildcard.
    auto found = municip.locate({{QStringLiteral("NMMUNICIP"), name.left(3).toLower()}}, {true, true});
    QVERIFY(found);
    QVERIFY(found->text(u"NMMUNICIP").startsWith(name.left(3), Qt::CaseInsensitive));
    QVERIFY(!municip.locate({{QStringLiteral("NMMUNICIP"), name.left(3).toLower()}}, {false, true}));
    QVERIFY(!municip.locate({{QStringLiteral("NMMUNICIP"), QStringLiteral("%")}}, {true, true}));
}

void TestTable::duplicateKeyIsRefused()
{
    Database db(m_root->dataFolder());
    Table t(db, u"UFIR.DB");
    Record r = t.newRecord();
    r.setValue(u"AAMMREF", QStringLiteral("200401"));
    t.post(r);
    Record again = t.newRecord();
    again.setValue(u"AAMMREF", QStringLiteral("200401"));
    // A second record with the same AAMMREF must raise a StoreError of kind Constraint that names
    // the table file, and the count stays at one.
    try {
        t.post(again);
        QFAIL("duplicate accepted");
    } catch (const StoreError &e) {
        QCOMPARE(e.kind(), StoreError::Kind::Constraint);
        QCOMPARE(e.table(), QStringLiteral("UFIR.DB"));
    }
    QCOMPARE(t.count(), 1);
}

void TestTable::namedParametersNeverBecomeSql()
{
    Database db(m_root->dataFolder());
    // This quoted string would widen a WHERE clause if pasted into SQL. Bound as a parameter it
    // matches nothing, and posted as a key it is stored and found as plain text.
    const QString hostile = QStringLiteral("x' or '1'='1");
    QCOMPARE(db.select(QStringLiteral("select * from kadcontr where nrinscest = :ins"),
                       {{QStringLiteral("ins"), hostile}})
                 .size(),
             0);
    Table t(db, u"KADCONTR.DB");
    Record r = t.newRecord();
    r.setValue(u"NRINSCEST", hostile);
    t.post(r);
    QVERIFY(t.find({hostile}));
}

void TestTable::transactionRollsBackOnException()
{
    Database db(m_root->dataFolder());
    Table dia(db, u"KADDIA.DB");
    Table lines(db, u"KADDIA2.DB");
    try {
        // The exception destroys tx without a commit, so both posts must be undone, even though
        // they went to two table files.
        Transaction tx(db);
        Record r = dia.newRecord();
        r.setValue(u"CDINSCEST", QStringLiteral("A"));
        r.setValue(u"DTREF", QStringLiteral("01/2004"));
        dia.post(r);
        lines.appendBatch(
            {line(lines, QStringLiteral("A"), QStringLiteral("01/2004"), QStringLiteral("1100"))});
        throw std::runtime_error("boom");
    } catch (const std::runtime_error &) {
    }
    QCOMPARE(dia.count(), 0);
    QCOMPARE(lines.count(), 0);
}

void TestTable::transactionReachesTablesBeyondTheAttachedOnes()
{
    Database db(m_root->dataFolder());
    // Nine tables in use before the transaction starts: it must still reach two more.
    for (const char *name : {"CFOP.DB", "CODICMS.DB", "Codigos.DB", "DEDEMPRE.DB", "DEDVLRRC.DB",
                             "ESTADOS.DB", "LIGAS.DB", "LOCAIS.DB", "MOVIMENT.DB"})
        QVERIFY(db.recordCount(QString::fromLatin1(name)) > 0);
    Transaction tx(db);
    // The parameter is named with a colon here and without one below, and both forms are expected
    // to bind.
    db.exec(QStringLiteral("insert into ufir (AAMMREF, VLUFIR) values (:ref, 1.5)"),
            {{QStringLiteral(":ref"), QStringLiteral("200401")}});
    db.exec(QStringLiteral("insert into saidas (CDINSCEST, AAMMREF) values ('A', :ref)"),
            {{QStringLiteral("ref"), QStringLiteral("200401")}});
    tx.commit();
    QCOMPARE(db.scalar(QStringLiteral("select AAMMREF from ufir")).toString(), QStringLiteral("200401"));
    QCOMPARE(db.recordCount(u"SAIDAS.DB"), 1);
}

void TestTable::unusableTableFiles_data()
{
    QTest::addColumn<QByteArray>("content"); // "missing" removes the file
    QTest::addColumn<int>("kind");
    QTest::newRow("missing") << QByteArray("missing") << int(StoreError::Kind::Missing);
    QTest::newRow("empty") << QByteArray() << int(StoreError::Kind::Damaged);
    QTest::newRow("not sqlite") << QByteArray("Paradox table, honest") << int(StoreError::Kind::Damaged);
    QTest::newRow("truncated") << QByteArray("truncate") << int(StoreError::Kind::Damaged);
}

void TestTable::unusableTableFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(int, kind);
    const QString file = m_root->dataFolder() + QStringLiteral("/KADDIA.DB");
    // The row named missing deletes the file. truncate keeps the first 100 bytes, the size of an
    // SQLite header, and drops the rest. Any other content replaces the whole file, including an
    // empty one.
    if (content == "missing") {
        QFile::remove(file);
    } else if (content == "truncate") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const QByteArray head = f.read(100);
        f.resize(0);
        f.write(head); // a valid header with its pages gone
    } else {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    Database db(m_root->dataFolder());
    try {
        Table t(db, u"KADDIA.DB");
        t.all();
        QFAIL("an unusable table was used");
    } catch (const StoreError &e) {
        // The error kind must match the data row, and the message must name the table file.
        QCOMPARE(int(e.kind()), kind);
        QVERIFY2(e.text().contains(QStringLiteral("KADDIA.DB")), qPrintable(e.text()));
    }
    // Nothing else is touched and the other tables still work.
    QCOMPARE(db.recordCount(u"KADDIA2.DB"), 0);
    QVERIFY(db.recordCount(u"MUNICIP.DB") > 0);
    // The failed open must neither create a deleted file nor remove a damaged one.
    QCOMPARE(QFile::exists(file), content != "missing");
}

void TestTable::tableNamesIgnoreCase()
{
    // Renaming to lower case checks that finding the file by table name ignores letter case, both
    // on disk and in the name passed to Table.
    QVERIFY(QFile::rename(m_root->dataFolder() + QStringLiteral("/KADDIA.DB"),
                          m_root->dataFolder() + QStringLiteral("/kaddia.db")));
    Database db(m_root->dataFolder());
    QVERIFY(db.hasTable(u"KADDIA.DB"));
    QCOMPARE(Table(db, u"Kaddia.db").count(), 0);
}

QTEST_GUILESS_MAIN(TestTable)
#include "test_table.moc"
