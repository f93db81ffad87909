/*
 * Checks that Record and FieldRef refuse field names their table lacks by throwing
 * std::out_of_range where the name is used, and accept known names in any letter case. Each row of
 * unknownNameThrows_data picks one Record operation by number, so one test body covers reading,
 * writing, clearing and index lookup. FieldRef ties a table file name and a field name to the
 * catalogue's TableDef and a position. A Record built on a different table refuses that reference
 * with std::logic_error.
 */
#include "store/catalogue.h"
#include "store/record.h"

#include <QTest>

#include <stdexcept>

using namespace diads::store;

// A field name the table lacks fails where it is used, reading as well as
// writing; references are checked when they are made and against the record's table.
class TestRecord : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unknownNameThrows_data();
    void unknownNameThrows();
    void knownNameAnyCase();
    void fieldReferences();
};

// The number in each row selects a case of the switch in unknownNameThrows, and the default branch
// handles 6.
void TestRecord::unknownNameThrows_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("value") << 0;
    QTest::newRow("text") << 1;
    QTest::newRow("number") << 2;
    QTest::newRow("isNull") << 3;
    QTest::newRow("setValue") << 4;
    QTest::newRow("clear") << 5;
    QTest::newRow("indexOf") << 6;
}

void TestRecord::unknownNameThrows()
{
    QFETCH(int, operation);
    Record r(tableDef(u"UFIR.DB"));
    // Every branch returns void so the lambda has one deduced return type. The results of value,
    // text, number, isNull and indexOf are cast away, while setValue and clear are returned
    // directly, which means they return void.
    const auto use = [&] {
        const QStringView nome = u"VLUFIRR";
        switch (operation) {
        case 0:
            return void(r.value(nome));
        case 1:
            return void(r.text(nome));
        case 2:
            return void(r.number(nome));
        case 3:
            return void(r.isNull(nome));
        case 4:
            return r.setValue(nome, 1.0);
        case 5:
            return r.clear(nome);
        default:
            return void(r.indexOf(nome));
        }
    };
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, use());
    // A default-constructed Record has no table, and it is expected to throw the same way for any
    // name.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, Record().value(u"VLUFIR"));
}

void TestRecord::knownNameAnyCase()
{
    Record r(tableDef(u"UFIR.DB"));
    r.setValue(u"vlufir", 1.5);
    QCOMPARE(r.number(u"VLUFIR"), 1.5);
    QVERIFY(r.isNull(u"AAMMREF"));
    QCOMPARE(r.indexOf(u"VlUfir"), tableDef(u"UFIR.DB").fieldIndex(u"VLUFIR"));
}

void TestRecord::fieldReferences()
{
    const FieldRef vlufir(u"UFIR.DB", u"vlufir");
    QCOMPARE(vlufir.name(), QStringLiteral("VLUFIR"));
    QCOMPARE(&vlufir.table(), &tableDef(u"UFIR.DB"));
    QCOMPARE(vlufir.index(), tableDef(u"UFIR.DB").fieldIndex(u"VLUFIR"));
    // A reference to a field the table lacks, or to a table the catalogue lacks, throws
    // out_of_range from resolve(). index() on the same bad field throws likewise.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, FieldRef(u"UFIR.DB", u"VLUFIRR").resolve());
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, FieldRef(u"UFIR.XX", u"VLUFIR").resolve());
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, void(FieldRef(u"UFIR.DB", u"VLUFIRR").index()));

    Record r(tableDef(u"UFIR.DB"));
    r.setValue(vlufir, 2.25);
    QCOMPARE(r.value(vlufir).toDouble(), 2.25);
    QCOMPARE(r.number(u"VLUFIR"), 2.25);
    QVERIFY(!r.isNull(vlufir));

    // A reference of another table is refused rather than read at its position.
    Record outra(tableDef(u"SAIDAS.DB"));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, outra.value(vlufir));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, outra.setValue(vlufir, 1.0));
}

QTEST_GUILESS_MAIN(TestRecord)
#include "test_record.moc"
