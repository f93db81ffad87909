/*
 * Exercises the taxpayer dialog TF_Cont against a fresh database in a temporary data folder. A
 * FakePrompter records each message the dialog would show as "kind|caption|text", and an Ajuda
 * records the help file the dialog selects. init rebuilds the folder and database for every test
 * function and stores one taxpayer, 000.000.01-9, so the duplicate-registration path has a row to
 * hit. Each test opens the dialog with novo or alterar, shows it with mostrar, types into controls
 * found by object name and then moves the focus, because the field checks run when a control is
 * left.
 */
#include "registry/cadastro_contribuintes.h"
#include "registry/forms/cont.h"
#include "shell/ajuda.h"
#include "shell/forms/db_edit.h"
#include "shell/forms/db_lookup_combo.h"
#include "shell/forms/db_radio_group.h"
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
using diads::forms::DbEdit;
using diads::test::FakePrompter;

// The taxpayer dialog driven as the user does: masked edits with their exit
// checks, the municipality lookup with its UF, the OK rule through the window and
// the change mode.
class TestContForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void leavingTheInscricao_data();
    void leavingTheInscricao();
    void okRuleMessagesInOrder_data();
    void okRuleMessagesInOrder();
    void changeModeDisablesTheInscricao();
    void tabGoesThroughTheFieldsInOrder();

private:
    // Shows the dialog and waits until it has the focus.
    bool mostrar(TF_Cont &cont);
    // Focuses `nome` (leaving the control that had the focus) and types `texto`
    // from its first position.
    void digitar(TF_Cont &cont, const char *nome, const QString &texto);
    // findChild searches every descendant of the dialog and returns nullptr when no child of type
    // T has that name; the callers use the result directly.
    template <typename T> T *controle(TF_Cont &cont, const char *nome)
    {
        return cont.findChild<T *>(QString::fromLatin1(nome));
    }

    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
    // Holds the messages of the current test function only; init replaces it with a fresh one.
    FakePrompter m_prompter;
    Ajuda m_ajuda;
};

void TestContForm::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
    // The member outlives the test functions, so without this reset one function's messages would
    // show up in the next one's comparisons.
    m_prompter = FakePrompter();
    // This stored registration is the one the "already registered" row types as 000000019, and the
    // one changeModeDisablesTheInscricao edits.
    test::gravarContribuinte(*m_db, test::contribuinte(QStringLiteral("000.000.01-9")));
}

void TestContForm::cleanup()
{
    // The database is released before the folder that holds its files is removed.
    m_db.reset();
    m_root.reset();
}

bool TestContForm::mostrar(TF_Cont &cont)
{
    cont.show();
    cont.activateWindow();
    // Returns false if the window never becomes active; the tests check it because every exit
    // check they assert on depends on real focus changes.
    return QTest::qWaitForWindowActive(&cont);
}

void TestContForm::digitar(TF_Cont &cont, const char *nome, const QString &texto)
{
    auto *edit = controle<QLineEdit>(cont, nome);
    // Taking the focus makes the previously focused control lose it, which runs that control's
    // exit check before anything is typed here.
    edit->setFocus(Qt::TabFocusReason);
    // Moves the cursor to position 0 without selecting, so the typed characters fill a mask from
    // its start instead of being added after the existing text.
    edit->home(false);
    QTest::keyClicks(edit, texto);
}

void TestContForm::leavingTheInscricao_data()
{
    QTest::addColumn<QString>("antes"); // typed and accepted first
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("saindoPara"); // the control that takes the focus
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("guardado");
    const QString invalida = QStringLiteral("Error|DIA/DS/CAFÉ|Inscrição Estadual Invalida!");
    const QString branco = QStringLiteral("   .   .  - "); // as a new taxpayer starts
    QTest::newRow("valid") << ""
                           << "123456789"
                           << "ME_Cnpj"
                           << ""
                           << "123.456.78-9";
    QTest::newRow("wrong check digit") << ""
                                       << "123456780"
                                       << "ME_Cnpj" << invalida << branco;
    // The check also fires when the inscrição is left for DBEdit2, and with only eight digits the
    // value stays blank.
    QTest::newRow("eight digits") << ""
                                  << "12345678"
                                  << "DBEdit2" << invalida << branco;
    QTest::newRow("already registered") << ""
                                        << "000000019"
                                        << "ME_Cnpj"
                                        << "Error|DIA/DS/CAFÉ|Registro já Existente!" << branco;
    // The first value is accepted, then a wrong check digit is refused, and the stored value stays
    // "123.456.78-9" while the refused text stays on screen.
    QTest::newRow("refused keeps the accepted value") << "123456789"
                                                      << "123456780"
                                                      << "ME_Cnpj" << invalida << "123.456.78-9";
    // Leaving for Cancelar skips the check, so even the wrong check digit becomes the value; the
    // dialog is then closed through that button below.
    QTest::newRow("no check while leaving for Cancelar") << ""
                                                         << "123456780"
                                                         << "BitBtn1"
                                                         << ""
                                                         << "123.456.78-0";
}

void TestContForm::leavingTheInscricao()
{
    QFETCH(QString, antes);
    QFETCH(QString, digitado);
    QFETCH(QString, saindoPara);
    QFETCH(QString, mensagem);
    QFETCH(QString, guardado);

    TF_Cont cont(*m_db, m_prompter, m_ajuda);
    cont.novo();
    QVERIFY(mostrar(cont));
    auto *ie = controle<DbEdit>(cont, "ME_InscEst");
    QVERIFY(ie->hasFocus());
    // A new taxpayer opens with the focus on the inscrição and the ICMS help file selected.
    QCOMPARE(m_ajuda.arquivo(), QStringLiteral("Help\\ICMS.HLP"));
    // The earlier value is accepted by leaving for ME_Cnpj, which must raise no message.
    if (!antes.isEmpty()) {
        digitar(cont, "ME_InscEst", antes);
        controle<QWidget>(cont, "ME_Cnpj")->setFocus(Qt::TabFocusReason);
        QVERIFY(m_prompter.messages.isEmpty());
    }

    digitar(cont, "ME_InscEst", digitado);
    // The qPrintable buffer lasts only until the end of this statement, which is enough because
    // controle copies it into a QString at once.
    controle<QWidget>(cont, qPrintable(saindoPara))->setFocus(Qt::TabFocusReason);

    QCOMPARE(m_prompter.messages, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // A refused text stays for correction, with the focus; the field keeps its value.
    QCOMPARE(ie->hasFocus(), !mensagem.isEmpty());
    QCOMPARE(ie->value().toString(), guardado);
    if (saindoPara == QLatin1String("BitBtn1")) {
        // Clicking Cancelar closes the dialog as rejected.
        QTest::mouseClick(controle<QPushButton>(cont, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(cont.result(), int(QDialog::Rejected));
        QVERIFY(!cont.isVisible());
    }
}

void TestContForm::okRuleMessagesInOrder_data()
{
    QTest::addColumn<int>("preenchidos"); // fields filled, in the order of the OK rule
    QTest::addColumn<QString>("mensagem");
    // With nothing filled, clicking OK first takes the focus from the inscrição, so its own exit
    // check gives the only message and the OK rule is not reached.
    QTest::newRow("nothing: the exit of the inscrição comes first") << 0 << "Inscrição Estadual Invalida!";
    QTest::newRow("inscrição") << 1 << "Preencha o número do C.N.P.J.!";
    QTest::newRow("and CNPJ") << 2 << "Preencha a razão social!";
    QTest::newRow("and razão social") << 3 << "Preencha o Endereço!";
    QTest::newRow("and endereço") << 4 << "Preencha o Município!";
    QTest::newRow("and município") << 5 << "Preecnha o Tipo de Declaração!";
    QTest::newRow("and tipo") << 6 << "Preencha o nome do Representante Legal!";
    QTest::newRow("and representante") << 7 << "Preencha o número do C.P.F.!";
    QTest::newRow("everything") << 8 << "";
}

void TestContForm::okRuleMessagesInOrder()
{
    QFETCH(int, preenchidos);
    QFETCH(QString, mensagem);

    TF_Cont cont(*m_db, m_prompter, m_ajuda);
    cont.novo();
    QVERIFY(mostrar(cont));
    // Fill steps in the order the OK rule checks them; running the first preenchidos leaves the
    // next field empty. For example, 3 fills inscrição, CNPJ and razão social, so OK then asks for
    // the Endereço.
    const std::function<void()> preencher[] = {
        [&] { digitar(cont, "ME_InscEst", QStringLiteral("123456789")); },
        [&] { digitar(cont, "ME_Cnpj", QStringLiteral("11222333000181")); },
        [&] { digitar(cont, "DBEdit2", QStringLiteral("Comercio Vitoria")); },
        [&] { digitar(cont, "DBEdit5", QStringLiteral("Rua Sete, 7")); },
        [&] {
            // Typing the start of a name picks a municipality; the checks below expect code 56049
            // and UF VG for "Alto".
            auto *municipio = controle<forms::DbLookupCombo>(cont, "DBLookupComboBox1");
            municipio->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(municipio, QStringLiteral("Alto"));
        },
        [&] { controle<QRadioButton>(cont, "rg_TipoEmp_0")->click(); },
        [&] { digitar(cont, "DBEdit3", QStringLiteral("Maria Souza")); },
        [&] { digitar(cont, "ME_CPF", QStringLiteral("12345678909")); },
    };
    for (int i = 0; i < preenchidos; ++i)
        preencher[i]();
    // The click moves the focus off the last filled control, so that control's exit check runs
    // before the OK rule.
    QTest::mouseClick(controle<QPushButton>(cont, "BC_Ok"), Qt::LeftButton);

    if (mensagem.isEmpty()) {
        QVERIFY(m_prompter.messages.isEmpty());
        QCOMPARE(cont.result(), int(QDialog::Accepted));
        // Accepting only closes the dialog; gravar is the step that writes the taxpayer, and it
        // returns true on success.
        QVERIFY(cont.gravar());
        const std::optional<Contribuinte> c =
            CadastroContribuintes(*m_db).buscar(QStringLiteral("123.456.78-9"));
        QVERIFY(c);
        // The CNPJ and CPF typed as plain digits are stored with their mask separators.
        QCOMPARE(c->cnpj, QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(c->dsRazaoSoc, QStringLiteral("Comercio Vitoria"));
        QCOMPARE(c->cdMunicip, QStringLiteral("56049"));
        QCOMPARE(c->tpDoc, std::optional<int>(kTpDocDia));
        // The café box and the qualification group were never touched, so they are stored as "N"
        // and 0.
        QCOMPARE(c->stCafe, QStringLiteral("N"));
        QCOMPARE(c->cdQualific, 0);
        QCOMPARE(c->nrCpf, QStringLiteral("123.456.789-09"));
    } else {
        QCOMPARE(m_prompter.messages, QStringList{QStringLiteral("Error|DIA/DS/CAFÉ|") + mensagem});
        QVERIFY(cont.isVisible());
        // A refused OK stores nothing and leaves the dialog open.
        QVERIFY(!CadastroContribuintes(*m_db).existe(QStringLiteral("123.456.78-9")));
    }
    // The UF follows the municipality chosen.
    QCOMPARE(controle<QLineEdit>(cont, "Ed_Uf")->text(), preenchidos >= 5 ? QStringLiteral("VG") : QString());
}

void TestContForm::changeModeDisablesTheInscricao()
{
    Contribuinte c = test::contribuinte(QStringLiteral("000.000.01-9"), kTpDocDsMee, true);
    TF_Cont cont(*m_db, m_prompter, m_ajuda);
    cont.alterar(c);
    QVERIFY(mostrar(cont));
    auto *ie = controle<DbEdit>(cont, "ME_InscEst");
    // In change mode the inscrição is disabled but still shows the stored registration.
    QVERIFY(!ie->isEnabled());
    QCOMPARE(ie->value().toString(), c.nrInscEst);
    // The focus starts on the razão social because the inscrição cannot take it.
    QVERIFY(controle<QWidget>(cont, "DBEdit2")->hasFocus());
    QCOMPARE(controle<QLineEdit>(cont, "Ed_Uf")->text(), QStringLiteral("VG"));
    QVERIFY(controle<QRadioButton>(cont, "rg_TipoEmp_1")->isChecked());

    // The registration is in the register, yet no IE check runs.
    digitar(cont, "DBEdit2", QStringLiteral("Novo Nome "));
    // This sets qualification 3, checked on the stored row below.
    controle<QRadioButton>(cont, "RG_Tipo_3")->click();
    QTest::mouseClick(controle<QPushButton>(cont, "BC_Ok"), Qt::LeftButton);
    QVERIFY(m_prompter.messages.isEmpty());
    QCOMPARE(cont.result(), int(QDialog::Accepted));
    QVERIFY(cont.gravar());

    const std::optional<Contribuinte> gravado = CadastroContribuintes(*m_db).buscar(c.nrInscEst);
    QVERIFY(gravado);
    QVERIFY(gravado->dsRazaoSoc.startsWith(QStringLiteral("Novo Nome ")));
    QCOMPARE(gravado->cdQualific, 3);
    QCOMPARE(gravado->tpDoc, std::optional<int>(kTpDocDsMee));
    QCOMPARE(gravado->stCafe, QStringLiteral("S"));
    // Changing overwrites the existing taxpayer instead of adding one, so the register still holds
    // one.
    QCOMPARE(CadastroContribuintes(*m_db).lista().size(), 1);
}

void TestContForm::tabGoesThroughTheFieldsInOrder()
{
    TF_Cont cont(*m_db, m_prompter, m_ajuda);
    cont.alterar(test::contribuinte(QStringLiteral("000.000.01-9")));
    QVERIFY(mostrar(cont));
    QStringList ordem;
    // There are 13 reachable stops, so 14 presses record a full cycle and the return to its start,
    // showing that the chain wraps after BitBtn1 through ME_Cnpj back to DBEdit2. Each radio group
    // is a single stop.
    for (int i = 0; i < 14; ++i) {
        ordem << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The disabled inscrição and the read-only UF are left out.
    QCOMPARE(ordem, (QStringList{"DBEdit2", "DBEdit5", "DBLookupComboBox1", "DBEdit1", "DBEdit4",
                                 "rg_TipoEmp_0", "cbx_Cafe", "DBEdit3", "ME_CPF", "RG_Tipo_0", "BC_Ok",
                                 "BitBtn1", "ME_Cnpj", "DBEdit2"}));
    // Leaving each field of a valid stored taxpayer raises no message.
    QVERIFY(m_prompter.messages.isEmpty());
}

QTEST_MAIN(TestContForm)
#include "test_cont_form.moc"
