/*
 * Drives the DS-MEE/EPPE form offscreen as a user would. A small Janela helper opens the form on a
 * taxpayer, types into its edits and reads them back, and one test opens it through the main
 * window's form registry instead. Before each test, init makes a temporary data folder with a VRTE
 * of 1,5 for 01/2001 to 04/2001, clears the fake prompter and pins today at 10/04/2001. After each
 * test, cleanup flushes deferred deletes before it resets the clock and frees the database and
 * folder. Prompts are answered from the FakePrompter's queues, and its recorded messages read as
 * "kind|title|text".
 */
#include "core/clock.h"
#include "dia/dados_dua.h"
#include "dia/forms/abrir_ds.h"
#include "dia/forms/ds.h"
#include "documents/forms/formularios_documento.h"
#include "ds_fixture.h"
#include "registry/contribuinte.h"
#include "shell/ajuda.h"
#include "shell/documento_aberto.h"
#include "shell/forms/db_edit.h"
#include "shell/forms/main_window.h"
#include "store/database.h"
#include "support/fake_prompter.h"
#include "support/registros_dia.h"
#include "support/temp_root.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace diads;
using namespace diads::dia;
using diads::test::kIe;

namespace {

// F_Ds over the test's data folder, handed the taxpayer as the main window hands it.
struct Janela
{
    // The form is built first, then opened on the taxpayer and shown. It must become the active
    // window before abrir can drive it.
    explicit Janela(test::FakePrompter &prompter)
        : form(novoFormularioDs(documento, ajuda, prompter, kIe).release())
    {
        documento.abrir(*form, kIe, QStringLiteral("Mercearia Boa Vista ME"));
        form->show();
        form->activateWindow();
    }
    // form is a QPointer, so if the form was already deleted (fecharDocumento followed by a flush
    // of deferred deletes), data() is null and the delete does nothing.
    ~Janela() { delete form.data(); }

    // Returns false when the form never becomes the active window. Otherwise the result tells
    // whether the form accepted the reference and stayed active, which referenciaRecusada relies
    // on for a refused month.
    bool abrir(const QString &ref)
    {
        if (!QTest::qWaitForWindowActive(form.data()))
            return false;
        form->abrirReferencia(ref);
        return form->isActive();
    }

    // Lookups go by object name among the form's descendants; texto expects a QLineEdit under that
    // name.
    template <typename T = QWidget> T *achar(const QString &nome) const { return form->findChild<T *>(nome); }
    QString texto(const QString &controle) const { return achar<QLineEdit>(controle)->text(); }

    // Types into an edit as the user does and leaves it with Tab.
    void digitar(const QString &controle, const QString &digitado)
    {
        auto *edit = achar<forms::DbEdit>(controle);
        edit->setFocus(Qt::TabFocusReason);
        // Selecting everything first makes the keystrokes replace the value already shown rather
        // than being inserted into it.
        edit->selectAll();
        QTest::keyClicks(edit, digitado);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // Declared before form, so both exist when form's initializer passes them to novoFormularioDs,
    // and both still exist when the destructor body deletes the form.
    DocumentoAberto documento;
    Ajuda ajuda;
    QPointer<TF_Ds> form;
};

} // namespace

// The DS-MEE/EPPE form driven as the user drives it, offscreen.
class TestDsForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void entregaPelaJanelaPrincipal();
    void colunaVrteECampo29();
    void referenciaRecusada();
    void mesesAnterioresAoEntrarNoCampo01();
    void formaForaDoPrazoTravaALinha52();
    void botoesDuaEntregamALinha();
    void fecharGravaEEliminarApaga();

private:
    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
    // Reassigned in each init so queued answers and recorded messages never carry over from one
    // test to the next.
    test::FakePrompter m_prompter;
};

void TestDsForm::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
    // Four months of VRTE at 1,5 cover the reference 03/2001 used below and the earlier months
    // listed in the campo 01 panel.
    for (const char *mes : {"200101", "200102", "200103", "200104"})
        test::gravarVrte(*m_db, QString::fromLatin1(mes), 1.5);
    m_prompter = test::FakePrompter();
    // Today is pinned so that due dates and the forma prompt behave the same on every run.
    diads::clock().setToday(QDate(2001, 4, 10));
}

void TestDsForm::cleanup()
{
    // Forms closed during a test go through deferred deletion; flushing here deletes them before
    // the clock is reset and the database they use is freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    diads::clock().reset();
    m_db.reset();
    m_root.reset();
}

void TestDsForm::entregaPelaJanelaPrincipal()
{
    TF_Princip principal;
    principal.show();
    FormulariosDocumento formularios(principal);
    // The callback given at registration does nothing here; the test only checks that the DsMee
    // kind becomes available and opens.
    registrarFormularioDs(formularios, [](TF_Ds &) {});
    QVERIFY(formularios.possui(TipoDocumento::DsMee));
    Contribuinte c = Contribuinte::novo();
    c.nrInscEst = kIe;
    c.dsRazaoSoc = QStringLiteral("Mercearia Boa Vista ME");
    QVERIFY(formularios.abrir(TipoDocumento::DsMee, c, QStringLiteral("03/2001")));

    QPointer<TF_Ds> form = principal.findChild<TF_Ds *>(QStringLiteral("F_Ds"));
    QVERIFY(form);
    auto *janela = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    // Opened through the main window, the form lives in a maximized MDI subwindow and becomes the
    // main window's current document form.
    QVERIFY(janela && janela->isMaximized());
    QVERIFY(form->isActive());
    QCOMPARE(principal.documento().formulario(), static_cast<DocumentForm *>(form.data()));
    QCOMPARE(form->reference(), QStringLiteral("03/2001"));
    // Once a reference is accepted its edit is disabled, the VRTE of 03/2001 appears in the label,
    // and the 200103 declaration is already stored.
    QVERIFY(!form->findChild<QLineEdit *>(QStringLiteral("me_RefSimpl"))->isEnabled());
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("p_UFIR"))->text(), QStringLiteral("VRTE:  1,5000"));
    QVERIFY(DeclaracaoDs::ler(*m_db, kIe, QStringLiteral("200103")));
    // Verifica and Eliminar follow the open form.
    QVERIFY(principal.findChild<QAction *>(QStringLiteral("Verifica"))->isEnabled());
    QVERIFY(principal.findChild<QAction *>(QStringLiteral("Eliminar"))->isEnabled());

    // The form only goes once deferred deletes are flushed, which is what turns the QPointer null.
    principal.documento().fecharDocumento();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!form);
    QVERIFY(!principal.findChild<QAction *>(QStringLiteral("Verifica"))->isEnabled());
}

// Typed amounts move the calculated campos and the VRTE column beside them.
void TestDsForm::colunaVrteECampo29()
{
    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2001")));
    // 30 000 / 1,5 = 20 000 VRTE: gross 700 VRTE; six of eight employees at 6 VRTE.
    j.digitar(QStringLiteral("VLRECMEN"), QStringLiteral("30000"));
    // One look per kind: a computed amount as a typed one, without separators.
    QCOMPARE(j.texto(QStringLiteral("VLRECMEN")), QStringLiteral("30000,00"));
    QCOMPARE(j.texto(QStringLiteral("VLRECMENUFIR")), QStringLiteral("20000,0000"));
    // Campos of other pages are reachable only after mudarPagina succeeds.
    QVERIFY(j.form->mudarPagina(PaginaDs::Apuracao));
    j.digitar(QStringLiteral("QTEMPREG"), QStringLiteral("8"));
    j.digitar(QStringLiteral("VLDEDAQ20"), QStringLiteral("200"));
    // 700 VRTE at 1,5 gives 1050,00, and six employees at 6 VRTE make 36 VRTE, which is 54,00 at
    // 1,5.
    QCOMPARE(j.texto(QStringLiteral("VLRECBRU")), QStringLiteral("1050,00"));
    QCOMPARE(j.texto(QStringLiteral("VLRECBRUUFIR")), QStringLiteral("700,0000"));
    QCOMPARE(j.texto(QStringLiteral("VLDEDEMPR")), QStringLiteral("54,00"));
    j.digitar(QStringLiteral("VLCOMPICMS"), QStringLiteral("60"));
    // 1050,00 less 54,00 and 200,00 of deductions, less 60,00 of campo 28.
    QCOMPARE(j.texto(QStringLiteral("VLICMSLIQ")), QStringLiteral("736,00"));
    // 736,00 / 1,5 = 490,666…, shown with the VRTE column's four decimals as 490,6667.
    QCOMPARE(j.texto(QStringLiteral("VLICMSLIQUFIR")), QStringLiteral("490,6667"));
    // The calculated campos and the VRTE column are read-only.
    QVERIFY(j.achar<QLineEdit>(QStringLiteral("VLICMSLIQ"))->isReadOnly());
    QVERIFY(j.achar<QLineEdit>(QStringLiteral("VLICMSLIQUFIR"))->isReadOnly());
    // Campo 28 above campo 27 leaves campo 29 at zero.
    j.digitar(QStringLiteral("VLCOMPICMS"), QStringLiteral("5000"));
    QCOMPARE(j.texto(QStringLiteral("VLICMSLIQ")), QStringLiteral("0,00"));
    // Line 45 and total 53 show campo 29 on the last page.
    j.digitar(QStringLiteral("VLCOMPICMS"), QStringLiteral("60"));
    QVERIFY(j.form->mudarPagina(PaginaDs::QuadrosDE));
    QCOMPARE(j.texto(QStringLiteral("VLICMSLIQ45")), QStringLiteral("736,00"));
    j.digitar(QStringLiteral("VLVENC46"), QStringLiteral("10"));
    QCOMPARE(j.texto(QStringLiteral("calc_VLVenc53")), QStringLiteral("746,00"));
    // A value refused by the rules keeps the one before.
    j.digitar(QStringLiteral("VLVENC46"), QStringLiteral("1,234"));
    // The refusal is reported through the prompter. The stored value is read from the declaration,
    // not the edit, to show it kept 10.
    QCOMPARE(m_prompter.messages.last(),
             QStringLiteral("Error|DIA/DS/CAFÉ|O número pode ter no máximo duas casas decimais!"));
    QCOMPARE(j.form->declaracao().declaracao().valor(u"VLVENC46").value(), 10.0);
}

void TestDsForm::referenciaRecusada()
{
    Janela j(m_prompter);
    // 01/2002 is refused with an error message, and the reference edit stays enabled so another
    // month can be typed.
    QVERIFY(!j.abrir(QStringLiteral("01/2002")));
    QCOMPARE(m_prompter.messages.last(),
             QStringLiteral(
                 "Error|Erro!|A partir da referência 01/2002 não deve ser utilizado este formato de DS."));
    QVERIFY(j.achar<QLineEdit>(QStringLiteral("me_RefSimpl"))->isEnabled());
    // The page change runs the rule again and stays.
    QVERIFY(!j.form->mudarPagina(PaginaDs::Apuracao));
    QCOMPARE(j.form->pagina(), PaginaDs::SaidasEntradas);
    // A refused reference stores no declaration.
    QVERIFY(!DeclaracaoDs::ler(*m_db, kIe, QStringLiteral("200201")));
}

void TestDsForm::mesesAnterioresAoEntrarNoCampo01()
{
    // Campo 01 amounts of 1500 and 3000 for the two previous months are 1000 and 2000 VRTE at 1,5,
    // which the panel's total of 3.000,0000 sums.
    test::gravarDs(*m_db, QStringLiteral("200101"), {{QStringLiteral("VLRECMEN"), 1500.0}});
    test::gravarDs(*m_db, QStringLiteral("200102"), {{QStringLiteral("VLRECMEN"), 3000.0}});
    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2001")));
    auto *painel = j.achar<QWidget>(QStringLiteral("p_Ajuda"));
    // The help panel appears only while campo 01 (VLRECEITA) has focus.
    QVERIFY(!painel->isVisible());
    j.achar<QWidget>(QStringLiteral("VLRECEITA"))->setFocus(Qt::TabFocusReason);
    QVERIFY(painel->isVisible());
    auto *grade = j.achar<QTableWidget>(QStringLiteral("DBGrid1"));
    // Row 1 is February: its amount, and in column 3 its VRTE, 3000 / 1,5 = 2000.
    QCOMPARE(grade->rowCount(), 3);
    QCOMPARE(grade->item(1, 0)->text(), QStringLiteral("FEV/2001"));
    QCOMPARE(grade->item(1, 1)->text(), QStringLiteral("3000,00"));
    QCOMPARE(grade->item(1, 3)->text(), QStringLiteral("2000,0000"));
    QCOMPARE(j.achar<QLabel>(QStringLiteral("lbl_Total"))->text(), QStringLiteral("Total  3.000,0000"));
    // Campo 01 takes four decimals; leaving it hides the panel.
    j.digitar(QStringLiteral("VLRECEITA"), QStringLiteral("3000,1234"));
    QVERIFY(!painel->isVisible());
    QCOMPARE(j.form->declaracao().declaracao().valor(u"VLRECEITA").value(), 3000.1234);
}

void TestDsForm::formaForaDoPrazoTravaALinha52()
{
    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2001")));
    // Queued answer for a date the prompter may ask for while the forma changes.
    m_prompter.dates = {QDate(2001, 4, 10)};
    auto *forma = j.achar<QWidget>(QStringLiteral("DBRdG_FrmApr"));
    QList<QRadioButton *> itens = forma->findChildren<QRadioButton *>();
    QCOMPARE(itens.size(), 4);
    itens.at(2)->click();
    QCOMPARE(j.form->declaracao().declaracao().texto(u"STORIGINAL"), QStringLiteral("2"));
    QVERIFY(j.form->mudarPagina(PaginaDs::QuadrosDE));
    QCOMPARE(j.texto(QStringLiteral("DBE_DTVenc52")), QStringLiteral("30/04/2001"));
    QVERIFY(j.achar<QLineEdit>(QStringLiteral("DBE_VLVenc52"))->isReadOnly());
    QVERIFY(!j.achar<QLineEdit>(QStringLiteral("VLVENC51"))->isReadOnly());
    itens.at(0)->click();
    QVERIFY(!j.achar<QLineEdit>(QStringLiteral("DBE_VLVenc52"))->isReadOnly());
    QVERIFY(j.form->declaracao().declaracao().vazio(u"DTVENC52"));
}

void TestDsForm::botoesDuaEntregamALinha()
{
    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2001")));
    auto *botao = j.achar<QToolButton>(QStringLiteral("SpeedButton10"));
    // The DUA button stays disabled until a printing callback is set.
    QVERIFY(!botao->isEnabled());
    QList<DadosDua> entregues;
    j.form->setImpressaoDua([&](const DadosDua &d) { entregues << d; });
    QVERIFY(botao->isEnabled());
    QVERIFY(j.form->mudarPagina(PaginaDs::Apuracao));
    QVERIFY(j.form->mudarPagina(PaginaDs::QuadrosDE));
    // Eight digits typed into the date edit are read as 10/04/2001.
    j.digitar(QStringLiteral("DTVENC46"), QStringLiteral("10042001"));
    // Typed and not left yet: the button takes it first.
    auto *valor = j.achar<forms::DbEdit>(QStringLiteral("VLVENC46"));
    valor->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(valor, QStringLiteral("125,50"));
    botao->click();
    // A single click delivers a single DadosDua. It carries the pending 125,50, the due date and
    // the reference, and the value also reaches the stored declaration.
    QCOMPARE(entregues.size(), 1);
    QCOMPARE(entregues.first().valor, 125.5);
    QCOMPARE(entregues.first().vencimento, QStringLiteral("10/04/2001"));
    QCOMPARE(entregues.first().referencia, QStringLiteral("03/2001"));
    QCOMPARE(DeclaracaoDs::ler(*m_db, kIe, QStringLiteral("200103"))->valor(u"VLVENC46").value(), 125.5);
}

void TestDsForm::fecharGravaEEliminarApaga()
{
    {
        Janela j(m_prompter);
        QVERIFY(j.abrir(QStringLiteral("03/2001")));
        j.digitar(QStringLiteral("VLSAIICMS"), QStringLiteral("80"));
        // Closing the document writes what was typed.
        j.documento.fecharDocumento();
        QCOMPARE(DeclaracaoDs::ler(*m_db, kIe, QStringLiteral("200103"))->valor(u"VLSAIICMS").value(), 80.0);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2001")));
    QCOMPARE(j.texto(QStringLiteral("VLSAIICMS")), QStringLiteral("80,00"));
    // The queued true confirms the deletion prompt. Afterwards the declaration is gone and no
    // document remains open.
    m_prompter.answers = {true};
    j.form->deleteDocument();
    QVERIFY(!DeclaracaoDs::ler(*m_db, kIe, QStringLiteral("200103")));
    QVERIFY(!j.documento.documentoAberto());
}

QTEST_MAIN(TestDsForm)
#include "test_ds_form.moc"
