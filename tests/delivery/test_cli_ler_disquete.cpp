/*
 * Runs the ler-disquete command of the command-line program against a delivery medium written into
 * a folder under the temporary root. The medium is reached first through drive letter B, mapped to
 * that folder in KadDia.ini's [Unidades] section, and then through --pasta. The test checks the
 * per-table row counts and verdict on stdout, exit status 1 once a table is missing, and status 2
 * for a drive without a disk and for giving neither or both of --unidade and --pasta.
 */
#include "app/cli_run.h"
#include "delivery/midia_fixture.h"
#include "shell/ini_file.h"
#include "support/temp_root.h"

#include <QDir>
#include <QTest>

using namespace diads;

class TestCliLerDisquete : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One line per table in the checking order, then the verdict; a drive is a
    // folder of the root or one mapped in [Unidades].
    void leituraEStatus()
    {
        test::TempDataFolder dados;
        // Four DIA lines, which is why KADDIA2.DB counts 4 below.
        test::gravarMes(dados.db(), QStringLiteral("081.234.56-7"), 4);
        const QString raiz = dados.root().path();
        const QString pendrive = QDir(raiz).filePath(QStringLiteral("pendrive"));
        test::gravarMidia(dados.db(), pendrive);
        IniFile ini;
        ini.writeString(QStringLiteral("Unidades"), QStringLiteral("B"), pendrive);
        // KadDia.ini is saved in the program folder, where the command looks up the B mapping.
        QVERIFY(ini.save(QDir(dados.root().programFolder()).filePath(QStringLiteral("KadDia.ini"))));

        // The two certificates and two items come from gravarMes, and UFIR.DB holds no row. The
        // verdict line follows the eight table lines.
        const QString esperado = QStringLiteral("CERTIFIC.DB 2\nDECCAFE.DB 1\nDIASIMPL.DB 1\nMOVCAFE.DB 2\n"
                                                "KADCONTR.DB 1\nKADDIA.DB 1\nKADDIA2.DB 4\nUFIR.DB 0\n"
                                                "Tabelas utilizáveis.\n");
        test::CliRun r = test::runCli({QStringLiteral("--raiz"), raiz, QStringLiteral("ler-disquete"),
                                       QStringLiteral("--unidade"), QStringLiteral("B")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, esperado);
        QCOMPARE(r.status, 0);
        // Reading the same folder directly, with --sem-chaves, prints exactly the same lines.
        r = test::runCli({QStringLiteral("--raiz"), raiz, QStringLiteral("ler-disquete"),
                          QStringLiteral("--pasta"), pendrive, QStringLiteral("--sem-chaves")});
        QCOMPARE(r.out, esperado);

        // With one of the eight tables gone, no per-table lines are printed, only the negative
        // verdict, and the status is 1.
        QFile::remove(QDir(pendrive).filePath(QStringLiteral("UFIR.DB")));
        r = test::runCli({QStringLiteral("--raiz"), raiz, QStringLiteral("ler-disquete"),
                          QStringLiteral("--pasta"), pendrive});
        QCOMPARE(r.out, QStringLiteral("Tabelas inutilizáveis.\n"));
        QCOMPARE(r.status, 1);

        // No disk in A:, bad usage.
        QCOMPARE(test::runCli({QStringLiteral("--raiz"), raiz, QStringLiteral("ler-disquete"),
                               QStringLiteral("--unidade"), QStringLiteral("A")})
                     .status,
                 2);
        // Neither --unidade nor --pasta is bad usage (status 2), and so is giving both.
        QCOMPARE(test::runCli({QStringLiteral("--raiz"), raiz, QStringLiteral("ler-disquete")}).status, 2);
        QCOMPARE(test::runCli({QStringLiteral("--raiz"), raiz, QStringLiteral("ler-disquete"),
                               QStringLiteral("--unidade"), QStringLiteral("A"), QStringLiteral("--pasta"),
                               pendrive})
                     .status,
                 2);
    }
};

QTEST_GUILESS_MAIN(TestCliLerDisquete)
#include "test_cli_ler_disquete.moc"
