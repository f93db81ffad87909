/*
 * Tests the pending-report window TF_Pend offscreen: its controls before any report, the value
 * mostrar returns for each way of closing it, and the same window reached through
 * dia::VerificarPendenciasDIA and a WidgetPrompter. Both mostrar and the verification block in a
 * modal loop, so quandoAberta must be called before them. It queues a zero-delay timer that runs
 * inside that loop, finds the active modal TF_Pend, copies its title, list lines and button
 * visibility into a Vista, then closes it through fechar. Expected report lines come from
 * test::relatorio in the fixture.
 */
#include "core/clock.h"
#include "dia/verificacao_dia.h"
#include "shell/forms/data.h"
#include "shell/forms/pend.h"
#include "shell/forms/widget_prompter.h"
#include "support/temp_root.h"
#include "verificacao_fixture.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace diads;
using diads::test::kIe;

// The report window F_Pend, offscreen: its controls, the buttons of each mode,
// and what each way of closing it returns.
class TestVerificacaoPend : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void janelaAntesDoRelatorio();
    void fechamento_data();
    void fechamento();
    void verificacaoNaJanela_data();
    void verificacaoNaJanela();
};

namespace {

// What the modal window showed, read once it is up; then it is closed `como`.
struct Vista
{
    // Stays false when the timer finds no modal TF_Pend, so QVERIFY(vista.aberta) fails if the
    // window never opened.
    bool aberta = false;
    QString titulo;
    QStringList linhas;
    bool cancelarVisivel = false;
    bool okVisivel = false;
};

// Declared ahead because the lambda in quandoAberta calls it.
void fechar(TF_Pend &janela, const QString &como);

void quandoAberta(Vista &vista, const QString &como)
{
    // A zero timeout fires on the first event-loop pass, which is the modal loop the tested call
    // starts. vista is captured by reference, so it must outlive that call; `como` is copied.
    QTimer::singleShot(0, [&vista, como] {
        // If the active modal widget is not a TF_Pend, the lambda returns and vista keeps its
        // defaults.
        auto *janela = qobject_cast<TF_Pend *>(QApplication::activeModalWidget());
        if (!janela)
            return;
        vista.aberta = true;
        vista.titulo = janela->windowTitle();
        const auto *lista = janela->findChild<QListWidget *>(QStringLiteral("LB_Erro"));
        for (int i = 0; i < lista->count(); ++i)
            vista.linhas << lista->item(i)->text();
        // Read while the window is shown, so it reflects whether the caller asked for Cancelar.
        vista.cancelarVisivel = janela->findChild<QPushButton *>(QStringLiteral("cb_Cancel"))->isVisible();
        vista.okVisivel = janela->findChild<QPushButton *>(QStringLiteral("cb_OK"))->isVisible();
        fechar(*janela, como);
    });
}

void fechar(TF_Pend &janela, const QString &como)
{
    // Any other string, such as "fechar" in the data, falls through to close(), the title-bar
    // path.
    if (como == QLatin1String("ok"))
        janela.findChild<QPushButton *>(QStringLiteral("cb_OK"))->click();
    else if (como == QLatin1String("cancelar"))
        janela.findChild<QPushButton *>(QStringLiteral("cb_Cancel"))->click();
    else if (como == QLatin1String("enter"))
        QTest::keyClick(&janela, Qt::Key_Return);
    else if (como == QLatin1String("esc"))
        QTest::keyClick(&janela, Qt::Key_Escape);
    else
        janela.close();
}

} // namespace

void TestVerificacaoPend::janelaAntesDoRelatorio()
{
    TF_Pend janela;
    QCOMPARE(janela.objectName(), QStringLiteral("F_Pend"));
    QCOMPARE(janela.windowTitle(), QStringLiteral("Verificando Pendências..."));
    auto *lista = janela.findChild<QListWidget *>(QStringLiteral("LB_Erro"));
    QVERIFY(lista);
    // A fixed-pitch font keeps padded report lines such as "Total de Erros        ===>    1"
    // aligned.
    QVERIFY(QFontInfo(lista->font()).fixedPitch());
    auto *ok = janela.findChild<QPushButton *>(QStringLiteral("cb_OK"));
    // OK being the default button is what makes Enter accept in the fechamento rows.
    QVERIFY(ok && ok->isDefault());
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(janela.findChild<QPushButton *>(QStringLiteral("cb_Cancel"))->text(),
             QStringLiteral("Cancelar"));
}

void TestVerificacaoPend::fechamento_data()
{
    QTest::addColumn<bool>("comCancelar");
    QTest::addColumn<QString>("como");
    QTest::addColumn<bool>("esperado");
    // Columns: whether Cancelar is shown, how to close, and mostrar's result. Only OK and Enter
    // return true; Esc returns false even with Cancelar hidden.
    QTest::newRow("OK") << false << "ok" << true;
    QTest::newRow("Enter presses the default OK") << true << "enter" << true;
    QTest::newRow("Cancelar") << true << "cancelar" << false;
    QTest::newRow("Esc") << false << "esc" << false;
    QTest::newRow("title bar close") << true << "fechar" << false;
}

void TestVerificacaoPend::fechamento()
{
    QFETCH(bool, comCancelar);
    QFETCH(QString, como);
    QFETCH(bool, esperado);
    // With one error and count 1 this gives "Erros", the error line, "", "Total de Erros
    // ===>    1", "", "Observações", "", "Total de Observações  ===>    0".
    const QStringList linhas = test::relatorio({QStringLiteral(". Informe o Tipo do Documento.")}, 1);
    TF_Pend janela;
    Vista vista;
    quandoAberta(vista, como);
    // Blocks until fechar closes the window from inside the modal loop.
    QCOMPARE(janela.mostrar(kIe, linhas, comCancelar), esperado);
    QVERIFY(vista.aberta);
    QCOMPARE(vista.titulo, QStringLiteral("Pendências Verificadas [081.234.56-7]"));
    QCOMPARE(vista.linhas, linhas);
    QCOMPARE(vista.cancelarVisivel, comCancelar);
    QVERIFY(vista.okVisivel);
}

void TestVerificacaoPend::verificacaoNaJanela_data()
{
    QTest::addColumn<bool>("interativo");
    QTest::addColumn<QString>("como");
    QTest::addColumn<bool>("esperado");
    // interativo true is the main-window mode with Cancelar hidden. False is generation, where
    // Cancelar shows and choosing it makes aceito false.
    QTest::newRow("main window: OK") << true << "ok" << true;
    QTest::newRow("generation: Cancelar stops it") << false << "cancelar" << false;
}

// Through the windows' Prompter: the verification runs, its corrections are
// posted, and F_Pend shows its report in the caller's mode.
void TestVerificacaoPend::verificacaoNaJanela()
{
    QFETCH(bool, interativo);
    QFETCH(QString, como);
    QFETCH(bool, esperado);
    test::TempRoot root;
    root.createDataFolder();
    store::Database db(root.dataFolder());
    // A 03/2004 declaration with DIATIPO 0 and none of the cost fields, which produces the blank
    // Custos e Despesas error.
    test::gravarDeclaracaoVerificada(db, QStringLiteral("03/2004"), {{"DIATIPO", 0}});
    diads::clock().setToday(QDate(2004, 4, 10));
    Vista vista;
    // Queued before the verification, which opens F_Pend modally through the prompter.
    quandoAberta(vista, como);
    TF_Data data;
    WidgetPrompter prompter(nullptr, data);
    QCOMPARE(dia::VerificarPendenciasDIA(db, kIe, QStringLiteral("03/2004"), interativo, prompter).aceito,
             esperado);
    QVERIFY(vista.aberta);
    QCOMPARE(vista.linhas,
             test::relatorio(
                 {QStringLiteral(". Existem campos no quadro Custos e Despesas em branco, preencha com "),
                  QStringLiteral("  zero os campos sem valor a declarar.")},
                 1));
    QCOMPARE(vista.cancelarVisivel, !interativo);
    // Checked after both rows, including Cancelar, so the correction is stored whatever the report
    // window returns.
    QCOMPARE(dia::DeclaracaoDia::ler(db, kIe, QStringLiteral("03/2004"))->texto(u"DSOUTROS39"),
             QStringLiteral("Valor Estoque Final (2004)"));
}

QTEST_MAIN(TestVerificacaoPend)
#include "test_verificacao_pend.moc"
