/*
 * Checks that the Portuguese translation installed by gui::instalarIdioma reaches Qt's standard
 * buttons and file dialog, and that PDF file names and their suggested folder come out as
 * expected. The modal tests register a callback with whenModal before opening the dialog. The
 * callback reads the texts and closes the dialog, so the blocking call returns. casaDeTeste points
 * HOME and XDG_CONFIG_HOME at a temporary folder, so the suggested folder depends only on what the
 * test creates there.
 */
#include "../shell/modal_watcher.h"
#include "app/gui/idioma.h"
#include "core/clock.h"
#include "reports/forms/arquivo_pdf.h"
#include "reports/forms/impressao.h"
#include "reports/forms/print_target.h"
#include "shell/forms/data.h"
#include "shell/forms/widget_prompter.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace diads;
using diads::test::whenModal;

// The program speaks Portuguese whatever the machine's locale (the tests run under
// C.UTF-8): Qt's own buttons and dialogs, and the PDF save dialog of every print.
class TestIdioma : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void perguntaSimNao();
    void nomeArquivoPdf_data();
    void nomeArquivoPdf();
    void dataDoArquivo();
    void pastaSugerida_data();
    void pastaSugerida();
    void dialogoSalvarPdf();

private:
    // A home folder of the test's own, with or without a documents folder.
    void casaDeTeste(bool comDocumentos);

    QTemporaryDir m_casa;
};

void TestIdioma::initTestCase()
{
    // Failing here fails the whole test object, since every text check below depends on the
    // translation file.
    QVERIFY2(gui::instalarIdioma(), "qtbase_pt_BR.qm (qt6-translations-l10n) não foi encontrado");
    // The default locale must be pt_BR too, not only the translations.
    QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
}

void TestIdioma::perguntaSimNao()
{
    TF_Data data;
    WidgetPrompter prompter(nullptr, data);
    QString sim, nao;
    // Registered before the question is asked; it runs when the message box appears and answers
    // No.
    whenModal([&](QWidget *janela) {
        auto *box = qobject_cast<QMessageBox *>(janela);
        QVERIFY(box);
        sim = box->button(QMessageBox::Yes)->text();
        nao = box->button(QMessageBox::No)->text();
        box->button(QMessageBox::No)->click();
    });
    // question returns false because No was clicked.
    QVERIFY(!prompter.question(QStringLiteral("Confirma?"), QStringLiteral("Deseja Eliminar o DIA Ativo?")));
    // Mnemonic markers are stripped, so both "&Sim" and "Sim" match.
    QCOMPARE(sim.remove(QLatin1Char('&')), QStringLiteral("Sim"));
    QCOMPARE(nao.remove(QLatin1Char('&')), QStringLiteral("Não"));
}

void TestIdioma::nomeArquivoPdf_data()
{
    QTest::addColumn<QString>("relatorio");
    QTest::addColumn<QStringList>("partes");
    QTest::addColumn<QString>("nome");
    // Expected: the report name, then each part with its slashes turned into dashes, all joined by
    // dashes, then ".pdf".
    QTest::newRow("recibo") << "recibo" << QStringList{"123.456.78-9", "03/2004"}
                            << "recibo-123.456.78-9-03-2004.pdf";
    QTest::newRow("dua por CPF") << "dua" << QStringList{"123.456.789-09", "11/2004"}
                                 << "dua-123.456.789-09-11-2004.pdf";
    // Empty and blank parts are dropped, leaving the report name alone.
    QTest::newRow("partes vazias") << "dua" << QStringList{"", "  /    "} << "dua.pdf";
    QTest::newRow("sem partes") << "espelhos" << QStringList{} << "espelhos.pdf";
    QTest::newRow("data") << "recibos" << QStringList{"13-12-2026"} << "recibos-13-12-2026.pdf";
    // Spaces become dashes and accented letters stay.
    QTest::newRow("acentos") << "relação" << QStringList{"José Antônio"} << "relação-José-Antônio.pdf";
    // Dot-dot segments are dropped and the remaining path segments are joined by dashes.
    QTest::newRow("pasta acima") << "dua" << QStringList{"../../etc/passwd"} << "dua-etc-passwd.pdf";
    QTest::newRow("caracteres de comando")
        << "dua" << QStringList{"a*b?c:d|e\"f<g>h\\i"} << "dua-abcdefgh-i.pdf";
}

void TestIdioma::nomeArquivoPdf()
{
    QFETCH(QString, relatorio);
    QFETCH(QStringList, partes);
    QFETCH(QString, nome);
    QCOMPARE(reports::nomeArquivoPdf(relatorio, partes), nome);
}

void TestIdioma::dataDoArquivo()
{
    // The clock is fixed so the name does not depend on the day the test runs.
    diads::clock().setToday(QDate(2026, 12, 13));
    const QString data = reports::dataDoArquivoPdf();
    // Reset before QCOMPARE, which returns on failure, so the fixed day never leaks into the
    // following tests.
    diads::clock().reset();
    // The day comes out as day-month-year with dashes, never slashes, matching the "data" row
    // above.
    QCOMPARE(data, QStringLiteral("13-12-2026"));
}

void TestIdioma::casaDeTeste(bool comDocumentos)
{
    QDir casa(m_casa.path());
    // Removed and made again, so a Documents folder from an earlier row does not remain.
    casa.removeRecursively();
    casa.mkpath(QStringLiteral("."));
    if (comDocumentos)
        casa.mkpath(QStringLiteral("Documents"));
    qputenv("HOME", QFile::encodeName(casa.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(casa.filePath(QStringLiteral(".config"))));
}

void TestIdioma::pastaSugerida_data()
{
    QTest::addColumn<bool>("comDocumentos");
    QTest::addColumn<QString>("pasta");
    QTest::newRow("pasta de documentos") << true << "Documents";
    QTest::newRow("sem pasta de documentos: a pasta pessoal") << false << ".";
}

void TestIdioma::pastaSugerida()
{
    QFETCH(bool, comDocumentos);
    QFETCH(QString, pasta);
    casaDeTeste(comDocumentos);
    // Without Documents the expected path is "<casa>/./recibo.pdf"; cleanPath reduces it to
    // "<casa>/recibo.pdf".
    const QString esperado = QDir(m_casa.path()).filePath(pasta + QStringLiteral("/recibo.pdf"));
    QCOMPARE(reports::caminhoSugeridoPdf(QStringLiteral("recibo.pdf")), QDir::cleanPath(esperado));
}

void TestIdioma::dialogoSalvarPdf()
{
    // With a default printer no file dialog opens, so there is nothing to check.
    if (reports::hasDefaultPrinter())
        QSKIP("há uma impressora padrão: a impressão não pede arquivo");
    casaDeTeste(true);
    const QString documentos = QDir(m_casa.path()).filePath(QStringLiteral("Documents"));
    QString titulo, pasta, arquivo, cancelar;
    whenModal([&](QWidget *janela) {
        auto *dialogo = qobject_cast<QFileDialog *>(janela);
        QVERIFY(dialogo);
        titulo = dialogo->windowTitle();
        pasta = dialogo->directory().absolutePath();
        arquivo = dialogo->selectedFiles().value(0);
        auto *botoes = dialogo->findChild<QDialogButtonBox *>();
        QVERIFY(botoes);
        cancelar = botoes->button(QDialogButtonBox::Cancel)->text();
        // Rejecting the dialog is the same as the user cancelling the save.
        dialogo->reject();
    });
    const auto canvas = reports::abrirImpressao(nullptr, {QStringLiteral("Salvar o recibo em PDF"),
                                                          QStringLiteral("recibo-123.456.78-9-03-2004.pdf")});
    // A cancelled save returns no canvas.
    QVERIFY(!canvas);
    QCOMPARE(titulo, QStringLiteral("Salvar o recibo em PDF"));
    // The dialog opens in Documents with the suggested name already selected.
    QCOMPARE(pasta, documentos);
    QCOMPARE(arquivo, QDir(documentos).filePath(QStringLiteral("recibo-123.456.78-9-03-2004.pdf")));
    QCOMPARE(cancelar.remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
}

QTEST_MAIN(TestIdioma)
#include "test_idioma.moc"
