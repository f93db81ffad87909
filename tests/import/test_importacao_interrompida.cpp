#include "carga_teste.h"

#include "store/database.h"
#include "store/transaction.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace diads;
using namespace diads::test;

// dia-ds-cli killed (SIGKILL) in the middle of a large import: the next opening
// rolls the tables back to what they held before the file, whole and consistent.
// A disk error at its commit (DIADS_FALHA) is reported as what it is.
class TestImportacaoInterrompida : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killDuranteImportacao();
    void falhaDeDisco_data();
    void falhaDeDisco();
};

namespace {

constexpr int kDeclaracoes = 4000;

QByteArray ie(int i)
{
    return QByteArray::number(100000000 + i);
}

QStringList consultar(store::Database &db, const QString &sql)
{
    QStringList linhas;
    for (const store::Row &row : db.select(sql))
        linhas << row.value(0).toString();
    return linhas;
}

} // namespace

void TestImportacaoInterrompida::killDuranteImportacao()
{
    TempRoot root;
    root.createDataFolder();
    QList<QByteArray> linhas{kCabecalho};
    {
        store::Database db(root.dataFolder());
        store::Transaction t(db);
        for (int i = 0; i < kDeclaracoes; ++i) {
            const QByteArray d = ie(i);
            gravarContribuinte(db, contribuinte(QString::fromLatin1(d.left(3) + "." + d.mid(3, 3) + "." +
                                                                    d.mid(6, 2) + "-" + d.right(1))));
            linhas << r2(d, "01", "2004") << r3() << r4() << r5("5100") << r5("6100");
        }
        t.commit();
        // One declaration from before, which must survive the interrupted file.
        gravarDia(db, QStringLiteral("100.000.00-0"), QStringLiteral("12/2003"));
    }
    linhas << rD();
    QTemporaryDir dir;
    const QString arquivoCarga = gravarCarga(dir, arquivo(linhas));

    QProcess cli;
    cli.start(QStringLiteral(DIADS_CLI),
              {QStringLiteral("--raiz"), root.path(), QStringLiteral("importar"), arquivoCarga});
    QVERIFY(cli.waitForStarted());
    // Wait until the import writes (its journals exist), then a little more.
    const QDir pasta(root.dataFolder());
    QElapsedTimer relogio;
    relogio.start();
    while (pasta.entryList({QStringLiteral("*-journal")}, QDir::Files).isEmpty() &&
           relogio.elapsed() < 60000 && cli.state() == QProcess::Running)
        QTest::qWait(5);
    QTest::qWait(300);
    if (cli.state() != QProcess::Running)
        QSKIP("the import ended before it could be interrupted");
    cli.kill();
    QVERIFY(cli.waitForFinished());

    store::Database db(root.dataFolder());
    for (const char *tabela : {"KADDIA", "KADDIA2", "DIASIMPL"}) {
        const QString nome = QString::fromLatin1(tabela);
        db.use(QString(nome + QStringLiteral(".DB")));
        QCOMPARE(consultar(db, QStringLiteral("pragma %1.integrity_check").arg(nome)),
                 QStringList{QStringLiteral("ok")});
    }
    // Nothing of the file, the declaration from before whole.
    QCOMPARE(consultar(db, QStringLiteral("select DTREF from kaddia")),
             QStringList{QStringLiteral("12/2003")});
    QCOMPARE(consultar(db, QStringLiteral("select count(*) from kaddia2 where DTREF <> '12/2003'")),
             QStringList{QStringLiteral("0")});

    // The same file imported again, to the end.
    QProcess denovo;
    denovo.start(QStringLiteral(DIADS_CLI),
                 {QStringLiteral("--raiz"), root.path(), QStringLiteral("importar"), arquivoCarga});
    QVERIFY(denovo.waitForFinished(300000));
    QCOMPARE(denovo.exitCode(), 0);
    QCOMPARE(consultar(db, QStringLiteral("select count(*) from kaddia")),
             QStringList{QString::number(kDeclaracoes + 1)});
}

// Before the commit point the file is refused whole: exit 2, the error names the
// table that failed and the log's last line says that nothing was stored. After
// it (the super-journal deleted) the declarations are stored: the exit status is
// the import's own and the unconfirmed sync is told as such.
void TestImportacaoInterrompida::falhaDeDisco_data()
{
    QTest::addColumn<QString>("falha");
    QTest::addColumn<int>("saida");
    QTest::addColumn<QString>("erro");
    QTest::addColumn<QString>("ultimaLinha");
    QTest::addColumn<int>("declaracoes");
    QTest::newRow("sync of a table") << QStringLiteral("sincroniza KADDIA2.DB") << 2
                                     << QStringLiteral("Erro: Erro na tabela KADDIA2.DB: disk I/O error")
                                     << QStringLiteral("Falha na Importação! Nenhum documento do arquivo foi "
                                                       "gravado: Erro na tabela KADDIA2.DB: disk "
                                                       "I/O error")
                                     << 0;
    QTest::newRow("folder sync after the super-journal is deleted")
        << QStringLiteral("super-journal-apagado") << 0
        << QStringLiteral(
               "Atenção: Os dados foram gravados, mas o sistema não confirmou a gravação no disco: ")
        << QStringLiteral("Quantidade de DS Indústria: 00000") << 3;
}

void TestImportacaoInterrompida::falhaDeDisco()
{
    QFETCH(QString, falha);
    QFETCH(int, saida);
    QFETCH(QString, erro);
    QFETCH(QString, ultimaLinha);
    QFETCH(int, declaracoes);
    TempRoot root;
    root.createDataFolder();
    QList<QByteArray> linhas{kCabecalho};
    {
        store::Database db(root.dataFolder());
        for (int i = 0; i < 3; ++i) {
            const QByteArray d = ie(i);
            gravarContribuinte(db, contribuinte(QString::fromLatin1(d.left(3) + "." + d.mid(3, 3) + "." +
                                                                    d.mid(6, 2) + "-" + d.right(1))));
            linhas << r2(d, "01", "2004") << r3() << r4() << r5("5100");
        }
    }
    linhas << rD();
    QTemporaryDir dir;
    const QString arquivoCarga = gravarCarga(dir, arquivo(linhas));
    const QString arquivoLog = dir.filePath(QStringLiteral("carga.log"));

    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DIADS_FALHA"), falha);
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(DIADS_CLI), {QStringLiteral("--raiz"), root.path(), QStringLiteral("importar"),
                                          arquivoCarga, QStringLiteral("--log"), arquivoLog});
    QVERIFY(cli.waitForFinished(60000));
    const QString mensagens = QString::fromUtf8(cli.readAllStandardError());
    QVERIFY2(mensagens.contains(erro), qPrintable(mensagens));
    QCOMPARE(cli.exitCode(), saida);
    QFile log(arquivoLog);
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList registradas =
        QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!registradas.isEmpty());
    QCOMPARE(registradas.last(), ultimaLinha);

    store::Database db(root.dataFolder());
    QCOMPARE(consultar(db, QStringLiteral("select count(*) from kaddia")),
             QStringList{QString::number(declaracoes)});
}

QTEST_GUILESS_MAIN(TestImportacaoInterrompida)
#include "test_importacao_interrompida.moc"
