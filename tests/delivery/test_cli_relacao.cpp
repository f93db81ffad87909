// dia-ds-cli relacao and recibos over a delivery medium: a generated one, a sent
// one holding its archive, one without archive and one that cannot be used.

#include "app/cli_run.h"
#include "core/paths.h"
#include "delivery/midia_fixture.h"
#include "delivery/pastas_entrega.h"
#include "support/temp_root.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace diads;

namespace {

// Extracts the PDF's text by running pdftotext with -layout and writing to stdout ("-"), waiting
// up to 30 seconds. If the tool is missing or fails, the result is empty and the content checks
// that use it fail.
QString pdftotext(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The totals for init's data: two taxpayers, although the second has no declaration, and one each
// of DIA-ICMS, DS-MEE and coffee.
const QString kTotaisUm =
    QStringLiteral("Total de Contribuintes: 2\nTotal de DIA-ICMS's: 1\nTotal de DS-MEE's: 1\n"
                   "Total de CAFE's: 1\nTotal de DS's: 0\nTotal de DS Indústria's: 0\n");

} // namespace

class TestCliRelacao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs init before every test slot and cleanup after it, so each slot starts from a
    // fresh data folder.
    void init()
    {
        m_dados = std::make_unique<test::TempDataFolder>();
        // Three DIA lines for the first taxpayer, with its DS-MEE and coffee declaration.
        test::gravarMes(m_dados->db(), QStringLiteral("081.234.56-7"), 3);
        // A taxpayer without declarations counts and prints no line.
        test::gravarContribuinte(m_dados->db(), test::contribuinte(QStringLiteral("082.222.22-2")));
        m_raiz = m_dados->root().path();
        // Only a path. gravarMidia or usoErrado creates the folder when a slot needs a disk in A.
        m_unidadeA = QDir(m_raiz).filePath(QStringLiteral("A"));
    }
    void cleanup() { m_dados.reset(); }

    // The lines and totals on stdout and in the PDF; the medium untouched and
    // QUOR.TMP empty afterwards.
    void relacaoDeMidiaGravada()
    {
        test::gravarMidia(m_dados->db(), m_unidadeA);
        // File hashes taken before the run prove that relacao only reads the medium.
        const auto antes = test::somas(m_unidadeA);
        const QString pdf = QDir(m_raiz).filePath(QStringLiteral("relacao.pdf"));
        const test::CliRun r =
            test::runCli({QStringLiteral("--raiz"), m_raiz, QStringLiteral("relacao"),
                          QStringLiteral("--unidade"), QStringLiteral("A"), QStringLiteral("--pdf"), pdf});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        // One tab-separated line per declaration (inscription, name, month, kind and situation),
        // followed by the totals block.
        QCOMPARE(r.out,
                 QStringLiteral("081.234.56-7\tComércio 081.234.56-7\t03/2005\tDIA-ICMS - Orig. no prazo\n"
                                "081.234.56-7\tComércio 081.234.56-7\t03/2005\tDS-MEE - Orig. no prazo\n"
                                "081.234.56-7\tComércio 081.234.56-7\t03/2005\tCAFÉ - Orig. no prazo\n") +
                     kTotaisUm);
        const QString texto = pdftotext(pdf);
        QVERIFY(texto.contains(QStringLiteral("Relação de Documentos gravados no Disquete")));
        QVERIFY(texto.contains(QStringLiteral("CAFÉ - Orig. no prazo")));
        QVERIFY(texto.contains(QStringLiteral("Total de DIA-ICMS's")));
        QCOMPARE(test::somas(m_unidadeA), antes);
        // The QUOR.TMP folder must hold no entry, hidden ones included, after the command ends.
        QVERIFY(
            QDir(entrega::pastaQuorTmp()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // A sent medium: its first archive is unpacked and read.
    void relacaoDeMidiaEnviada()
    {
        // The tables are built in the "midia" work folder and packed as 000123.QUO onto drive A.
        QVERIFY(test::gravarArquivoEnviado(m_dados->db(), QDir(m_raiz).filePath(QStringLiteral("midia")),
                                           m_unidadeA, QStringLiteral("000123.QUO")));
        const QString pdf = QDir(m_raiz).filePath(QStringLiteral("enviados.pdf"));
        test::CliRun r = test::runCli({QStringLiteral("--raiz"), m_raiz, QStringLiteral("relacao"),
                                       QStringLiteral("--unidade"), QStringLiteral("A"),
                                       QStringLiteral("--enviados"), QStringLiteral("--pdf"), pdf});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.endsWith(kTotaisUm));
        // Nine lines: three declaration lines plus the six total lines.
        QCOMPARE(r.out.count(QLatin1Char('\n')), 9);
        // The archive is still on the drive and not empty after being read.
        QVERIFY(QFileInfo(QDir(m_unidadeA).filePath(QStringLiteral("000123.QUO"))).size() > 0);

        // The tables without their archive are not a sent medium.
        QFile::remove(QDir(m_unidadeA).filePath(QStringLiteral("000123.QUO")));
        // The tables are now written loose on A. With --enviados they are refused with status 1
        // and the message on stderr, and no PDF is written.
        test::gravarMidia(m_dados->db(), m_unidadeA);
        QFile::remove(pdf);
        r = test::runCli({QStringLiteral("--raiz"), m_raiz, QStringLiteral("relacao"),
                          QStringLiteral("--unidade"), QStringLiteral("A"), QStringLiteral("--enviados"),
                          QStringLiteral("--pdf"), pdf});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err,
                 QStringLiteral("DIA/DS/CAFÉ: O drive selecionado não possui informações sobre arquivos "
                                "enviados via Internet.\n"));
        QCOMPARE(r.out, QString());
        QVERIFY(!QFileInfo::exists(pdf));
    }

    // A truncated table: the message, no PDF, the medium unchanged.
    void midiaInutilizavel()
    {
        test::gravarMidia(m_dados->db(), m_unidadeA);
        QFile kaddia(QDir(m_unidadeA).filePath(QStringLiteral("KADDIA.DB")));
        // Halving KADDIA.DB's file size truncates it, which makes the medium unusable.
        QVERIFY(kaddia.resize(kaddia.size() / 2));
        const auto antes = test::somas(m_unidadeA);
        const QString pdf = QDir(m_raiz).filePath(QStringLiteral("nada.pdf"));
        // Both commands refuse the same way: status 1, nothing on stdout and no PDF file.
        for (const char *comando : {"relacao", "recibos"}) {
            const test::CliRun r =
                test::runCli({QStringLiteral("--raiz"), m_raiz, QString::fromLatin1(comando),
                              QStringLiteral("--pasta"), m_unidadeA, QStringLiteral("--pdf"), pdf});
            QCOMPARE(r.status, 1);
            QCOMPARE(r.out, QString());
            QVERIFY(!QFileInfo::exists(pdf));
        }
        // The error text is checked once, for relacao only.
        QCOMPARE(test::runCli({QStringLiteral("--raiz"), m_raiz, QStringLiteral("relacao"),
                               QStringLiteral("--pasta"), m_unidadeA, QStringLiteral("--pdf"), pdf})
                     .err,
                 QStringLiteral("DIA/DS/CAFÉ: Erro ao Acessar os arquivos no Drive Selecionado\n"));
        QCOMPARE(test::somas(m_unidadeA), antes);
    }

    // One receipt per declaration, taxpayer by taxpayer.
    void recibosDaMidia()
    {
        test::gravarMidia(m_dados->db(), m_unidadeA);
        const QString pdf = QDir(m_raiz).filePath(QStringLiteral("recibos.pdf"));
        const test::CliRun r =
            test::runCli({QStringLiteral("--raiz"), m_raiz, QStringLiteral("recibos"),
                          QStringLiteral("--unidade"), QStringLiteral("A"), QStringLiteral("--pdf"), pdf});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        const QStringList linhas = r.out.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(linhas.size(), 3);
        QVERIFY(linhas[0].startsWith(QStringLiteral("DIA-ICMS - Recibo\t081.234.56-7\t03/2005\t")));
        QVERIFY(linhas[1].startsWith(QStringLiteral("DS - Recibo\t081.234.56-7\t03/2005\t")));
        QVERIFY(
            linhas[2].startsWith(QStringLiteral("Movimento de Café Cru - Recibo\t081.234.56-7\t03/2005\t")));
        // pdftotext ends each page with a form feed, so three form feeds mean three pages for the
        // three declarations.
        QCOMPARE(pdftotext(pdf).count(QLatin1Char('\f')), 3);
    }

    void usoErrado_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        // Rows: no --pdf, drive B whose folder does not exist, neither --unidade nor --pasta, and
        // --enviados given to recibos. Each must exit with status 2.
        QTest::newRow("sem pdf") << QStringList{QStringLiteral("relacao"), QStringLiteral("--unidade"),
                                                QStringLiteral("A")};
        QTest::newRow("sem disco") << QStringList{QStringLiteral("recibos"), QStringLiteral("--unidade"),
                                                  QStringLiteral("B"), QStringLiteral("--pdf"),
                                                  QStringLiteral("x.pdf")};
        QTest::newRow("sem unidade") << QStringList{QStringLiteral("relacao"), QStringLiteral("--pdf"),
                                                    QStringLiteral("x.pdf")};
        QTest::newRow("recibos enviados") << QStringList{
            QStringLiteral("recibos"),    QStringLiteral("--unidade"), QStringLiteral("A"),
            QStringLiteral("--enviados"), QStringLiteral("--pdf"),     QStringLiteral("x.pdf")};
    }
    void usoErrado()
    {
        QFETCH(QStringList, argumentos);
        // Creating A's folder makes the rows that name A fail for usage, not for a missing disk.
        QDir().mkpath(m_unidadeA);
        // The root option is prepended, so every row runs against this slot's data folder.
        QCOMPARE(test::runCli(QStringList{QStringLiteral("--raiz"), m_raiz} + argumentos).status, 2);
    }

private:
    // Recreated by init and destroyed by cleanup for each slot.
    std::unique_ptr<test::TempDataFolder> m_dados;
    QString m_raiz;
    QString m_unidadeA;
};

QTEST_MAIN(TestCliRelacao)
#include "test_cli_relacao.moc"
