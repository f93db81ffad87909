/*
 * Tests DataSource, the record holder behind a form. Opening a record gives Browse. A change or
 * insert gives Edit or Insert. Post or cancel returns to Browse. Post hands the record to a
 * PostHandler that may write a store::Table or throw UserError, and a refusal is reported through
 * FakePrompter with state, record and table left as they were. A callback recomputes calculated
 * fields after each change. A second constructor binds the source to a RecordProvider that holds
 * the record, receives each write and drives state through its recordChanged signal.
 */
#include "core/money.h"
#include "core/user_error.h"
#include "shell/forms/data_source.h"
#include "store/tables.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QSignalSpy>
#include <QTest>

using namespace diads;
using namespace diads::forms;
using diads::test::FakePrompter;

// The record behind a form: edit, post through a handler that writes the table,
// cancel, calculated fields.
class TestDbDataSource : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void postWritesThroughHandler();
    void refusedPostLeavesRecordStateAndTable_data();
    void refusedPostLeavesRecordStateAndTable();
    void cancelRestoresRecordAsAtEdit();
    void cancelledInsertGoesBackToShownRecord();
    void calculatedFieldsFollowEveryChange();
    void misuseIsRefused();
    void overProviderReadsAndWritesItsRecord();

private:
    // Created in init and released in cleanup, so each test works under its own root.
    std::unique_ptr<test::TempRoot> m_root;
};

namespace {

const QString kIe = QStringLiteral("081.234.56-7");
// The refusal text both gravarDia and Dono throw; tests compare the prompter's entries against it.
const QString kLimite = QStringLiteral("O valor digitado não pode exceder 999999999,99!");

// The form's post logic: refuses amounts above the limit, otherwise writes.
DataSource::PostHandler gravarDia(store::Table &table)
{
    // Captures the table by reference, so the table must outlive every source holding this
    // handler; in the tests both are locals, with source declared after table.
    return [&table](store::Record &r) {
        // A refusal after a change to the copy must leave no trace.
        r.setValue(u"DSOUTROS04", QStringLiteral("gravando"));
        // The comparison is strict; in the tests 1000000000.0 is refused and 999999999.99 posts.
        if (r.number(u"VLDEBPER") > kValorMaximo)
            throw UserError(QStringLiteral("DIA/DS/CAFÉ"), kLimite);
        // Cleared before writing, so a successful post leaves DSOUTROS04 null in the shown record.
        r.clear(u"DSOUTROS04");
        table.post(r);
    };
}

store::Record dia(store::Table &table, const QString &ref, const QVariant &vlDebPer)
{
    store::Record r = table.newRecord();
    r.setValue(u"CDINSCEST", kIe);
    r.setValue(u"DTREF", ref);
    r.setValue(u"STTIPO", 0);
    r.setValue(u"VLDEBPER", vlDebPer);
    return r;
}

// A logic class owning its record: campo VLDEBPER refuses negative amounts and
// sets the description DSOUTROS04 beside it.
class Dono : public store::RecordProvider
{
public:
    // A closed Dono returns an empty Record, which the source reports as Inactive with null
    // values.
    const store::Record &record() const override { return aberto ? registro : nenhum; }
    // A negative value throws before anything is stored; otherwise it stores the value, stamps
    // DSOUTROS04 and emits recordChanged once.
    void setFieldValue(QStringView field, const QVariant &value) override
    {
        ++chamadas;
        if (value.toDouble() < 0)
            throw UserError(QStringLiteral("DIA/DS/CAFÉ"), kLimite);
        registro.setValue(field, value);
        registro.setValue(u"DSOUTROS04", QStringLiteral("digitado"));
        Q_EMIT recordChanged();
    }
    void abrir(bool sim)
    {
        aberto = sim;
        Q_EMIT recordChanged();
    }

    store::Record registro{store::tableDef(u"KADDIA.DB")};
    store::Record nenhum;
    bool aberto = false;
    // Counts calls that reach setFieldValue, refused ones included.
    int chamadas = 0;
};

} // namespace

void TestDbDataSource::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
}

void TestDbDataSource::cleanup()
{
    m_root.reset();
}

void TestDbDataSource::postWritesThroughHandler()
{
    store::Database db(m_root->dataFolder());
    store::Table table(db, u"KADDIA.DB");
    store::Record stored = dia(table, QStringLiteral("03/2004"), 10.0);
    table.post(stored);

    FakePrompter prompter;
    DataSource source(table.def(), prompter);
    source.setPostHandler(gravarDia(table));
    source.open(*table.find({kIe, QStringLiteral("03/2004")}));
    QSignalSpy states(&source, &DataSource::stateChanged);

    // The lower-case name still finds VLDEBPER, so field lookup ignores case.
    source.setValue(u"vldebper", 25.5);
    QCOMPARE(source.state(), DataSource::State::Edit);
    QVERIFY(source.post());
    QCOMPARE(source.state(), DataSource::State::Browse);
    // One change entering Edit, one post returning to Browse.
    QCOMPARE(states.count(), 2);
    QCOMPARE(table.find({kIe, QStringLiteral("03/2004")})->number(u"VLDEBPER"), 25.5);
    QVERIFY(source.record().isNull(u"DSOUTROS04"));
    QVERIFY(prompter.messages.isEmpty());

    // Nothing to post in Browse.
    QVERIFY(source.post());
    QCOMPARE(states.count(), 2);
}

void TestDbDataSource::refusedPostLeavesRecordStateAndTable_data()
{
    QTest::addColumn<bool>("inserting");
    QTest::newRow("editing a stored record") << false;
    QTest::newRow("inserting a new record") << true;
}

void TestDbDataSource::refusedPostLeavesRecordStateAndTable()
{
    QFETCH(bool, inserting);

    store::Database db(m_root->dataFolder());
    store::Table table(db, u"KADDIA.DB");
    store::Record stored = dia(table, QStringLiteral("03/2004"), 10.0);
    table.post(stored);

    FakePrompter prompter;
    DataSource source(table.def(), prompter);
    source.setPostHandler(gravarDia(table));
    source.open(*table.find({kIe, QStringLiteral("03/2004")}));
    if (inserting)
        source.insert(dia(table, QStringLiteral("04/2004"), QVariant()));
    const DataSource::State editing = inserting ? DataSource::State::Insert : DataSource::State::Edit;

    // Above the limit: the handler stamps its marker, then throws.
    source.setValue(u"VLDEBPER", 1000000000.0);
    const store::Record typed = source.record();
    QSignalSpy changed(&source, &DataSource::recordChanged);
    QVERIFY(!source.post());

    QCOMPARE(prompter.messages, QStringList{QStringLiteral("Error|DIA/DS/CAFÉ|") + kLimite});
    QCOMPARE(source.state(), editing);
    // The record still equals what was typed, with no "gravando" marker, and no recordChanged was
    // emitted.
    QVERIFY(source.record() == typed);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(table.count(), 1);
    QCOMPARE(table.find({kIe, QStringLiteral("03/2004")})->number(u"VLDEBPER"), 10.0);

    // Corrected, the same record posts.
    source.setValue(u"VLDEBPER", 999999999.99);
    QVERIFY(source.post());
    QCOMPARE(source.state(), DataSource::State::Browse);
    // Editing rewrote the one stored record; inserting added 04/2004 as a second one.
    QCOMPARE(table.count(), inserting ? 2 : 1);
}

void TestDbDataSource::cancelRestoresRecordAsAtEdit()
{
    FakePrompter prompter;
    const store::TableDef &def = store::tableDef(u"KADDIA.DB");
    DataSource source(def, prompter);
    store::Record r(def);
    r.setValue(u"CDINSCEST", kIe);
    r.setValue(u"VLDEBPER", 10.0);
    source.open(r);

    // The first change enters Edit and remembers r; cancel restores it with one recordChanged.
    source.setValue(u"VLDEBPER", 20.0);
    source.setValue(u"DSOUTROS04", QStringLiteral("outros"));
    QSignalSpy changed(&source, &DataSource::recordChanged);
    source.cancel();
    QCOMPARE(source.state(), DataSource::State::Browse);
    QVERIFY(source.record() == r);
    QCOMPARE(changed.count(), 1);

    // A later edit remembers the record as it then was.
    source.edit();
    // Since edit() remembered VLDEBPER as 10.0, this cancel goes back to 10.0, not to 20.0.
    source.setValue(u"VLDEBPER", 30.0);
    source.cancel();
    QCOMPARE(source.value(u"VLDEBPER").toDouble(), 10.0);
}

void TestDbDataSource::cancelledInsertGoesBackToShownRecord()
{
    FakePrompter prompter;
    const store::TableDef &def = store::tableDef(u"KADDIA.DB");
    DataSource source(def, prompter);
    source.insert(store::Record(def));
    // With nothing shown before the insert, cancel returns to Inactive.
    source.cancel();
    QCOMPARE(source.state(), DataSource::State::Inactive);

    store::Record shown(def);
    shown.setValue(u"CDINSCEST", kIe);
    source.open(shown);
    store::Record fresh(def);
    fresh.setValue(u"CDINSCEST", QStringLiteral("999.999.99-9"));
    source.insert(fresh);
    QCOMPARE(source.value(u"CDINSCEST").toString(), QStringLiteral("999.999.99-9"));
    source.cancel();
    QCOMPARE(source.state(), DataSource::State::Browse);
    QCOMPARE(source.value(u"CDINSCEST").toString(), kIe);
}

void TestDbDataSource::calculatedFieldsFollowEveryChange()
{
    FakePrompter prompter;
    const store::TableDef &def = store::tableDef(u"KADDIA.DB");
    DataSource source(def, prompter);
    const store::FieldDef totIcms{QStringLiteral("VLTOTICMS"), store::FieldType::Number, 0, {},
                                  QStringLiteral("#,##0.00"),  QStringLiteral("0.00"),   {}};
    // The result map is keyed in lower case and still fills VLTOTICMS; on a fresh record the test
    // expects 0.0, so unset amounts add nothing.
    source.setCalculatedFields({totIcms}, [](const store::Record &r) {
        Money sum;
        for (int n = 40; n <= 47; ++n)
            sum += Money::fromVariant(r.value(QStringLiteral("VLVENC%1").arg(n)));
        return QVariantMap{{QStringLiteral("vltoticms"), sum.value()}};
    });
    // Nothing is open yet, so even a calculated field reads as null.
    QVERIFY(source.value(u"VLTOTICMS").isNull()); // inactive
    QVERIFY(source.isCalculated(u"vlTotIcms"));
    QCOMPARE(source.fieldDef(u"VLTOTICMS")->displayFormat, QStringLiteral("#,##0.00"));

    source.open(store::Record(def));
    QCOMPARE(source.value(u"VLTOTICMS").toDouble(), 0.0);

    QSignalSpy changed(&source, &DataSource::fieldChanged);
    source.setValue(u"VLVENC40", 60.0);
    source.setValue(u"VLVENC47", 30.0);
    QCOMPARE(source.value(u"VLTOTICMS").toDouble(), 90.0);
    // Each write emits fieldChanged for its own field, then for VLTOTICMS: 2 writes × 2 = 4.
    QCOMPARE(changed.count(), 4);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("VLVENC40"));
    QCOMPARE(changed.at(1).at(0).toString(), QStringLiteral("VLTOTICMS"));

    // A field that keeps its value changes nothing.
    source.setValue(u"VLVENC47", 30.0);
    source.setValue(u"DSOUTROS04", QString()); // empty text is null, as it was
    QCOMPARE(changed.count(), 4);

    source.cancel();
    // Cancel restores the opened record and the total falls back to 0.0.
    QCOMPARE(source.value(u"VLTOTICMS").toDouble(), 0.0);
}

void TestDbDataSource::misuseIsRefused()
{
    FakePrompter prompter;
    const store::TableDef &def = store::tableDef(u"KADDIA.DB");
    DataSource source(def, prompter);
    source.setCalculatedFields({store::FieldDef{QStringLiteral("VLTOTDEB"), store::FieldType::Number}},
                               [](const store::Record &) { return QVariantMap(); });
    // Order matters: writing before open throws logic_error; opening a record of another table
    // throws invalid_argument; writing a calculated field throws logic_error; an unknown name
    // throws out_of_range.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, source.setValue(u"VLDEBPER", 1.0));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             source.open(store::Record(store::tableDef(u"KADDIA2.DB"))));
    source.open(store::Record(def));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, source.setValue(u"VLTOTDEB", 1.0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, source.setValue(u"NAOEXISTE", 1.0));
    // None of the refused writes entered Edit.
    QCOMPARE(source.state(), DataSource::State::Browse);
}

void TestDbDataSource::overProviderReadsAndWritesItsRecord()
{
    FakePrompter prompter;
    Dono dono;
    DataSource source(store::tableDef(u"KADDIA.DB"), dono, prompter);
    QCOMPARE(source.state(), DataSource::State::Inactive);

    QSignalSpy whole(&source, &DataSource::recordChanged);
    QSignalSpy changed(&source, &DataSource::fieldChanged);
    dono.registro.setValue(u"VLDEBPER", 5.0);
    dono.abrir(true);
    // A provider-backed source shows an open record as Edit, not Browse.
    QCOMPARE(source.state(), DataSource::State::Edit);
    QCOMPARE(whole.count(), 1);
    QCOMPARE(source.value(u"VLDEBPER").toDouble(), 5.0);

    // A change goes to the owner, and the source names every field its rules changed.
    source.setValue(u"VLDEBPER", 7.0);
    QCOMPARE(dono.registro.number(u"VLDEBPER"), 7.0);
    // VLDEBPER and DSOUTROS04 both differ after the call, so two signals arrive, in an order the
    // test does not fix.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(QSet<QString>({changed.at(0).at(0).toString(), changed.at(1).at(0).toString()}),
             QSet<QString>({QStringLiteral("VLDEBPER"), QStringLiteral("DSOUTROS04")}));
    // The value the owner holds already does not reach it.
    source.setValue(u"VLDEBPER", 7.0);
    // The repeat write of 7.0 did not reach setFieldValue.
    QCOMPARE(dono.chamadas, 1);
    // The owner's refusal reaches the caller and changes nothing.
    QVERIFY_THROWS_EXCEPTION(UserError, source.setValue(u"VLDEBPER", -1.0));
    QCOMPARE(source.value(u"VLDEBPER").toDouble(), 7.0);
    QCOMPARE(changed.count(), 2);

    // Opening, posting and cancelling belong to the owner.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, source.post());
    QVERIFY_THROWS_EXCEPTION(std::logic_error, source.cancel());
    QVERIFY_THROWS_EXCEPTION(std::logic_error, source.open(store::Record(store::tableDef(u"KADDIA.DB"))));

    dono.abrir(false);
    QCOMPARE(source.state(), DataSource::State::Inactive);
    // Closing Dono gives Inactive, null values and a second recordChanged.
    QVERIFY(source.value(u"VLDEBPER").isNull());
    QCOMPARE(whole.count(), 2);
}

QTEST_MAIN(TestDbDataSource)
#include "test_db_data_source.moc"
