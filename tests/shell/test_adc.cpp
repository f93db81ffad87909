/*
 * Checks the connection timestamp kept in a folder's Adc.db table and the Adicional value read
 * from an adc.ini file. gravarDataHoraConexao writes the timestamp, replacing any table already
 * there, while temDataHoraConexao and lerDataHoraConexao report and read it back; a missing,
 * empty, null or damaged table reads as absent with an invalid QDateTime, and writing into a
 * missing folder fails. init gives every test a fresh temporary directory as the paths root, with
 * C/QUOR/DIA-DS made under it, and cleanup deletes it afterwards.
 */
#include "core/paths.h"
#include "shell/adc.h"
#include "store/catalogue.h"
#include "store/database.h"
#include "store/table.h"
#include "store/table_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace diads;

class TestAdc : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void writeThenRead();
    void writeReplacesTheTable();
    void unusableTable_data();
    void unusableTable();
    void writeIntoMissingFolderFails();
    void adicional_data();
    void adicional();

private:
    QString folder(const QString &name) const;
    std::unique_ptr<QTemporaryDir> m_tmp;
};

void TestAdc::init()
{
    // A new QTemporaryDir for each test, so folders such as extraido start empty in every data
    // row.
    m_tmp = std::make_unique<QTemporaryDir>();
    setPaths(Paths(m_tmp->path()));
    QVERIFY(QDir().mkpath(m_tmp->filePath(QStringLiteral("C/QUOR/DIA-DS"))));
}

void TestAdc::cleanup()
{
    // Resetting destroys the QTemporaryDir, which removes its directory and everything written
    // under it.
    m_tmp.reset();
}

QString TestAdc::folder(const QString &name) const
{
    const QString path = m_tmp->filePath(name);
    // mkpath also succeeds when the folder exists, as C does after init.
    QDir().mkpath(path);
    return path;
}

void TestAdc::writeThenRead()
{
    const QString pasta = folder(QStringLiteral("C"));
    // The seconds, 58, are set so the round trip is shown to keep them.
    const QDateTime quando(QDate(2005, 11, 30), QTime(23, 59, 58));

    QVERIFY(gravarDataHoraConexao(pasta, quando));
    QVERIFY(temDataHoraConexao(pasta));
    QCOMPARE(lerDataHoraConexao(pasta), quando);
}

// An Adc.db already in the folder, whatever its case and contents, is replaced
// by a table holding only the new record.
void TestAdc::writeReplacesTheTable()
{
    const QString pasta = folder(QStringLiteral("QUOR.TMP"));
    // The file is named ADC.DB while the table is opened as Adc.db; afterwards only ADC.DB
    // remains, with no second file beside it.
    store::createTableFile(pasta, store::tableDef(QStringLiteral("Adc.db")), QStringLiteral("ADC.DB"));
    {
        store::Database db(pasta);
        store::Table t(db, QStringLiteral("Adc.db"));
        for (int dia : {1, 2}) {
            store::Record r = t.newRecord();
            r.setValue(QStringLiteral("DtHrConexao"), QDateTime(QDate(2004, 1, dia), QTime(8, 0)));
            t.post(r);
        }
    }
    const QDateTime quando(QDate(2005, 6, 15), QTime(14, 30, 5));

    QVERIFY(gravarDataHoraConexao(pasta, quando));

    QCOMPARE(QDir(pasta).entryList(QDir::Files), QStringList{QStringLiteral("ADC.DB")});
    store::Database db(pasta);
    const QList<store::Record> registros = store::Table(db, QStringLiteral("Adc.db")).all();
    QCOMPARE(registros.size(), 1);
    QCOMPARE(registros.first().value(QStringLiteral("DtHrConexao")).toDateTime(), quando);
    QVERIFY(temDataHoraConexao(pasta));
    QCOMPARE(lerDataHoraConexao(pasta), quando);
}

void TestAdc::unusableTable_data()
{
    QTest::addColumn<QString>("state");

    QTest::newRow("no table") << "missing";
    QTest::newRow("empty table") << "empty";
    QTest::newRow("null timestamp") << "null";
    QTest::newRow("not a table file") << "damaged";
}

void TestAdc::unusableTable()
{
    QFETCH(QString, state);
    const QString pasta = folder(QStringLiteral("extraido"));
    if (state == QLatin1String("damaged")) {
        QFile f(QDir(pasta).filePath(QStringLiteral("Adc.db")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 'x' bytes under the table's name, so a file exists but is not a readable table.
        f.write(QByteArray(4096, 'x'));
    } else if (state != QLatin1String("missing")) {
        store::createTableFile(pasta, store::tableDef(QStringLiteral("Adc.db")));
        if (state == QLatin1String("null")) {
            store::Database db(pasta);
            store::Table t(db, QStringLiteral("Adc.db"));
            store::Record r = t.newRecord();
            // A record posted with no value set leaves DtHrConexao null.
            t.post(r);
        }
    }

    QVERIFY(!temDataHoraConexao(pasta));
    QVERIFY(!lerDataHoraConexao(pasta).isValid());
}

void TestAdc::writeIntoMissingFolderFails()
{
    QVERIFY(!gravarDataHoraConexao(m_tmp->filePath(QStringLiteral("A")),
                                   QDateTime(QDate(2005, 1, 1), QTime(0, 0))));
    // A failed write must not create the folder either.
    QVERIFY(!QFileInfo::exists(m_tmp->filePath(QStringLiteral("A"))));
}

void TestAdc::adicional_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");

    // The value comes back as the raw text after '=', not as a parsed date.
    QTest::newRow("value") << "adc.ini" << QByteArray("[Parametros]\nAdicional=2005-06-15 14:30\n")
                           << "2005-06-15 14:30";
    // File, section and key all in capitals are still found.
    QTest::newRow("name in capitals") << "ADC.INI" << QByteArray("[PARAMETROS]\nADICIONAL=x\n") << "x";
    QTest::newRow("no key") << "adc.ini" << QByteArray("[Parametros]\nOutra=1\n") << "";
    // An empty file name skips the write, so the folder holds no ini file at all.
    QTest::newRow("no file") << "" << QByteArray() << "";
}

void TestAdc::adicional()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    const QString pasta = folder(QStringLiteral("extraido"));
    if (!file.isEmpty()) {
        QFile f(QDir(pasta).filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QCOMPARE(lerAdicional(pasta), expected);
}

QTEST_GUILESS_MAIN(TestAdc)
#include "test_adc.moc"
