#include "app/cli_run.h"
#include "backup/copia_fixture.h"
#include "core/paths.h"
#include "support/interrupcao.h"
#include "support/temp_root.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace diads;

namespace {

QString programa()
{
    return QStringLiteral(DIADS_BIN_DIR "/dia-ds-cli");
}

// Runs dia-ds-cli until it stops at `ponto`, then kills it (kill -9).
bool interromper(const QString &raiz, const QString &ponto, const QStringList &args)
{
    return test::interromper(programa(), ponto, QStringList{QStringLiteral("--raiz"), raiz} + args);
}

// A restore from drive D: in `modo`.
QStringList restaura(const QString &modo)
{
    return {QStringLiteral("restaura"), QStringLiteral("--unidade"), QStringLiteral("D"),
            QStringLiteral("--modo"), modo};
}

} // namespace

class TestCopiaInterrompida : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A restore or a backup killed at any point: the data folder (or the backup
    // place) holds the old state or the new one, never a mixture, and passes the
    // integrity check once the next start has finished or undone the swap.
    void morte_data()
    {
        QTest::addColumn<QString>("ponto");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("restauracao");
        const QStringList limpar = restaura(QStringLiteral("limpar")) << QStringLiteral("--sim");
        const QStringList sobrepor = restaura(QStringLiteral("sobrepor"));
        const QStringList copia{QStringLiteral("copia"), QStringLiteral("--unidade"), QStringLiteral("D")};
        for (const char *ponto : {"troca-copia", "troca-renomeia", "troca-concluida"}) {
            QTest::addRow("limpar-%s", ponto) << QString::fromLatin1(ponto) << limpar << true;
            QTest::addRow("copia-%s", ponto) << QString::fromLatin1(ponto) << copia << false;
        }
        QTest::newRow("mescla") << QStringLiteral("mescla") << sobrepor << true;
    }

    void morte()
    {
        QFETCH(QString, ponto);
        QFETCH(QStringList, args);
        QFETCH(bool, restauracao);
        QList<int> antigo;
        QList<int> novo;
        QString pasta;
        QString raiz;
        test::TempDataFolder dados;
        raiz = dados.root().path();
        const QString local = QDir(raiz).filePath(QStringLiteral("D"));
        QDir().mkpath(local);
        test::gravarMes(dados.db(), test::kIeA, 6);
        test::gravarVrte(dados.db(), QStringLiteral("200503"), 1.5);
        QCOMPARE(test::runCli({QStringLiteral("--raiz"), raiz, QStringLiteral("copia"),
                               QStringLiteral("--unidade"), QStringLiteral("D")})
                     .status,
                 0);
        // After the backup: one more taxpayer and its documents, another value.
        test::gravarMes(dados.db(), test::kIeB, 3);
        dados.db().exec(QStringLiteral("update kaddia2 set VLCONTABIL = 5 where CDINSCEST = :ie"),
                        {{"ie", test::kIeA}});
        pasta = restauracao ? paths().dataFolder() : local;
        if (restauracao) {
            antigo = test::contagens(pasta);
            novo = test::contagens(local); // "Limpar": the data folder becomes the backup
        } else {
            antigo = test::contagens(local);
            novo = test::contagens(paths().dataFolder());
        }

        QVERIFY(interromper(raiz, ponto, args));
        // The next start finishes or undoes what was cut short.
        QCOMPARE(test::runCli({QStringLiteral("--raiz"), raiz, QStringLiteral("tabelas")}).status, 0);
        store::FileSwap::recover(local);
        QVERIFY(test::integras(pasta));
        const QList<int> agora = test::contagens(pasta);
        if (ponto == QLatin1String("mescla")) {
            QCOMPARE(agora, antigo); // the transaction was never committed
        } else {
            QVERIFY2(agora == antigo || agora == novo, qPrintable(QStringLiteral("contagens misturadas")));
            if (ponto == QLatin1String("troca-concluida"))
                QCOMPARE(agora, novo);
            if (ponto == QLatin1String("troca-copia"))
                QCOMPARE(agora, antigo);
        }
        QVERIFY(QDir(pasta)
                    .entryList(
                        {QStringLiteral("*.novo"), QStringLiteral("*.antigo"), store::FileSwap::recordName()})
                    .isEmpty());
    }

    // A backup onto a medium killed while it swapped the files: the program's
    // own note lets the next use of the medium finish or undo the swap there.
    void trocaNaMidia()
    {
        test::TempDataFolder dados;
        const QString raiz = dados.root().path();
        const QString local = QDir(raiz).filePath(QStringLiteral("D"));
        QDir().mkpath(local);
        test::gravarMes(dados.db(), test::kIeA, 6);
        const QStringList copia{QStringLiteral("copia"), QStringLiteral("--unidade"), QStringLiteral("D")};
        QCOMPARE(test::runCli(QStringList{QStringLiteral("--raiz"), raiz} + copia).status, 0);
        const QList<int> antigo = test::contagens(local);
        test::gravarMes(dados.db(), test::kIeB, 3);
        QVERIFY(interromper(raiz, QStringLiteral("troca-renomeia"), copia));
        QVERIFY(QFileInfo::exists(QDir(local).filePath(store::FileSwap::recordName())));

        const test::CliRun r = test::runCli({QStringLiteral("--raiz"), raiz, QStringLiteral("restaura"),
                                             QStringLiteral("--unidade"), QStringLiteral("D"),
                                             QStringLiteral("--modo"), QStringLiteral("sobrepor")});
        QCOMPARE(r.status, 0);
        QVERIFY(test::integras(local));
        QCOMPARE(test::contagens(local), antigo);
        QVERIFY(QDir(local)
                    .entryList(
                        {QStringLiteral("*.novo"), QStringLiteral("*.antigo"), store::FileSwap::recordName()})
                    .isEmpty());
    }

    // The sync after the moment a backup or a restore counts as done fails
    // (DIADS_FALHA): the work is done, the exit status says so, and the message
    // says that the system did not confirm it.
    void falhaAposConcluir_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<QStringList>("args");
        const QStringList limpar = restaura(QStringLiteral("limpar")) << QStringLiteral("--sim");
        const QStringList sobrepor = restaura(QStringLiteral("sobrepor"));
        const QStringList copia{QStringLiteral("copia"), QStringLiteral("--unidade"), QStringLiteral("D")};
        QTest::newRow("copia") << QStringLiteral("troca-concluida") << copia;
        QTest::newRow("limpar") << QStringLiteral("troca-concluida") << limpar;
        QTest::newRow("sobrepor") << QStringLiteral("super-journal-apagado") << sobrepor;
    }

    void falhaAposConcluir()
    {
        QFETCH(QString, falha);
        QFETCH(QStringList, args);
        test::TempDataFolder dados;
        const QString raiz = dados.root().path();
        const QString local = QDir(raiz).filePath(QStringLiteral("D"));
        QDir().mkpath(local);
        test::gravarMes(dados.db(), test::kIeA, 6);
        QCOMPARE(test::runCli({QStringLiteral("--raiz"), raiz, QStringLiteral("copia"),
                               QStringLiteral("--unidade"), QStringLiteral("D")})
                     .status,
                 0);
        test::gravarMes(dados.db(), test::kIeB, 3);
        dados.db().exec(QStringLiteral("update kaddia2 set VLCONTABIL = 5 where CDINSCEST = :ie"),
                        {{"ie", test::kIeA}});
        const bool copiando = args.first() == QLatin1String("copia");
        const QString pasta = copiando ? local : paths().dataFolder();
        // What the place holds once the work is done.
        const QList<int> novo =
            test::contagens(args.contains(QStringLiteral("limpar")) ? local : paths().dataFolder());

        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DIADS_FALHA"), falha);
        cli.setProcessEnvironment(env);
        cli.start(programa(), QStringList{QStringLiteral("--raiz"), raiz} + args);
        QVERIFY(cli.waitForFinished(60000));
        const QString mensagens = QString::fromUtf8(cli.readAllStandardError());
        QVERIFY2(mensagens.contains(QStringLiteral(
                     "Os dados foram gravados, mas o sistema não confirmou a gravação no disco: ")),
                 qPrintable(mensagens));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(test::contagens(pasta), novo);
        if (!copiando) // the backup's values, not those changed after it
            QCOMPARE(store::Database(pasta)
                         .scalar(QStringLiteral("select count(*) from kaddia2 where VLCONTABIL = 5"))
                         .toInt(),
                     0);
        QVERIFY(test::integras(pasta));
        QVERIFY(QDir(pasta)
                    .entryList(
                        {QStringLiteral("*.novo"), QStringLiteral("*.antigo"), store::FileSwap::recordName()})
                    .isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCopiaInterrompida)
#include "test_copia_interrompida.moc"
