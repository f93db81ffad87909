/*
 * Drives the taxpayer list window TF_NovoDoc with real clicks and keystrokes on a new database for
 * each test. FakePrompter stands in for message boxes, and a help object is passed in as well. A
 * dialog opened by a button is handled by a callback given to whenModal just before the click, and
 * that callback fills the dialog and closes it. Widgets are found by object name. estados reports
 * which buttons are enabled so the whole button state can be compared after an action, and celula
 * reads grid cells through the DbGrid model. Saved taxpayers are checked through
 * CadastroContribuintes directly on the database.
 */
#include "documents/forms/novo_doc.h"
#include "registry/cadastro_contribuintes.h"
#include "shell/ajuda.h"
#include "shell/forms/db_grid.h"
#include "shell/forms/db_lookup_combo.h"
#include "shell/modal_watcher.h"
#include "store/database.h"
#include "support/fake_prompter.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace diads;
using diads::forms::DbGrid;
using diads::test::FakePrompter;
using diads::test::whenModal;

// The register part of the list window: its buttons follow the register, "&Novo"
// and "&Alterar" go through the taxpayer dialog, "&Excluir" through its guards.
class TestNovoDocForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newTaxpayerEnablesTheButtons();
    void changeKeepsTheRegistration();
    void deleteGuardsAndConfirmation();
    void okNeedsAddressMunicipalityAndCnpj();
    void tabGoesFromTheGridThroughTheButtons();

private:
    // Shows and activates the window and waits until it is active; false makes the calling QVERIFY
    // fail before any key or click is sent.
    bool mostrar(TF_NovoDoc &lista);
    static QPushButton *botao(QWidget *janela, const char *nome)
    {
        return janela->findChild<QPushButton *>(QString::fromLatin1(nome));
    }
    static QStringList estados(TF_NovoDoc &lista); // enabled buttons, in the window's order
    static QString celula(TF_NovoDoc &lista, int linha, int coluna)
    {
        // Reads the display value of one cell of the grid's model. Row 0 is the first taxpayer in
        // the grid's order.
        return lista.findChild<DbGrid *>(QStringLiteral("DB_Grade"))
            ->gridModel()
            .index(linha, coluna)
            .data()
            .toString();
    }

    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
    // Replaced by a new FakePrompter in init, so queued answers and recorded messages never carry
    // over between tests.
    FakePrompter m_prompter;
    Ajuda m_ajuda;
};

namespace {

// Types `texto` into the edit `nome` of the dialog from its first position.
void digitar(QWidget *dialogo, const char *nome, const QString &texto)
{
    auto *edit = dialogo->findChild<QLineEdit *>(QString::fromLatin1(nome));
    // Focus goes in by tab and the cursor moves to the start without selecting, so the typed
    // digits fill the edit from its first position. For example, "123456789" comes out as
    // "123.456.78-9" in the grid.
    edit->setFocus(Qt::TabFocusReason);
    edit->home(false);
    QTest::keyClicks(edit, texto);
}

} // namespace

void TestNovoDocForm::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
    m_prompter = FakePrompter();
}

void TestNovoDocForm::cleanup()
{
    m_db.reset();
    m_root.reset();
}

bool TestNovoDocForm::mostrar(TF_NovoDoc &lista)
{
    lista.show();
    lista.activateWindow();
    return QTest::qWaitForWindowActive(&lista);
}

QStringList TestNovoDocForm::estados(TF_NovoDoc &lista)
{
    QStringList habilitados;
    // The order is the window's button order, so the list compared in each test also shows which
    // buttons are disabled.
    for (const char *nome : {"BitBtn1", "BitBtn2", "BitBtn3", "CB_Ok", "BC_Cancel"}) {
        if (botao(&lista, nome)->isEnabled())
            habilitados << QString::fromLatin1(nome);
    }
    return habilitados;
}

void TestNovoDocForm::newTaxpayerEnablesTheButtons()
{
    TF_NovoDoc lista(*m_db, m_prompter, m_ajuda);
    QVERIFY(mostrar(lista));
    QCOMPARE(lista.windowTitle(), QStringLiteral("Novo Documento"));
    // With an empty register, only new and cancel are enabled.
    QCOMPARE(estados(lista), (QStringList{"BitBtn1", "BC_Cancel"}));

    // Set at the end of the callback, so the check below proves the dialog was opened and filled.
    bool preenchido = false;
    whenModal([&](QWidget *cont) {
        QCOMPARE(cont->objectName(), QStringLiteral("F_Cont"));
        QVERIFY(QTest::qWaitForWindowActive(cont));
        digitar(cont, "ME_InscEst", QStringLiteral("123456789"));
        digitar(cont, "ME_Cnpj", QStringLiteral("11222333000181"));
        digitar(cont, "DBEdit2", QStringLiteral("Armazem Central"));
        digitar(cont, "DBEdit5", QStringLiteral("Av. Norte, 1"));
        auto *municipio = cont->findChild<forms::DbLookupCombo *>(QStringLiteral("DBLookupComboBox1"));
        municipio->setFocus(Qt::TabFocusReason);
        // Typing "Barra" into the lookup picks the municipality that is saved as code 56103.
        QTest::keyClicks(municipio, QStringLiteral("Barra"));
        cont->findChild<QRadioButton *>(QStringLiteral("rg_TipoEmp_1"))->click();
        cont->findChild<QWidget *>(QStringLiteral("cbx_Cafe"))->setFocus();
        // Together with the company-type radio button, this checkbox shows up as "DS-MEE/CAFÉ" in
        // the grid's third column.
        QTest::keyClick(cont->findChild<QWidget *>(QStringLiteral("cbx_Cafe")), Qt::Key_Space);
        digitar(cont, "DBEdit3", QStringLiteral("Ana Lima"));
        // The CPF is typed as 11 bare digits and saved formatted as "111.111.111-11".
        digitar(cont, "ME_CPF", QStringLiteral("11111111111"));
        QTest::mouseClick(botao(cont, "BC_Ok"), Qt::LeftButton);
        preenchido = true;
    });
    QTest::mouseClick(botao(&lista, "BitBtn1"), Qt::LeftButton);

    QVERIFY(preenchido);
    QVERIFY(m_prompter.messages.isEmpty());
    // Once a taxpayer exists, all five buttons are enabled.
    QCOMPARE(estados(lista), (QStringList{"BitBtn1", "BitBtn2", "BitBtn3", "CB_Ok", "BC_Cancel"}));
    QCOMPARE(celula(lista, 0, 0), QStringLiteral("123.456.78-9"));
    QCOMPARE(celula(lista, 0, 1), QStringLiteral("Armazem Central"));
    QCOMPARE(celula(lista, 0, 2), QStringLiteral("DS-MEE/CAFÉ"));
    const std::optional<Contribuinte> c = CadastroContribuintes(*m_db).buscar(QStringLiteral("123.456.78-9"));
    QVERIFY(c);
    QCOMPARE(c->cdMunicip, QStringLiteral("56103"));
    QCOMPARE(c->nrCpf, QStringLiteral("111.111.111-11"));

    // The same registration a second time: refused as the dialog leaves the edit.
    whenModal([&](QWidget *cont) {
        QVERIFY(QTest::qWaitForWindowActive(cont));
        digitar(cont, "ME_InscEst", QStringLiteral("123456789"));
        QTest::mouseClick(botao(cont, "BC_Ok"), Qt::LeftButton);
        // The duplicate is reported when OK is pressed, before the dialog closes; the dialog's
        // BitBtn1 then leaves it without saving.
        QCOMPARE(m_prompter.messages,
                 QStringList{QStringLiteral("Error|DIA/DS/CAFÉ|Registro já Existente!")});
        QTest::mouseClick(botao(cont, "BitBtn1"), Qt::LeftButton);
    });
    QTest::mouseClick(botao(&lista, "BitBtn1"), Qt::LeftButton);
    // The register still holds the single taxpayer from the first dialog.
    QCOMPARE(CadastroContribuintes(*m_db).lista().size(), 1);
}

void TestNovoDocForm::changeKeepsTheRegistration()
{
    // The grid lists "000.000.01-9" first, so row 1 is "123.456.78-9"; the helper names each
    // taxpayer "Comércio" plus its registration.
    test::gravarContribuinte(*m_db, test::contribuinte(QStringLiteral("000.000.01-9")));
    test::gravarContribuinte(*m_db, test::contribuinte(QStringLiteral("123.456.78-9")));
    TF_NovoDoc lista(*m_db, m_prompter, m_ajuda);
    QVERIFY(mostrar(lista));
    lista.findChild<DbGrid *>(QStringLiteral("DB_Grade"))->setCurrentRow(1);

    whenModal([&](QWidget *cont) {
        QVERIFY(QTest::qWaitForWindowActive(cont));
        auto *ie = cont->findChild<QLineEdit *>(QStringLiteral("ME_InscEst"));
        // When changing a taxpayer, the registration is shown but disabled, and focus starts on
        // the company name.
        QVERIFY(!ie->isEnabled());
        QCOMPARE(ie->text(), QStringLiteral("123.456.78-9"));
        auto *razao = cont->findChild<QLineEdit *>(QStringLiteral("DBEdit2"));
        QVERIFY(razao->hasFocus());
        // Selecting everything first makes the typing replace the old name instead of adding to
        // it.
        razao->selectAll();
        QTest::keyClicks(razao, QStringLiteral("Outro Nome"));
        QTest::mouseClick(botao(cont, "BC_Ok"), Qt::LeftButton);
    });
    QTest::mouseClick(botao(&lista, "BitBtn2"), Qt::LeftButton);

    QVERIFY(m_prompter.messages.isEmpty());
    // Only the selected row changed, and the selection stays on row 1 after the dialog closes.
    QCOMPARE(celula(lista, 1, 1), QStringLiteral("Outro Nome"));
    QCOMPARE(celula(lista, 0, 1), QStringLiteral("Comércio 000.000.01-9"));
    QCOMPARE(lista.findChild<DbGrid *>(QStringLiteral("DB_Grade"))->currentRow(), 1);
}

void TestNovoDocForm::deleteGuardsAndConfirmation()
{
    const QString ie = QStringLiteral("123.456.78-9");
    test::gravarContribuinte(*m_db, test::contribuinte(ie));
    test::gravarCafe(*m_db, ie, QStringLiteral("200401"));
    TF_NovoDoc lista(*m_db, m_prompter, m_ajuda);
    QVERIFY(mostrar(lista));

    // A taxpayer with a coffee declaration is refused before any confirmation is asked.
    QTest::mouseClick(botao(&lista, "BitBtn3"), Qt::LeftButton);
    QCOMPARE(
        m_prompter.messages,
        QStringList{QStringLiteral(
            "Error|DIA/DS/CAFÉ|Existe uma Declaração cadastrada para este usuário! Impossivel deletar.")});
    QVERIFY(CadastroContribuintes(*m_db).existe(ie));

    m_db->exec(QStringLiteral("delete from deccafe"));
    m_prompter.messages.clear();
    // With the declaration gone, the confirmation is asked; answering no keeps the taxpayer.
    m_prompter.answers = {false};
    QTest::mouseClick(botao(&lista, "BitBtn3"), Qt::LeftButton);
    QCOMPARE(m_prompter.messages, QStringList{QStringLiteral("Question|Confirma?|Confirma Deleção?")});
    QVERIFY(CadastroContribuintes(*m_db).existe(ie));

    m_prompter.answers = {true};
    QTest::mouseClick(botao(&lista, "BitBtn3"), Qt::LeftButton);
    QVERIFY(!CadastroContribuintes(*m_db).existe(ie));
    // Deleting the last taxpayer empties the grid and brings back the empty-register button state.
    QCOMPARE(estados(lista), (QStringList{"BitBtn1", "BC_Cancel"}));
    QCOMPARE(lista.findChild<DbGrid *>(QStringLiteral("DB_Grade"))->rowCount(), 0);
}

void TestNovoDocForm::okNeedsAddressMunicipalityAndCnpj()
{
    Contribuinte c = test::contribuinte(QStringLiteral("123.456.78-9"));
    // The CNPJ holds only its separators, which counts as not filled in.
    c.cnpj = QStringLiteral("  .   .   /    -  ");
    test::gravarContribuinte(*m_db, c);
    TF_NovoDoc lista(*m_db, m_prompter, m_ajuda);
    QVERIFY(mostrar(lista));

    // OK refuses such a taxpayer. The window stays open and no document kind is chosen.
    QTest::mouseClick(botao(&lista, "CB_Ok"), Qt::LeftButton);
    QCOMPARE(m_prompter.messages,
             QStringList{QStringLiteral(
                 "Error|DIA/DS/CAFÉ|O Contribuinte não possui Endereço/Municipio/CNPJ preenchidos!")});
    QVERIFY(lista.isVisible());
    QCOMPARE(lista.tipo(), TipoDocumento::Nenhum);
}

void TestNovoDocForm::tabGoesFromTheGridThroughTheButtons()
{
    test::gravarContribuinte(*m_db, test::contribuinte(QStringLiteral("123.456.78-9")));
    TF_NovoDoc lista(*m_db, m_prompter, m_ajuda);
    QVERIFY(mostrar(lista));
    QStringList ordem;
    // Seven tabs start on the grid, pass through the five buttons and wrap back to the grid.
    for (int i = 0; i < 7; ++i) {
        ordem << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(ordem,
             (QStringList{"DB_Grade", "BitBtn1", "BitBtn2", "BitBtn3", "CB_Ok", "BC_Cancel", "DB_Grade"}));
}

QTEST_MAIN(TestNovoDocForm)
#include "test_novo_doc_form.moc"
