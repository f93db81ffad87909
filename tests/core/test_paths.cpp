/*
 * Tests Paths, which turns drive-letter paths such as C:\QUOR\... into host paths under a root
 * folder. Each drive letter becomes an upper-case folder under the root unless it is mapped
 * elsewhere, and components are matched case-insensitively to folders that already exist. A
 * mapping given for C: is ignored. Paths with no drive, empty paths and paths that climb out with
 * ".." throw UserError.
 */
#include "core/paths.h"
#include "core/user_error.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace diads;

class TestPaths : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void translatesDrivesAndCase();
    void mappedDrive();
    void describeDrive();
    void refusesEscapes_data();
    void refusesEscapes();
};

void TestPaths::translatesDrivesAndCase()
{
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("C/Quor/Dia-Ds/Tabelas")));
    Paths p(root.path());
    const QString expected = root.path() + QStringLiteral("/C/Quor/Dia-Ds/Tabelas");
    // The system writes the same folder in three cases; all land on the existing one.
    QCOMPARE(p.translate(QStringLiteral("C:\\QUOR\\DIA-DS\\TABELAS")), expected);
    QCOMPARE(p.translate(QStringLiteral("c:\\quor\\dia-ds\\tabelas\\")), expected);
    // dataFolder resolves to the same existing folder as the translated path.
    QCOMPARE(p.dataFolder(), expected);
    // A component that does not exist yet is kept as written.
    QCOMPARE(p.translate(QStringLiteral("C:\\QUOR\\DIA-DS\\TEMP")),
             root.path() + QStringLiteral("/C/Quor/Dia-Ds/TEMP"));
    // A lower-case drive letter still gives the upper-case folder A, even though that folder does
    // not exist.
    QCOMPARE(p.translate(QStringLiteral("a:\\")), root.path() + QStringLiteral("/A"));
}

void TestPaths::mappedDrive()
{
    QTemporaryDir root;
    // Mapping keys ignore case: the entry for 'a' serves "A:", and the file name keeps its case.
    Paths p(root.path(), {{QLatin1Char('a'), QStringLiteral("/media/floppy")},
                          {QLatin1Char('C'), QStringLiteral("/elsewhere")}});
    QCOMPARE(p.translate(QStringLiteral("A:\\KADDIA.DB")), QStringLiteral("/media/floppy/KADDIA.DB"));
    // C: cannot be moved: the configuration file lives there.
    QCOMPARE(p.translate(QStringLiteral("C:\\X")), root.path() + QStringLiteral("/C/X"));
}

void TestPaths::describeDrive()
{
    QTemporaryDir root;
    Paths p(root.path(), {{QLatin1Char('a'), QStringLiteral("/media/pen")}});
    QCOMPARE(p.describeDrive(QLatin1Char('a')), QStringLiteral("A: (pasta /media/pen)"));
    // Not mapped: where it is looked for, and how to choose another folder.
    QCOMPARE(p.describeDrive(QLatin1Char('B')),
             QStringLiteral("B: (pasta %1/B; para usar outra pasta, escolha-a para a unidade B: em Internet, "
                            "Configurações)")
                 .arg(root.path()));
    // Unmapping accepts either case and falls back to the folder under the root, for both
    // driveFolder and translate.
    p.unmapDrive(QLatin1Char('A'));
    QVERIFY(!p.isMapped(QLatin1Char('A')));
    QCOMPARE(p.driveFolder(QLatin1Char('a')), root.path() + QStringLiteral("/A"));
    QCOMPARE(p.translate(QStringLiteral("A:\\")), root.path() + QStringLiteral("/A"));
}

void TestPaths::refusesEscapes_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("parent") << QStringLiteral("C:\\QUOR\\..\\..\\etc");
    QTest::newRow("no drive") << QStringLiteral("\\QUOR");
    QTest::newRow("empty") << QString();
}

void TestPaths::refusesEscapes()
{
    QFETCH(QString, path);
    // These refusals do not need the root folder to exist.
    Paths p(QStringLiteral("/tmp/root"));
    QVERIFY_THROWS_EXCEPTION(UserError, p.translate(path));
}

QTEST_GUILESS_MAIN(TestPaths)
#include "test_paths.moc"
