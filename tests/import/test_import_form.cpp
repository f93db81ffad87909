#include "carga_teste.h"

#include "core/progress.h"
#include "import/forms/escolha_arquivo.h"
#include "import/forms/import_form.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QApplication>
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
    QCOMPARE(log->toPlainText(),
             (QStringList{QStringLiteral("5: Código de Resumo de Operações Inválido")} << sumario())
                 .join(QLatin1Char('\n')));
    QVERIFY(!janela.findChild<QPushButton *>(QStringLiteral("cb_Conclui"))->isEnabled());
    QVERIFY(!janela.findChild<QPushButton *>(QStringLiteral("cb_Voltar"))->isEnabled());
    QCOMPARE(cancel->text(), QStringLiteral("Fechar"));
}

QTEST_MAIN(TestImportForm)
#include "test_import_form.moc"
