/*
 * Checks how Ajuda picks and finds help files. ajustar chooses the file from the open document's
 * kind and reference. localizar searches the program folder under C:\QUOR\DIA-DS first and then
 * each installed folder, ignoring case. abrir reports a missing file through the prompter and
 * still follows the document. Tests that touch the disk point the global paths at their own
 * QTemporaryDir through setPaths, so the program folder resolves inside it.
 */
#include "core/paths.h"
#include "fake_document_form.h"
#include "shell/ajuda.h"
#include "shell/documento_aberto.h"
#include "support/fake_prompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace diads;
using diads::test::FakeDocumentForm;
using diads::test::FakePrompter;

// Registers TipoDocumento so it can be a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(TipoDocumento)

class TestAjuda : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ajustarFollowsDocument_data();
    void ajustarFollowsDocument();
    void ajustarWithoutDocumentKeepsFile();
    void localizar_data();
    void localizar();
    void missingFileIsReportedAndHelpStillFollowsDocument();
    void shippedHelpFiles_data();
    void shippedHelpFiles();
};

namespace {
// Creates any missing parent folders before writing. A failed QVERIFY here returns only from this
// helper, but the test is still marked failed.
void escrever(const QString &path, const QByteArray &conteudo)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}
} // namespace

void TestAjuda::ajustarFollowsDocument_data()
{
    QTest::addColumn<TipoDocumento>("kind");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("expected");
    // The reference is MM/AAAA: as text "12/2002" sorts after "01/2003".
    QTest::newRow("DIA 12/2002") << TipoDocumento::Dia << "12/2002"
                                 << "Help\\ICMS.HLP";
    // The two boundary rows must give different files even though their text order is the reverse
    // of their date order.
    QTest::newRow("DIA 01/2003") << TipoDocumento::Dia << "01/2003"
                                 << "Help\\ICMS2004.HLP";
    QTest::newRow("DIA 12/2005") << TipoDocumento::Dia << "12/2005"
                                 << "Help\\ICMS2004.HLP";
    // A year well before the boundary also keeps the older file, so the rule is not a match on one
    // reference.
    QTest::newRow("DIA 06/1999") << TipoDocumento::Dia << "06/1999"
                                 << "Help\\ICMS.HLP";
    // Other document kinds get their own file, whatever their reference.
    QTest::newRow("DS-MEE/EPPE") << TipoDocumento::DsMee << "05/2001"
                                 << "Help\\DS.HLP";
    QTest::newRow("coffee") << TipoDocumento::Cafe << "05/2004"
                            << "Help\\DeCafe.HLP";
}

void TestAjuda::ajustarFollowsDocument()
{
    QFETCH(TipoDocumento, kind);
    QFETCH(QString, reference);
    QFETCH(QString, expected);
    DocumentoAberto documento;
    FakeDocumentForm form(kind, reference);
    documento.abrir(form, QStringLiteral("082.123.45-6"), QStringLiteral("Empresa"));
    // An empty folder list is enough, because ajustar only chooses a name and searches no folder.
    Ajuda ajuda(QStringList{});
    // A different file is set first, so each row proves ajustar replaced it.
    ajuda.setArquivo(QStringLiteral("Help\\IMPORTAR.HLP"));

    ajuda.ajustar(documento);
    QCOMPARE(ajuda.arquivo(), expected);
}

void TestAjuda::ajustarWithoutDocumentKeepsFile()
{
    // Never opened, so there is no document for ajustar to follow.
    DocumentoAberto documento;
    Ajuda ajuda(QStringList{});
    // ICMS.HLP is the file before anything is set.
    QCOMPARE(ajuda.arquivo(), QStringLiteral("Help\\ICMS.HLP"));
    ajuda.setArquivo(QStringLiteral("Help\\IMPORTAR.HLP"));
    ajuda.ajustar(documento);
    QCOMPARE(ajuda.arquivo(), QStringLiteral("Help\\IMPORTAR.HLP"));
}

void TestAjuda::localizar_data()
{
    QTest::addColumn<QString>("noPrograma"); // file written under C:\QUOR\DIA-DS, or none
    QTest::addColumn<QString>("instalado");  // file written under the installed folder, or none
    QTest::addColumn<QString>("expected");   // "programa", "instalado" or "" (missing)
    // Paths are relative to each folder. The file's content names its folder, so the test can tell
    // which copy localizar returned.
    QTest::newRow("program folder") << "Help/ICMS.HLP"
                                    << ""
                                    << "programa";
    // A lower-case name on disk still matches the requested Help\ICMS.HLP.
    QTest::newRow("program folder, other case") << "help/icms.hlp"
                                                << ""
                                                << "programa";
    QTest::newRow("installed only") << ""
                                    << "help/ICMS.HLP"
                                    << "instalado";
    // With both copies present, the program folder wins.
    QTest::newRow("program folder first") << "Help/ICMS.HLP"
                                          << "Help/ICMS.HLP"
                                          << "programa";
    // Only DS.HLP exists in both places, so the ICMS.HLP search must come back empty.
    QTest::newRow("other file only") << "Help/DS.HLP"
                                     << "Help/DS.HLP"
                                     << "";
}

void TestAjuda::localizar()
{
    QFETCH(QString, noPrograma);
    QFETCH(QString, instalado);
    QFETCH(QString, expected);
    QTemporaryDir root;
    // The paths root becomes the temporary folder, which is why the program folder is built under
    // root/C/QUOR/DIA-DS.
    setPaths(Paths(root.path()));
    const QString programa = root.path() + QStringLiteral("/C/QUOR/DIA-DS");
    const QString pastaInstalada = root.path() + QStringLiteral("/share/dia-ds");
    QVERIFY(QDir().mkpath(programa));
    QVERIFY(QDir().mkpath(pastaInstalada));
    if (!noPrograma.isEmpty())
        escrever(programa + QLatin1Char('/') + noPrograma, "programa");
    if (!instalado.isEmpty())
        escrever(pastaInstalada + QLatin1Char('/') + instalado, "instalado");

    // A folder that does not exist comes first in the list. It must be skipped rather than stop
    // the search.
    const Ajuda ajuda(QStringList{QStringLiteral("/nonexistent/dia-ds"), pastaInstalada});
    // The name is given in the Windows form with a backslash, as the program names it.
    const QString caminho = ajuda.localizar(QStringLiteral("Help\\ICMS.HLP"));
    if (expected.isEmpty()) {
        QVERIFY(caminho.isEmpty());
        return;
    }
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(f.readAll()), expected);
}

void TestAjuda::missingFileIsReportedAndHelpStillFollowsDocument()
{
    QTemporaryDir root;
    setPaths(Paths(root.path()));
    DocumentoAberto documento;
    FakeDocumentForm form(TipoDocumento::DsMee, QStringLiteral("05/2001"));
    documento.abrir(form, QStringLiteral("082.123.45-6"), QStringLiteral("Empresa"));
    Ajuda ajuda(QStringList{});
    FakePrompter prompter;

    // An installed folder written with "/../" appears in the expected message as
    // root/share/dia-ds/Help, so the path is shown resolved.
    Ajuda instalada(QStringList{root.path() + QStringLiteral("/share/../share/dia-ds")});
    // Nothing was written, so both searches fail and return an empty path.
    QVERIFY(ajuda.abrir(QStringLiteral("Help\\ICMSManu.HLP"), documento, prompter).isEmpty());
    QVERIFY(instalada.abrir(QStringLiteral("Help\\ICMSManu.HLP"), documento, prompter).isEmpty());
    // The message names the folders searched as this system writes them, not the Windows path.
    const QString programa = QDir::toNativeSeparators(root.path() + QStringLiteral("/C/QUOR/DIA-DS/Help"));
    const QString texto =
        QStringLiteral("Error|Erro!|O arquivo de ajuda ICMSManu.HLP não foi encontrado em:\n");
    // Each failure adds one "kind|caption|text" entry. The first names only the program's Help
    // folder, and the second adds the installed one on its own line.
    QCOMPARE(prompter.messages,
             QStringList({texto + programa,
                          texto + programa + QLatin1Char('\n') +
                              QDir::toNativeSeparators(root.path() + QStringLiteral("/share/dia-ds/Help"))}));
    // The failed open still switched the file to the DS-MEE document's help.
    QCOMPARE(ajuda.arquivo(), QStringLiteral("Help\\DS.HLP"));
}

void TestAjuda::shippedHelpFiles_data()
{
    QTest::addColumn<QString>("arquivo");
    for (const char *nome : {"ICMS.HLP", "ICMS2004.HLP", "DS.HLP", "DeCafe.HLP", "ICMSManu.HLP",
                             "ICMSManu2003.HLP", "ICMSManu2004.HLP", "Lei7000.HLP", "Lei7468.HLP",
                             "Lei7684.HLP", "DSManual.HLP", "LEGIS.HLP", "CAFEManu.HLP", "IMPORTAR.HLP"})
        QTest::newRow(nome) << QStringLiteral("Help\\") + QString::fromLatin1(nome);
}

void TestAjuda::shippedHelpFiles()
{
    // Every help file the program names ships with it, under its exact name.
    QFETCH(QString, arquivo);
    // QFINDTESTDATA resolves the folder relative to the test source and returns an empty string if
    // it is not found.
    const QString fonte = QFINDTESTDATA("../../help");
    QVERIFY(!fonte.isEmpty());
    QTemporaryDir root;
    setPaths(Paths(root.path()));
    // The parent of the help folder is passed, since localizar looks under <folder>/Help. The
    // folder on disk is lower-case "help", so this also depends on case-insensitive matching.
    const Ajuda ajuda(QStringList{QFileInfo(fonte).absolutePath()});
    const QString caminho = ajuda.localizar(arquivo);
    QVERIFY(!caminho.isEmpty());
    // mid(5) drops "Help\", so the file must ship under exactly the requested name, including
    // case.
    QCOMPARE(QFileInfo(caminho).fileName(), arquivo.mid(5));
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    QVERIFY(html.contains(QLatin1String("<title>")));
}

QTEST_GUILESS_MAIN(TestAjuda)
#include "test_ajuda.moc"
