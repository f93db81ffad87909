/*
 * Runs the command-line `importar` verb against a temporary root whose data folder has filer
 * 081.234.56-7 registered. Each row writes a load file built with carga_teste.h, and runCli
 * captures the exit status, stdout and stderr, which are then checked along with the --log file.
 * Status 0 means a clean import and 1 means a problem was logged or a notice given. Status 2
 * covers a file that cannot be opened and wrong arguments.
 */
#include "carga_teste.h"

#include "../app/cli_run.h"
#include "support/temp_root.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace diads;
using namespace diads::test;

class TestCliImportar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void importar_data();
    void importar();
    void arquivoInexistente();
    void usoIncorreto_data();
    void usoIncorreto();
};

void TestCliImportar::importar_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("saida");
    QTest::addColumn<QString>("erros");

    // Every row expects this same summary, although the files differ, because its counts match
    // those written in rD (00012 records), not the lines present.
    const QString resumo = sumario().join(QLatin1Char('\n')) + QLatin1Char('\n');
    QTest::newRow("only the summary: success")
        << arquivo({kCabecalho, r2("081234567", "01", "2004"), r3(), r4(), r5("5100"), rD()}) << 0 << resumo
        << QString();
    // IE 999999999 is not the registered filer, so its problem line, formatted as 999.999.99-9,
    // comes before the summary and the status becomes 1.
    QTest::newRow("a problem in the log")
        << arquivo({kCabecalho, r2("999999999", "01", "2004"), rD()}) << 1
        << QStringLiteral("O contribuinte 999.999.99-9 ainda não esta cadastrado no sistema\n") + resumo
        << QString();
    // A reference of 01/2006 is after 12/2005, so the summary still goes to stdout, the notice
    // goes only to stderr, and the status is 1.
    QTest::newRow("after 12/2005: the notice on stderr")
        << arquivo({kCabecalho, r2("081234567", "01", "2006"), rD()}) << 1 << resumo
        << QStringLiteral(
               "Atenção: Os documentos com referência posterior a 12/2005 não foram importados. Utilize o "
               "programa da PAVEX para realizar a importação destes documentos.\n");
}

void TestCliImportar::importar()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(int, status);
    QFETCH(QString, saida);
    QFETCH(QString, erros);

    TempRoot root;
    criarPastaComContribuinte(root);
    QTemporaryDir dir;
    const QString arquivoCarga = gravarCarga(dir, conteudo);
    const QString arquivoLog = dir.filePath(QStringLiteral("log.txt"));

    const CliRun r = runCli({QStringLiteral("--raiz"), root.path(), QStringLiteral("importar"), arquivoCarga,
                             QStringLiteral("--log"), arquivoLog});
    QCOMPARE(r.out, saida);
    QCOMPARE(r.err, erros);
    QCOMPARE(r.status, status);
    QFile log(arquivoLog);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log file receives exactly what went to stdout, so the 2006 row's stderr notice is not in
    // it.
    QCOMPARE(QString::fromUtf8(log.readAll()), saida);
}

void TestCliImportar::arquivoInexistente()
{
    TempRoot root;
    root.createDataFolder();
    const CliRun r = runCli({QStringLiteral("--raiz"), root.path(), QStringLiteral("importar"),
                             root.path() + QStringLiteral("/nao-existe.txt")});
    // An unopenable file gives status 2 and an error on stderr, and no summary is printed.
    QCOMPARE(r.status, 2);
    QCOMPARE(r.err, QStringLiteral("Erro: Problemas para abrir este arquivo.\n"));
    QCOMPARE(r.out, QString());
}

void TestCliImportar::usoIncorreto_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::newRow("no file") << QStringList{QStringLiteral("importar")};
    QTest::newRow("two files") << QStringList{QStringLiteral("importar"), QStringLiteral("a"),
                                              QStringLiteral("b")};
    QTest::newRow("unknown option") << QStringList{QStringLiteral("importar"), QStringLiteral("a"),
                                                   QStringLiteral("--sem-log")};
    QTest::newRow("log without its file")
        << QStringList{QStringLiteral("importar"), QStringLiteral("a"), QStringLiteral("--log")};
}

void TestCliImportar::usoIncorreto()
{
    QFETCH(QStringList, argumentos);
    TempRoot root;
    root.createDataFolder();
    const CliRun r = runCli(QStringList{QStringLiteral("--raiz"), root.path()} + argumentos);
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    {
        store::Database db(root.dataFolder());
        // No rows in KADDIA.DB shows that nothing was imported before the arguments were refused.
        QCOMPARE(db.recordCount(u"KADDIA.DB"), 0);
    }
}

QTEST_GUILESS_MAIN(TestCliImportar)
#include "test_cli_importar.moc"
