/*
 * Tests the index rebuild through the messages it sends a FakePrompter and the calls it makes on a
 * Progress: a clean folder gives only the completion message, a held or missing table adds error
 * messages though the run still completes, indexes come back exactly as the catalogue lists them,
 * and progress runs 20 steps. init gives each test a fresh root with a created data folder, and
 * cleanup deletes it.
 */
#include "core/progress.h"
#include "store/tables.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QFile>
#include <QTest>

using namespace diads;
using namespace diads::store;

class TestIndexRebuild : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_root = std::make_unique<test::TempRoot>();
        m_root->createDataFolder();
    }
    void cleanup() { m_root.reset(); }

    void cleanRebuildSaysOnlyComplete();
    void lockedAndMissingTablesAreReported_data();
    void lockedAndMissingTablesAreReported();
    void indexesAreRecreatedExactly();
    void progressStopsAtTwenty();

private:
    std::unique_ptr<test::TempRoot> m_root;
};

namespace {

const QString kComplete = QStringLiteral("Information|Atenção|Reorganização Completa.");

// Writes start and finish calls into log as text and counts steps, so a test can compare the whole
// sequence.
class CountingProgress : public Progress
{
public:
    void start(const QString &label, int maximum) override
    {
        log << QStringLiteral("start %1 %2").arg(label).arg(maximum);
    }
    void step() override { ++steps; }
    void finish() override { log << QStringLiteral("finish"); }
    QStringList log;
    int steps = 0;
};

} // namespace

void TestIndexRebuild::cleanRebuildSaysOnlyComplete()
{
    test::FakePrompter prompter;
    NoProgress progress;
    IndexRebuild(m_root->dataFolder(), prompter, progress).run();
    QCOMPARE(prompter.messages, QStringList{kComplete});
}

void TestIndexRebuild::lockedAndMissingTablesAreReported_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QString>("shown");
    QTest::newRow("KADDIA locked") << "KADDIA.DB" << false << "KADDIA.DB";
    // The message names shown, which can differ from the file removed; a missing file gets the
    // same in-use message as a held one.
    QTest::newRow("estimmee missing") << "estimmee.DB" << true << "ESTIMEE.DB";
    QTest::newRow("saidas locked") << "SAIDAS.DB" << false << "SAIDAS.DB";
}

void TestIndexRebuild::lockedAndMissingTablesAreReported()
{
    QFETCH(QString, file);
    QFETCH(bool, remove);
    QFETCH(QString, shown);
    const QString path = m_root->dataFolder() + QLatin1Char('/') + file;
    // Held until the test ends, so the rebuild meets the lock.
    std::unique_ptr<ExclusiveTable> held;
    if (remove)
        QVERIFY(QFile::remove(path));
    else
        held = std::make_unique<ExclusiveTable>(path, tableDef(file).sqlName());

    test::FakePrompter prompter;
    NoProgress progress;
    IndexRebuild(m_root->dataFolder(), prompter, progress).run();
    QStringList expected{QStringLiteral("Error|Erro|Tabela %1 está em uso!").arg(shown)};
    if (shown != QLatin1String("SAIDAS.DB")) // saidas is not packed
        expected << QStringLiteral("Error|Erro|Tabela %1 está com problemas!").arg(shown);
    expected << kComplete;
    QCOMPARE(prompter.messages, expected);
    // A removed file is not created again by the rebuild.
    QCOMPARE(QFile::exists(path), !remove);
}

void TestIndexRebuild::indexesAreRecreatedExactly()
{
    // A stray index and a lost one: afterwards each table has exactly its own.
    {
        // Drops one of MUNICIP's own indexes and adds a stray one, committing before the rebuild
        // opens the file.
        ExclusiveTable t(m_root->dataFolder() + QStringLiteral("/MUNICIP.DB"), QStringLiteral("MUNICIP"));
        t.exec(QStringLiteral("DROP INDEX \"I_NMMUNICIP\""));
        t.exec(QStringLiteral("CREATE INDEX stray ON MUNICIP (CDUF)"));
        t.commit();
    }
    test::FakePrompter prompter;
    NoProgress progress;
    IndexRebuild(m_root->dataFolder(), prompter, progress).run();
    for (const TableDef &def : catalogue()) {
        if (!def.inDataFolder)
            continue;
        ExclusiveTable t(m_root->dataFolder() + QLatin1Char('/') + def.fileName, def.sqlName());
        QStringList expected;
        // A table with key fields gets an index named PrimaryKey; both lists are sorted so only
        // their members are compared.
        if (def.keyFields > 0)
            expected << QStringLiteral("PrimaryKey");
        for (const IndexDef &ix : def.secondary)
            expected << ix.name;
        QStringList actual = t.indexNames();
        actual.sort();
        expected.sort();
        QCOMPARE(actual, expected);
    }
    Database db(m_root->dataFolder());
    // MUNICIP still has rows, so rebuilding its indexes kept its data.
    QVERIFY(Table(db, u"MUNICIP.DB").count() > 0);
}

void TestIndexRebuild::progressStopsAtTwenty()
{
    test::FakePrompter prompter;
    CountingProgress progress;
    IndexRebuild(m_root->dataFolder(), prompter, progress).run();
    // One start labelled "Reindexando..." with maximum 20, twenty steps, then one finish.
    QCOMPARE(progress.steps, 20);
    QCOMPARE(progress.log,
             (QStringList{QStringLiteral("start Reindexando... 20"), QStringLiteral("finish")}));
}

QTEST_GUILESS_MAIN(TestIndexRebuild)
#include "test_index_rebuild.moc"
