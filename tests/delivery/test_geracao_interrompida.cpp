/*
 * Tests the `gerar-disquete` command of the CLI against drive folders that stand in for floppy
 * units. `init` records three taxpayers, with generations for two of them, and creates the A and B
 * unit folders. `cli` checks the listing, the selection by IE and kind, the printed reports and
 * the refusal exit codes. `morte` kills the program at set points of the media write, checks what
 * it left behind, and then runs it again to completion.
 */
#include "app/cli_run.h"
#include "backup/copia_fixture.h"
#include "core/paths.h"
#include "delivery/geracao_fixture.h"
#include "delivery/gravacao_midia.h"
#include "delivery/leitura_midia.h"
#include "delivery/pastas_entrega.h"
#include "delivery/tabelas_entrega.h"
#include "support/interrupcao.h"
#include "support/temp_root.h"

#include <QProcess>
#include <QTest>

using namespace diads;

namespace {

// A third taxpayer beside the fixture's A and B; it only gets a DIA generation.
const QString kIeC = QStringLiteral("083.456.78-9");

QString programa()
{
    return QStringLiteral(DIADS_BIN_DIR "/dia-ds-cli");
}

// Runs dia-ds-cli until it stops at `ponto`, then kills it (kill -9).
bool interromper(const QString &raiz, const QString &ponto, const QStringList &args)
{
    // Every child run gets the same `--raiz` and `--hoje` prefix as `executar` and `gerar`, so the
    // interrupted run and the rerun see the same data folder and reference day.
    return test::interromper(
        programa(), ponto,
        QStringList{QStringLiteral("--raiz"), raiz, QStringLiteral("--hoje"), QStringLiteral("10/04/2004")} +
            args);
}

// The program itself (it loads the ZEB component from its own folder); its exit status.
int executar(const QString &raiz, const QStringList &args)
{
    QProcess p;
    p.start(programa(), QStringList{QStringLiteral("--raiz"), raiz, QStringLiteral("--hoje"),
                                    QStringLiteral("10/04/2004")} +
                            args);
    // Waits up to 120000 ms, that is two minutes; a crash or a kill yields -1 rather than an exit
    // code, so it can never pass as 0.
    p.waitForFinished(120000);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

test::CliRun gerar(const QString &raiz, const QStringList &args)
{
    // Runs through `test::runCli`, which returns status, stdout and stderr, whereas `executar`
    // only reports the exit status of the real binary.
    return test::runCli(QStringList{QStringLiteral("--raiz"), raiz, QStringLiteral("--hoje"),
                                    QStringLiteral("10/04/2004"), QStringLiteral("gerar-disquete"),
                                    test::kMesGeracao} +
                        args);
}

} // namespace

class TestGeracaoInterrompida : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dados = std::make_unique<test::TempDataFolder>();
        store::Database &db = m_dados->db();
        // B is recorded but gets no generation, so the expected listing in `cli` has no line for
        // it.
        for (const QString &ie : {test::kIeA, test::kIeB, kIeC})
            test::gravarContribuinte(db, test::contribuinte(ie));
        test::gravarDiaGeracao(db, test::kIeA);
        test::gravarCafeGeracao(db, test::kIeA);
        test::gravarDiaGeracao(db, kIeC);
        // Creating both unit folders stands for disks being present; `cli` relies on B existing
        // and unit C not existing.
        QDir().mkpath(entrega::pastaDaUnidade(QLatin1Char('A')));
        QDir().mkpath(entrega::pastaDaUnidade(QLatin1Char('B')));
    }
    void cleanup() { m_dados.reset(); }

    // The list as the dialog shows it, the documents chosen by IE and kind, one
    // line each with its control code, and the refusals with their exit status.
    void cli()
    {
        const QString raiz = m_dados->root().path();
        const test::CliRun lista = gerar(raiz, {QStringLiteral("--listar")});
        QCOMPARE(lista.status, 0);
        // Three lines are expected, two DIA and one CAFÉ. Kind and IE are padded into one column,
        // followed by what appears to be the taxpayer's name and IE.
        QCOMPARE(lista.out, QStringLiteral("DIA-ICMS 081.234.56-7 Comércio 081.234.56-7\n"
                                           "CAFÉ     081.234.56-7 Comércio 081.234.56-7\n"
                                           "DIA-ICMS 083.456.78-9 Comércio 083.456.78-9\n"));

        const QString recibos = QDir(raiz).filePath(QStringLiteral("recibos.pdf"));
        const QString relacao = QDir(raiz).filePath(QStringLiteral("relacao.pdf"));
        // The first selector gives the IE without punctuation plus the `:cafe` kind. The second
        // gives a punctuated IE with no kind and matches only C's DIA entry, so two lines come
        // out.
        const test::CliRun feito =
            gerar(raiz, {QStringLiteral("081234567:cafe"), QStringLiteral("083.456.78-9"),
                         QStringLiteral("--unidade"), QStringLiteral("B"), QStringLiteral("--recibos"),
                         recibos, QStringLiteral("--relacao"), relacao});
        QCOMPARE(feito.status, 0);
        // Printed once the medium was complete: the receipts and the relation of the medium.
        QVERIFY(QFileInfo(recibos).size() > 0);
        QVERIFY(QFileInfo(relacao).size() > 0);
        const QStringList linhas = feito.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(linhas.size(), 2);
        QVERIFY(linhas.at(0).startsWith(QStringLiteral("CAFÉ     081.234.56-7 ")));
        QVERIFY(linhas.at(1).startsWith(QStringLiteral("DIA-ICMS 083.456.78-9 ")));
        // The line "DIA-ICMS 083.456.78-9" is 8+1+12 = 21 characters. Then come one space and an
        // 11-character control code, 33 in all.
        QCOMPARE(linhas.at(1).size(), 21 + 1 + 11);
        QVERIFY(entrega::lerMidia(entrega::pastaDaUnidade(QLatin1Char('B')), true).utilizavel);

        // B already holds the complete medium just written, so a second generation onto it is
        // refused with status 1 and the "insert a formatted disk" message.
        const test::CliRun ocupado =
            gerar(raiz, {QStringLiteral("--todos"), QStringLiteral("--unidade"), QStringLiteral("B")});
        QCOMPARE(ocupado.status, 1);
        QCOMPARE(ocupado.err, QStringLiteral("Erro!: Insira um disco formatado no drive %1!\n")
                                  .arg(paths().describeDrive(QLatin1Char('B'))));
        QCOMPARE(
            gerar(raiz, {QStringLiteral("--todos"), QStringLiteral("--unidade"), QStringLiteral("C")}).status,
            1);
        // An IE with no entry and an empty selection are both usage errors (status 2), unlike the
        // drive refusals (status 1).
        QCOMPARE(gerar(raiz, {QStringLiteral("999.999.99-9")}).status, 2);
        QCOMPARE(gerar(raiz, {}).status, 2);
    }

    // Killed at any point of the writing: the drive holds the complete medium or
    // an unfinished one under temporary names or the mark, which reading refuses
    // and the next generation removes; the data folder passes the integrity check.
    void morte_data()
    {
        QTest::addColumn<QString>("ponto");
        QTest::addColumn<bool>("zeb");
        QTest::newRow("copying") << "midia-copia" << false;
        QTest::newRow("renaming") << "midia-renomeia" << false;
        QTest::newRow("before the mark goes") << "midia-marca" << false;
        // The same kill point with `--zeb`, whose medium is expected to be just the DIADSCAFE.ZEB
        // file.
        QTest::newRow("zeb, before the mark goes") << "midia-marca" << true;
    }
    void morte()
    {
        QFETCH(QString, ponto);
        QFETCH(bool, zeb);
        const QString raiz = m_dados->root().path();
        const QString a = entrega::pastaDaUnidade(QLatin1Char('A'));
        QStringList args{QStringLiteral("gerar-disquete"), test::kMesGeracao, QStringLiteral("--todos")};
        if (zeb)
            args << QStringLiteral("--zeb");
        QVERIFY(interromper(raiz, ponto, args));

        // The killed run must have left something on A, and what it left must be flagged as
        // interrupted and refused by reading.
        const QStringList deixado = test::conteudo(a);
        QVERIFY(!deixado.isEmpty());
        QVERIFY(entrega::gravacaoInterrompida(a));
        QVERIFY(!entrega::lerMidia(a, true).utilizavel);
        for (const QString &nome : deixado) {
            // Only names this generation can produce are allowed: temporary `.diads-gravando-`
            // files, delivery table names, or the ZEB file.
            const bool nosso = nome.startsWith(QLatin1String(".diads-gravando-")) ||
                               entrega::tabelasEntrega().contains(nome) ||
                               nome == QLatin1String("DIADSCAFE.ZEB");
            QVERIFY2(nosso, qPrintable(nome));
        }

        // The rerun with the same arguments must clear the leftovers and the mark and exit 0.
        QCOMPARE(executar(raiz, args), 0);
        QVERIFY(!entrega::gravacaoInterrompida(a));
        if (!zeb)
            QVERIFY(entrega::lerMidia(a, true).utilizavel);
        else
            QCOMPARE(test::conteudo(a), QStringList{QStringLiteral("DIADSCAFE.ZEB")});
        QVERIFY(test::integras(paths().dataFolder()));
    }

private:
    std::unique_ptr<test::TempDataFolder> m_dados;
};

QTEST_MAIN(TestGeracaoInterrompida)
#include "test_geracao_interrompida.moc"
