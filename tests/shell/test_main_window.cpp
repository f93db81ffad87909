/*
 * Drives TF_Princip, the main window, against FakeDocumentForm to fix its menus, its layout and
 * how commands react to the open document. Each command is an AcaoPrincipal whose QAction can be
 * found by enum value or by object name. conectar attaches a callback, enables the item, and can
 * first close the document or require that none stays open. The window mirrors its DocumentoAberto
 * in status panels. It writes the configuration before closing the document on a close request,
 * opens help files from the Help folder under the paths root, and asks once per run whether to
 * show the opening news.
 */
#include "core/paths.h"
#include "core/user_error.h"
#include "fake_document_form.h"
#include "modal_watcher.h"
#include "shell/forms/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

using namespace diads;
using diads::test::FakeDocumentForm;
using diads::test::whenModal;

// Lets the guard kind travel through a QTest data column.
Q_DECLARE_METATYPE(TF_Princip::Guarda)

class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void menuItems_data();
    void menuItems();
    void menuOrderAndSeparators();
    void everyActionHasItsItem();
    void layout();
    void statusFollowsDocumentAndFechar();
    void verificaAndEliminarForward();
    void closeRequest_data();
    void closeRequest();
    void helpItemOpensManualAndFollowsDocument();
    void missingHelpFileShowsError();
    void conectarGuards_data();
    void conectarGuards();
    void conectarShowsRefusal();
    void openingNews_data();
    void openingNews();

private:
    // Replaced in init, which also deletes the previous test's folder.
    std::unique_ptr<QTemporaryDir> m_root;
};

namespace {
// What a captured message box showed.
struct Capturado
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Reads the next message box and closes it.
std::shared_ptr<Capturado> capturarMensagem()
{
    // The result is shared with the watcher callback because the box is read later, while it runs
    // modally, after this function has returned.
    auto capturado = std::make_shared<Capturado>();
    whenModal([capturado](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            capturado->caption = box->windowTitle();
            capturado->text = box->text();
            capturado->icon = box->icon();
        }
        // Any modal dialog, message box or not, is closed so that the test never blocks.
        modal->close();
    });
    return capturado;
}

// Opens a document through the window's own context, so the window reacts as it would to a real
// form.
void abrirDocumento(TF_Princip &w, FakeDocumentForm &form)
{
    w.documento().abrir(form, QStringLiteral("082.123.45-6"), QStringLiteral("A & B Comércio de Café Ltda"));
    w.documento().referenciaAberta(QStringLiteral("05/2004"));
}
} // namespace

void TestMainWindow::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    // Each test points the application paths at its own empty folder, so help files exist only
    // where that test writes them.
    setPaths(Paths(m_root->path()));
}

void TestMainWindow::menuItems_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");

    // One row per menu item: the object name of the parent menu (empty for a top-level menu), the
    // item's object name, its caption, and whether it starts enabled.
    struct Row
    {
        const char *menu, *name, *caption;
        bool enabled;
    };
    // Only the top-level menus, Sair1 and the Ajuda1 items start enabled. Every other command
    // waits for conectar or for an open document.
    const Row rows[] = {
        {"", "Documento1", "&Documento", true},
        {"Documento1", "Abrir1", "&Abrir...", false},
        {"Documento1", "Eliminar", "&Eliminar", false},
        {"Documento1", "Fechar", "&Fechar", false},
        {"Documento1", "ConsultarDocumentosporContribuinte1",
         "&Consultar/Excluir Documentos por Contribuinte...", false},
        {"Documento1", "EmitirEspelhoDeclaraoCafCru1", "E&mitir Espelho das Declarações...", false},
        {"Documento1", "PreencherDUAAleatrio1", "Preencher &DUA Aleatório...", false},
        {"Documento1", "Verifica", "&Verificar Pendências...", false},
        {"Documento1", "GerarDisquetepEntregarDRF1", "&Gerar Disquete p/ Entrega...", false},
        {"Documento1", "GerarDisquetepEntregausandoZEB1", "Gerar Disquete p/ Entrega usando &ZEB...", false},
        {"Documento1", "EmitirRecibos1", "Emitir &Recibos p/ Entregar à ARE...", false},
        {"Documento1", "EmitirRelaodosDocumentosGravadosnoDisquete1",
         "Emitir Relação dos D&ocumentos Gravados no Disquete...", false},
        {"Documento1", "Sair1", "&Sair", true},
        {"", "Internet1", "&Internet", true},
        {"Internet1", "AtualizaDados1", "&Atualizar Dados...", false},
        {"Internet1", "Configuracaoes1", "Co&nfigurações", false},
        {"Internet1", "ConsultaDadosEnviados1", "&Consultar Dados Enviados...", false},
        {"Internet1", "EnviarDeclaraesdoDisquetepelaInternet1", "&Enviar Declarações do Disquete...", false},
        {"Internet1", "ObterNovaVerso1", "&Obter Nova Versão", false},
        {"Internet1", "EmitirRecibos2", "Emitir &Recibos...", false},
        {"Internet1", "EmitirRelaodeDocumentosGravadosnoDisquete1",
         "Emitir Relação dos &Documentos Enviados no Disquete...", false},
        {"", "Utilitrios", "&Utilitários", true},
        {"Utilitrios", "TabeladeUFIR1", "&Tabela de VRTE...", false},
        {"Utilitrios", "Saidas1", "&Saídas Acumuladas no Ano...", false},
        {"Utilitrios", "CopiadeSegurana1", "&Copia de Segurança...", false},
        {"Utilitrios", "ImportarDocumentos1", "&Importar Documentos...", false},
        {"Utilitrios", "Reorganizarndices1", "&Reorganizar Índices", false},
        {"", "Ajuda1", "&Ajuda", true},
        {"Ajuda1", "ManualCompleto1", "Manual DIA-ICMS e DS - (Até Dez/2002) ...", true},
        {"Ajuda1", "ManualCompleto2", "Manual DIA-ICMS e DS e DS Indústria - (Jan até Dez/2003) ...", true},
        {"Ajuda1", "ManualDIAICMSeDSeDSIndstriaApartirde20041",
         "Manual DIA-ICMS e DS e DS Indústria - (A partir de Jan/2004) ...", true},
        {"Ajuda1", "LegislacaoDia1", "Lei 7000/2001...", true},
        {"Ajuda1", "Lei7468", "Lei 7468/2003...", true},
        {"Ajuda1", "Lei76841", "Lei 7684...", true},
        {"Ajuda1", "ManualCompletoDS1", "Manual DS-MEE/EPPE(Até 2001)...", true},
        {"Ajuda1", "LegilaodaDS1", "Decreto Nº 4.373-N/98...", true},
        {"Ajuda1", "ManualDeclMovimentoCaf1", "Manual Decl. Movimento Café...", true},
        {"Ajuda1", "ImportarDocumentos2", "Importar Documentos...", true},
        {"Ajuda1", "Sobre", "Sobre...", true},
    };
    for (const Row &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.menu) << QString::fromLatin1(row.name)
                                << QString::fromUtf8(row.caption) << row.enabled;
}

void TestMainWindow::menuItems()
{
    QFETCH(QString, menu);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    TF_Princip w;
    QAction *a = w.acao(name);
    QVERIFY(a);
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->isEnabled(), enabled);
    if (menu.isEmpty()) {
        QVERIFY(w.menuBar()->actions().contains(a));
    } else {
        // Submenus are found by object name among the children of the menu bar.
        auto *parent = w.menuBar()->findChild<QMenu *>(menu);
        QVERIFY(parent);
        QVERIFY(parent->actions().contains(a));
    }
    // Only "&Abrir..." has a shortcut.
    QCOMPARE(a->shortcut(),
             name == QLatin1String("Abrir1") ? QKeySequence(Qt::CTRL | Qt::Key_A) : QKeySequence());
}

void TestMainWindow::everyActionHasItsItem()
{
    TF_Princip w;
    const QString naoDisponivel = QStringLiteral("Função ainda não disponível nesta versão.");
    // Every AcaoPrincipal value below kQuantidadeAcoes must give an action, and it must be the
    // same QAction as the one found by its name.
    for (int i = 0; i < kQuantidadeAcoes; ++i) {
        const auto item = AcaoPrincipal(i);
        QAction *a = w.acao(item);
        QVERIFY(a);
        QCOMPARE(a, w.acao(nomeAcao(item)));
        // A disabled item says why, until its feature is connected.
        QCOMPARE(a->statusTip(), a->isEnabled() || item == AcaoPrincipal::Eliminar ||
                                         item == AcaoPrincipal::Fechar || item == AcaoPrincipal::Verificar
                                     ? QString()
                                     : naoDisponivel);
    }
    // Connecting a callback clears the not-available tip. Eliminar, Fechar and Verificar never
    // carry that tip because they follow the open document rather than a connection.
    w.conectar(AcaoPrincipal::TabelaVrte, [] {});
    QVERIFY(w.acao(AcaoPrincipal::TabelaVrte)->statusTip().isEmpty());
}

void TestMainWindow::menuOrderAndSeparators()
{
    TF_Princip w;
    // Lists a menu's items by object name in display order, with separators shown as their names
    // in brackets.
    const auto ordem = [&](const char *menu) {
        QStringList names;
        const auto actions = w.menuBar()->findChild<QMenu *>(QString::fromLatin1(menu))->actions();
        for (const QAction *a : actions)
            names << (a->isSeparator() ? QStringLiteral("[%1]").arg(a->objectName()) : a->objectName());
        return names.join(QLatin1Char(','));
    };
    QCOMPARE(ordem("Documento1"),
             QStringLiteral("Abrir1,Eliminar,Fechar,[N1],ConsultarDocumentosporContribuinte1,"
                            "EmitirEspelhoDeclaraoCafCru1,[N2],PreencherDUAAleatrio1,[N3],Verifica,"
                            "GerarDisquetepEntregarDRF1,GerarDisquetepEntregausandoZEB1,EmitirRecibos1,"
                            "EmitirRelaodosDocumentosGravadosnoDisquete1,[N4],Sair1"));
    QCOMPARE(ordem("Internet1"),
             QStringLiteral("AtualizaDados1,Configuracaoes1,ConsultaDadosEnviados1,"
                            "EnviarDeclaraesdoDisquetepelaInternet1,ObterNovaVerso1,[N5],EmitirRecibos2,"
                            "EmitirRelaodeDocumentosGravadosnoDisquete1"));
    QCOMPARE(
        ordem("Utilitrios"),
        QStringLiteral("TabeladeUFIR1,Saidas1,[N6],CopiadeSegurana1,ImportarDocumentos1,Reorganizarndices1"));
    QCOMPARE(ordem("Ajuda1"),
             QStringLiteral("ManualCompleto1,ManualCompleto2,ManualDIAICMSeDSeDSIndstriaApartirde20041,"
                            "LegislacaoDia1,Lei7468,Lei76841,[N7],ManualCompletoDS1,LegilaodaDS1,[N8],"
                            "ManualDeclMovimentoCaf1,[N9],ImportarDocumentos2,[N10],Sobre"));
    QStringList menus;
    for (const QAction *a : w.menuBar()->actions())
        menus << a->objectName();
    // The menu bar holds exactly these four menus, in this order.
    QCOMPARE(menus, QStringList({"Documento1", "Internet1", "Utilitrios", "Ajuda1"}));
}

void TestMainWindow::layout()
{
    TF_Princip w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.objectName(), QStringLiteral("F_Princip"));
    QCOMPARE(w.windowTitle(), QStringLiteral("DIA / DS / Movimento de Café Cru - Versão 7.25"));
    // The client area starts at 632 by 434 pixels.
    QCOMPARE(w.centralWidget()->size(), QSize(632, 434));
    // It may be resized and maximised; the open document fills it.
    QCOMPARE(w.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    w.resize(1200, 800);
    QCOMPARE(w.size(), QSize(1200, 800));
    QCOMPARE(w.areaDocumentos()->width(), 1200);
    // Returning to the starting size fixes the status-bar positions checked below: at 632 pixels
    // wide, the last panel ends at x 631.
    w.resize(632, 453);

    auto *abrir = w.findChild<QToolButton *>(QStringLiteral("SB_Abrir"));
    auto *verifica = w.findChild<QToolButton *>(QStringLiteral("SB_Verifica"));
    QVERIFY(abrir && verifica);
    QCOMPARE(abrir->toolTip(), QStringLiteral("Abrir Documento"));
    QCOMPARE(verifica->toolTip(), QStringLiteral("Verificar Pendencias"));
    QCOMPARE(abrir->size(), QSize(25, 24));
    QVERIFY(abrir->autoRaise() && verifica->autoRaise());
    QVERIFY(!verifica->isEnabled());
    // The bar holding the tool buttons and the status panels starts at the top and is 24 pixels
    // high.
    QCOMPARE(abrir->geometry().top(), 0);

    auto *inscEst = w.findChild<QLabel *>(QStringLiteral("InscEst"));
    auto *pRazSoc = w.findChild<QFrame *>(QStringLiteral("p_RazSoc"));
    auto *dtRef = w.findChild<QLabel *>(QStringLiteral("P_DTRef"));
    QVERIFY(inscEst && pRazSoc && dtRef);
    // Wide enough for the longest inscrição at any font, with a margin on each side.
    QVERIFY(inscEst->contentsRect().width() >
            inscEst->fontMetrics().horizontalAdvance(QStringLiteral("999.999.99-9")));
    // The company-name panel takes most of what the bar leaves (352 of 491 parts); the
    // inscrição panel's width follows its font, so the share moves by a few pixels.
    QVERIFY2(qAbs(pRazSoc->width() - 352) <= 8, qPrintable(QString::number(pRazSoc->width())));
    QCOMPARE(inscEst->height(), 24);
    // The reference panel fills the rest of the bar.
    QCOMPARE(dtRef->geometry().right(), 631);
    // All three panels draw sunken frames.
    for (const QFrame *panel : {static_cast<QFrame *>(inscEst), pRazSoc, static_cast<QFrame *>(dtRef)})
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
    // Documents open below the bar.
    QCOMPARE(w.areaDocumentos()->geometry().top(), 24);
}

void TestMainWindow::statusFollowsDocumentAndFechar()
{
    TF_Princip w;
    FakeDocumentForm form(TipoDocumento::Dia, QStringLiteral("05/2004"));
    abrirDocumento(w, form);

    auto *razSoc = w.findChild<QLabel *>(QStringLiteral("RazSoc"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("InscEst"))->text(), QStringLiteral("082.123.45-6"));
    QCOMPARE(razSoc->text(), QStringLiteral("A & B Comércio de Café Ltda"));
    // Plain text keeps a company name containing & or < from being taken as rich text.
    QCOMPARE(razSoc->textFormat(), Qt::PlainText);
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("P_DTRef"))->text(), QStringLiteral("05/2004"));
    // An open document enables Eliminar, Fechar and Verifica, along with the Verifica tool button.
    for (const char *name : {"Eliminar", "Fechar", "Verifica"})
        QVERIFY2(w.acao(QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(w.findChild<QToolButton *>(QStringLiteral("SB_Verifica"))->isEnabled());

    // Fechar closes the document with posting on, clears the three panels and disables the same
    // items again.
    w.acao(QStringLiteral("Fechar"))->trigger();

    QCOMPARE(form.closes, QList<bool>{true});
    QVERIFY(!w.documento().documentoAberto());
    for (const char *name : {"InscEst", "RazSoc", "P_DTRef"})
        QVERIFY2(w.findChild<QLabel *>(QString::fromLatin1(name))->text().isEmpty(), name);
    for (const char *name : {"Eliminar", "Fechar", "Verifica"})
        QVERIFY2(!w.acao(QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(!w.findChild<QToolButton *>(QStringLiteral("SB_Verifica"))->isEnabled());
}

void TestMainWindow::verificaAndEliminarForward()
{
    TF_Princip w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    FakeDocumentForm form(TipoDocumento::DsMee, QStringLiteral("05/2001"));
    abrirDocumento(w, form);

    // The tool button and the menu item reach the same verification, so two triggers give two
    // calls.
    QTest::mouseClick(w.findChild<QToolButton *>(QStringLiteral("SB_Verifica")), Qt::LeftButton);
    w.acao(QStringLiteral("Verifica"))->trigger();
    QCOMPARE(form.verifications, 2);
    // Eliminar forwards exactly once to the form's own delete.
    w.acao(QStringLiteral("Eliminar"))->trigger();
    QCOMPARE(form.deletions, 1);
}

void TestMainWindow::closeRequest_data()
{
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("document closes") << false;
    QTest::newRow("document refuses to close") << true;
}

void TestMainWindow::closeRequest()
{
    QFETCH(bool, staysOpen);
    TF_Princip w;
    QStringList passos;
    FakeDocumentForm form(TipoDocumento::Cafe, QStringLiteral("05/2004"));
    form.staysOpen = staysOpen;
    abrirDocumento(w, form);
    // The configuration is written before the document is closed.
    w.definirGravacaoConfiguracao([&] { passos << QStringLiteral("config:%1").arg(form.closes.size()); });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // close() returns false, and the window stays visible, when the document refuses to close.
    QCOMPARE(w.close(), !staysOpen);
    // The configuration is written exactly once, before any close has been recorded, even when the
    // document then refuses.
    QCOMPARE(passos, QStringList{QStringLiteral("config:0")});
    // The close request reaches the form exactly once.
    QCOMPARE(form.closes.size(), 1);
    QCOMPARE(w.isVisible(), staysOpen);
}

void TestMainWindow::helpItemOpensManualAndFollowsDocument()
{
    const QString help = m_root->path() + QStringLiteral("/C/QUOR/DIA-DS/Help");
    QVERIFY(QDir().mkpath(help));
    QFile f(help + QStringLiteral("/ICMSManu.HLP"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html><head><title>Manual DIA-ICMS e DS</title></head><body><p>Conteúdo do "
            "manual</p></body></html>");
    f.close();

    TF_Princip w;
    w.ajuda() = Ajuda(QStringList{});
    FakeDocumentForm form(TipoDocumento::DsMee, QStringLiteral("05/2001"));
    abrirDocumento(w, form);

    // ManualCompleto1 shows the manual in a tb_Ajuda browser whose window title comes from the
    // HTML title.
    w.acao(QStringLiteral("ManualCompleto1"))->trigger();

    auto *browser = w.findChild<QTextBrowser *>(QStringLiteral("tb_Ajuda"));
    QVERIFY(browser);
    QVERIFY(browser->window()->isVisible());
    QCOMPARE(browser->toPlainText(), QStringLiteral("Conteúdo do manual"));
    QCOMPARE(browser->window()->windowTitle(), QStringLiteral("Manual DIA-ICMS e DS"));
    // Context help keeps following the open DS-MEE/EPPE.
    QCOMPARE(w.ajuda().arquivo(), QStringLiteral("Help\\DS.HLP"));
}

void TestMainWindow::missingHelpFileShowsError()
{
    TF_Princip w;
    w.ajuda() = Ajuda(QStringList{});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    const auto mensagem = capturarMensagem();
    w.acao(QStringLiteral("Lei7468"))->trigger();

    // A missing file is reported with the caption Erro!, a critical icon, the file name and the
    // Help folder in native form.
    QCOMPARE(mensagem->caption, QStringLiteral("Erro!"));
    QCOMPARE(mensagem->text,
             QStringLiteral("O arquivo de ajuda Lei7468.HLP não foi encontrado em:\n") +
                 QDir::toNativeSeparators(m_root->path() + QStringLiteral("/C/QUOR/DIA-DS/Help")));
    QCOMPARE(mensagem->icon, QMessageBox::Critical);
    // No browser is created for a file that was not found.
    QVERIFY(!w.findChild<QTextBrowser *>(QStringLiteral("tb_Ajuda")));
    // With no document open the help file stays the one just chosen.
    QCOMPARE(w.ajuda().arquivo(), QStringLiteral("Help\\Lei7468.HLP"));
}

void TestMainWindow::conectarGuards_data()
{
    // Each row gives the guard, whether the form refuses to close, the expected number of close
    // requests and whether the callback runs.
    QTest::addColumn<TF_Princip::Guarda>("guarda");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<int>("closes");
    QTest::addColumn<bool>("runs");
    // With no guard the document is left alone. FecharDocumento tries to close and runs the
    // callback either way. SemDocumento runs it only if the close succeeded.
    QTest::newRow("no guard") << TF_Princip::Guarda::Nenhuma << false << 0 << true;
    QTest::newRow("close, document closes") << TF_Princip::Guarda::FecharDocumento << false << 1 << true;
    QTest::newRow("close, document stays") << TF_Princip::Guarda::FecharDocumento << true << 1 << true;
    QTest::newRow("require none, document closes") << TF_Princip::Guarda::SemDocumento << false << 1 << true;
    QTest::newRow("require none, document stays") << TF_Princip::Guarda::SemDocumento << true << 1 << false;
}

void TestMainWindow::conectarGuards()
{
    QFETCH(TF_Princip::Guarda, guarda);
    QFETCH(bool, staysOpen);
    QFETCH(int, closes);
    QFETCH(bool, runs);
    TF_Princip w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    FakeDocumentForm form(TipoDocumento::Dia, QStringLiteral("05/2004"));
    form.staysOpen = staysOpen;
    abrirDocumento(w, form);
    int executadas = 0;
    // Abrir stays disabled, even with a document open, until conectar attaches a callback.
    QVERIFY(!w.findChild<QToolButton *>(QStringLiteral("SB_Abrir"))->isEnabled());

    w.conectar(
        AcaoPrincipal::Abrir, [&] { ++executadas; }, guarda);

    // The tool button is the same command as the menu item.
    auto *sbAbrir = w.findChild<QToolButton *>(QStringLiteral("SB_Abrir"));
    QVERIFY(w.acao(QStringLiteral("Abrir1"))->isEnabled());
    QVERIFY(sbAbrir->isEnabled());
    // Clicking the tool button goes through the same guard as the menu item.
    QTest::mouseClick(sbAbrir, Qt::LeftButton);
    QCOMPARE(form.closes.size(), closes);
    QCOMPARE(executadas, runs ? 1 : 0);
}

void TestMainWindow::conectarShowsRefusal()
{
    TF_Princip w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A UserError thrown by a connected callback is shown in a critical message box rather than
    // propagated.
    w.conectar(AcaoPrincipal::TabelaVrte, [] {
        throw UserError(QStringLiteral("Atenção"), QStringLiteral("Tabela em uso.\rTente novamente."));
    });

    const auto mensagem = capturarMensagem();
    w.acao(QStringLiteral("TabeladeUFIR1"))->trigger();

    QCOMPARE(mensagem->caption, QStringLiteral("Atenção"));
    // A bare carriage return in the refusal text becomes a newline in the box.
    QCOMPARE(mensagem->text, QStringLiteral("Tabela em uso.\nTente novamente."));
    QCOMPARE(mensagem->icon, QMessageBox::Critical);
}

void TestMainWindow::openingNews_data()
{
    // exibir is what the read callback returns; desmarcar says whether the user unticks the
    // checkbox before confirming.
    QTest::addColumn<bool>("exibir");
    QTest::addColumn<bool>("desmarcar");
    QTest::newRow("shown, unticked") << true << true;
    QTest::newRow("shown, kept") << true << false;
    QTest::newRow("not shown") << false << false;
}

void TestMainWindow::openingNews()
{
    QFETCH(bool, exibir);
    QFETCH(bool, desmarcar);
    TF_Princip w;
    int lidas = 0;
    QList<bool> guardados;
    // The first callback reads whether to show the news, and the second stores the checkbox state
    // once the dialog is confirmed.
    w.definirNovidadesAbertura(
        [&] {
            ++lidas;
            return exibir;
        },
        [&](bool valor) { guardados << valor; });
    QString janela;
    bool marcadoAoAbrir = false;
    if (exibir) {
        whenModal([&](QWidget *modal) {
            janela = modal->objectName();
            auto *chk = modal->findChild<QCheckBox *>(QStringLiteral("Chk_Exibir"));
            marcadoAoAbrir = chk->isChecked();
            if (desmarcar)
                chk->setChecked(false);
            modal->findChild<QPushButton *>(QStringLiteral("Btn_Ok"))->click();
        });
    }

    w.show();
    // The read happens when the window is shown, possibly only after the event loop runs, hence
    // the polling comparison.
    QTRY_COMPARE(lidas, 1);
    if (exibir) {
        // The stored value is the checkbox state at confirmation. Since the box starts ticked, the
        // value is false only when it was unticked.
        QTRY_COMPARE(guardados, QList<bool>{!desmarcar});
        QCOMPARE(janela, QStringLiteral("F_NovidadesAbertura"));
        QVERIFY(marcadoAoAbrir);
    } else {
        // A short wait gives a late dialog or a late store the chance to show up.
        QTest::qWait(20);
        QVERIFY(guardados.isEmpty());
    }
    // Shown once per run, not at every show.
    w.hide();
    w.show();
    QTest::qWait(20);
    // Hiding and showing the window again must not read the setting a second time.
    QCOMPARE(lidas, 1);
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
