/*
 * Drives the TF_Import window through its two pages. Page 0 holds the EscolhaArquivo chooser, and
 * page 1 ("Ok") names the chosen file and runs the import into the root's data folder, writing its
 * log into mm_Log. Widgets are looked up by object name, and messages go to a FakePrompter, which
 * records them for comparison. The cases cover refusing an empty choice, moving between pages, the
 * log and button states after an import, the chooser's starting folder, and a typed path that is
 * accepted on the first click.
 */
#include "carga_teste.h"

#include "core/progress.h"
#include "import/forms/escolha_arquivo.h"
#include "import/forms/import_form.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace diads;
using namespace diads::test;

class TestImportForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void importaOArquivoEscolhido();
    void mostraOArquivoEOQueFoiGravado();
    void comecaNumaPastaQueExiste();
    void caminhoDigitadoAvancaNoPrimeiroClique();
};

void TestImportForm::importaOArquivoEscolhido()
{
    TempRoot root;
    criarPastaComContribuinte(root);
    QTemporaryDir dir;
    const QString caminho =
        gravarCarga(dir, arquivo({kCabecalho, r2("081234567", "01", "2004"), r3(), r4(), r5("9999"), rD()}));

    FakePrompter prompter;
    NoProgress progresso;
    TF_Import janela(root.dataFolder(), prompter, progresso);
    QCOMPARE(janela.windowTitle(), QStringLiteral("Importar Arquivo"));
    auto *paginas = janela.findChild<QStackedWidget *>(QStringLiteral("nb_Doc"));
    auto *escolha = janela.findChild<carga::EscolhaArquivo *>(QStringLiteral("lb_Arq"));
    auto *log = janela.findChild<QPlainTextEdit *>(QStringLiteral("mm_Log"));
    auto *cancel = janela.findChild<QPushButton *>(QStringLiteral("cb_cancel"));
    QVERIFY(paginas && escolha && log && cancel);
    QCOMPARE(paginas->currentIndex(), 0);
    QVERIFY(log->isReadOnly());
    QCOMPARE(log->lineWrapMode(), QPlainTextEdit::NoWrap);

    // No file chosen: refused, the page stays.
    escolha->setDirectory(dir.path());
    janela.findChild<QPushButton *>(QStringLiteral("cb_Avancar"))->click();
    QCOMPARE(prompter.messages, QStringList{QStringLiteral("Error|Erro|Escolha o Nome do Arquivo!")});
    QCOMPARE(paginas->currentIndex(), 0);

    // Choosing the file (as a double click does) goes on to page "Ok".
    escolha->selectFile(caminho);
    escolha->accept();
    QCOMPARE(paginas->currentIndex(), 1);
    janela.findChild<QPushButton *>(QStringLiteral("cb_Voltar"))->click();
    QCOMPARE(paginas->currentIndex(), 0);
    janela.findChild<QPushButton *>(QStringLiteral("cb_Avancar"))->click();
    QCOMPARE(paginas->currentIndex(), 1);

    janela.findChild<QPushButton *>(QStringLiteral("cb_Conclui"))->click();
    // A record 5 with code 9999 adds one log line prefixed "5:" before the unchanged summary. The
    // declaration is still counted, giving 1 DIA-ICMS.
    QCOMPARE(log->toPlainText().split(QLatin1Char('\n')),
             QStringList{QStringLiteral("5: Código de Resumo de Operações Inválido")}
                 << sumario() << QStringLiteral("Importadas: 1 DIA-ICMS, 0 DS-MEE/EPPE, 0 Café"));
    // After the import, Concluir and Voltar are disabled and Cancelar is relabelled Fechar.
    QVERIFY(!janela.findChild<QPushButton *>(QStringLiteral("cb_Conclui"))->isEnabled());
    QVERIFY(!janela.findChild<QPushButton *>(QStringLiteral("cb_Voltar"))->isEnabled());
    QCOMPARE(cancel->text(), QStringLiteral("Fechar"));
}

// Page "Ok" names the chosen file, and the log ends with what the tables gained
// (the file's own counts stay as they are).
void TestImportForm::mostraOArquivoEOQueFoiGravado()
{
    TempRoot root;
    criarPastaComContribuinte(root);
    QTemporaryDir dir;
    const QString caminho =
        gravarCarga(dir, arquivo({kCabecalho, r2("081234567", "01", "2004"), r3(), r4(), r5("5100"), rD()}));
    FakePrompter prompter;
    NoProgress progresso;
    TF_Import janela(root.dataFolder(), prompter, progresso);
    auto *escolha = janela.findChild<carga::EscolhaArquivo *>(QStringLiteral("lb_Arq"));
    escolha->selectFile(caminho);
    escolha->accept();
    QCOMPARE(janela.findChild<QLabel *>(QStringLiteral("lb_Arquivo"))->text(),
             QDir::toNativeSeparators(caminho));
    janela.findChild<QPushButton *>(QStringLiteral("cb_Conclui"))->click();
    QCOMPARE(
        janela.findChild<QPlainTextEdit *>(QStringLiteral("mm_Log"))->toPlainText().split(QLatin1Char('\n')),
        sumario() << QStringLiteral("Importadas: 1 DIA-ICMS, 0 DS-MEE/EPPE, 0 Café"));
    // A record 5 with code 5100 adds no log line and raises no message.
    QCOMPARE(prompter.messages, QStringList());
}

// With no documents folder the chooser starts in the home folder, not in a
// folder that is not there.
void TestImportForm::comecaNumaPastaQueExiste()
{
    QTemporaryDir casa;
    // The old values are kept so they can be restored. XDG_CONFIG_HOME is moved as well, so the
    // user-folder settings are read from the empty home rather than from the real one.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", casa.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral(".config")).toLocal8Bit());
    TempRoot root;
    FakePrompter prompter;
    NoProgress progresso;
    TF_Import janela(root.dataFolder(), prompter, progresso);
    // The folder is read while the variables still point at the temporary home, since the window
    // was built under them.
    const QDir inicial = janela.findChild<carga::EscolhaArquivo *>(QStringLiteral("lb_Arq"))->directory();
    // The environment is restored before any check, because a failing QVERIFY returns at once and
    // would leave HOME changed. qgetenv gives a null array for an unset variable, so that case is
    // unset again rather than set to empty.
    qputenv("HOME", home);
    if (config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
    QVERIFY2(inicial.exists(), qPrintable(inicial.path()));
    QCOMPARE(inicial.absolutePath(), QDir(casa.path()).absolutePath());
}

// A path typed into the chooser, then one click on "Avançar >>": page "Ok".
void TestImportForm::caminhoDigitadoAvancaNoPrimeiroClique()
{
    TempRoot root;
    QTemporaryDir dir;
    const QString caminho = gravarCarga(dir, arquivo({kCabecalho, rD()}));
    FakePrompter prompter;
    NoProgress progresso;
    TF_Import janela(root.dataFolder(), prompter, progresso);
    // The window is shown and activated so that the typed keys reach the line edit and the
    // completer can open its popup.
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    auto *paginas = janela.findChild<QStackedWidget *>(QStringLiteral("nb_Doc"));
    auto *escolha = janela.findChild<carga::EscolhaArquivo *>(QStringLiteral("lb_Arq"));
    auto *nome = escolha->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(nome && nome->completer());
    nome->setFocus();
    QTest::keyClicks(nome, caminho);
    // Once the typed file's folder is read, any list of names has popped up.
    auto *modelo = escolha->findChild<QFileSystemModel *>();
    QVERIFY(modelo);
    // Polls until the model has read the folder and indexed the path as a file, and the completer
    // has at least one match.
    QTRY_VERIFY(modelo->index(caminho).isValid() && !modelo->isDir(modelo->index(caminho)) &&
                nome->completer()->completionCount() > 0);
    // The click as the window system delivers it, through any popup open over the window.
    auto *avancar = janela.findChild<QPushButton *>(QStringLiteral("cb_Avancar"));
    // The press goes to the window handle at the button's centre, in window coordinates, rather
    // than through click().
    QTest::mouseClick(janela.windowHandle(), Qt::LeftButton, {},
                      avancar->mapTo(&janela, avancar->rect().center()));
    QCOMPARE(paginas->currentIndex(), 1);
    QCOMPARE(janela.findChild<QLabel *>(QStringLiteral("lb_Arquivo"))->text(),
             QDir::toNativeSeparators(caminho));
}

// QTEST_MAIN creates the QApplication these widgets need.
QTEST_MAIN(TestImportForm)
#include "test_import_form.moc"
