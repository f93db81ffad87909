/*
 * Drives the TF_Dua window through its child widgets, found by object name, and checks what a user
 * would see: the prompter's messages, the edits' text, the layout, and the locks that come with a
 * line from another document. The helpers digitar and escolher set a widget's value and then emit
 * the signal the form listens to, so the form reacts as it would to real input. The print factory
 * given to TF_Dua either returns a recording canvas, whose pointer the test keeps to learn whether
 * printing started, or returns nullptr, which stands for a cancelled printer choice. Each test
 * builds its own tables, prompter and form, so no state passes between tests.
 */
#include "dua/formatos_dua.h"
#include "dua/forms/dua_form.h"
#include "reports/recording_canvas.h"
#include "support/fake_prompter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace diads;
using namespace diads::dua;

namespace {

// Builds the smallest tables the form needs: one taxpayer whose municipality code 00002 matches
// the only municipality, and two revenue codes for the list. Choosing the taxpayer copies that
// municipality's UF and its last field into ed_UF and ed_CDMunicip.
TabelasDua tabelas()
{
    TabelasDua t;
    Contribuinte c = Contribuinte::novo();
    c.nrInscEst = QStringLiteral("123.456.78-9");
    c.dsRazaoSoc = QStringLiteral("Comércio Exemplo Ltda");
    c.dsEndereco = QStringLiteral("Rua das Flores, 10");
    c.cdMunicip = QStringLiteral("00002");
    c.nrTelefone = QStringLiteral("2733334444");
    t.contribuintes << c;
    t.municipios << Municipio{QStringLiteral("00002"), QStringLiteral("Porto Alto"), QStringLiteral("VR"),
                              QStringLiteral("54321")};
    t.receitas << dia::CodigoReceita{QStringLiteral("1013"), QStringLiteral("ICMS")}
               << dia::CodigoReceita{QStringLiteral("1210"), QStringLiteral("ICMS FUNRES")};
    return t;
}

// Sets the text and then emits editingFinished, the signal the form acts on. setText does not emit
// it, so without the explicit emit no check or formatting would run.
void digitar(TF_Dua &f, const char *nome, const QString &texto)
{
    auto *e = f.findChild<QLineEdit *>(QString::fromLatin1(nome));
    QVERIFY(e);
    e->setText(texto);
    Q_EMIT e->editingFinished();
}

// Selects the entry whose item data equals valor and emits activated, which setCurrentIndex alone
// does not emit. A value found at index 0, or not found at all (-1), fails the check.
void escolher(TF_Dua &f, const char *nome, const QString &valor)
{
    auto *c = f.findChild<QComboBox *>(QString::fromLatin1(nome));
    QVERIFY(c);
    const int i = c->findData(valor);
    QVERIFY(i > 0);
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
}

} // namespace

class TestDuaForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void blankFormPrints();
    void layout();
    void lineFormLocks();
    void telefoneEDatasComoImpressos();
};

// Takes a blank form from a refused print to a successful one. The first OK reports the first
// empty box and never calls the factory, so gravado stays null. 01/10/2004 falls outside the
// due-date window for reference 03/2004, while 10/04/2004 is accepted. A negative fine is refused
// and its edit is cleared. A receita of 1000 less a credit of 100 shows as 900,00, and the receita
// is reformatted with a thousands dot and a decimal comma.
void TestDuaForm::blankFormPrints()
{
    test::FakePrompter prompter;
    reports::RecordingCanvas *gravado = nullptr;
    // The factory gives ownership of the canvas to the form and keeps a raw pointer, so gravado
    // becomes non-null only if the form actually asks for a canvas.
    TF_Dua f(PreenchimentoDua(tabelas()), prompter, [&gravado] {
        auto canvas = std::make_unique<reports::RecordingCanvas>();
        gravado = canvas.get();
        return std::unique_ptr<reports::Canvas>(std::move(canvas));
    });
    QCOMPARE(f.objectName(), QStringLiteral("F_DUA"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Documento Único de Arrecadação - DUA"));

    f.findChild<QPushButton *>("OKBtn")->click();
    QCOMPARE(prompter.messages, QStringList{"Error|DIA/DS/CAFÉ|Preencha a Razão Social"});
    QVERIFY(!gravado);

    escolher(f, "lc_DSRazSoc", "123.456.78-9");
    QCOMPARE(f.findChild<QLineEdit *>("ed_UF")->text(), QStringLiteral("VR"));
    QCOMPARE(f.findChild<QLineEdit *>("ed_CDMunicip")->text(), QStringLiteral("54321"));
    digitar(f, "ed_Refer", "03/2004");
    digitar(f, "ed_DTVenc", "01/10/2004");
    QCOMPARE(prompter.messages.last(), QStringLiteral("Error|DIA/DS/CAFÉ|Data de Vencimento Inválida"));
    digitar(f, "ed_DTVenc", "10/04/2004");
    escolher(f, "lc_CodReceita", "1013");
    digitar(f, "ed_Receita", "1000");
    digitar(f, "ed_Multas", "-1");
    QCOMPARE(prompter.messages.last(),
             QStringLiteral("Error|DIA/DS/CAFÉ|Os campos não podem ter valores negativos!"));
    QCOMPARE(f.findChild<QLineEdit *>("ed_Multas")->text(), QString());
    digitar(f, "ed_Credito", "100");
    QCOMPARE(f.findChild<QLineEdit *>("ed_Receita")->text(), QStringLiteral("1.000,00"));
    QCOMPARE(f.findChild<QLineEdit *>("ed_Total")->text(), QStringLiteral("900,00"));

    // Clearing the list first means the comparison sees only the messages produced by this print.
    prompter.messages.clear();
    f.findChild<QPushButton *>("OKBtn")->click();
    QCOMPARE(prompter.messages, QStringList{"Information|Atenção|Dua Impresso corretamente!"});
    QVERIFY(gravado);
}

// A 10-digit telephone, typed or taken from the register, shows every digit
// and prints as it shows; empty dates look as in every other window.
void TestDuaForm::telefoneEDatasComoImpressos()
{
    test::FakePrompter prompter;
    TF_Dua f(PreenchimentoDua(tabelas()), prompter, [] { return nullptr; });
    // The key clicks below need a shown, active window before they reach the edit.
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    auto *telefone = f.findChild<QLineEdit *>("ed_Telefone");
    // displayText includes the input mask's blank placeholders, which text() would leave out.
    QCOMPARE(f.findChild<QLineEdit *>("ed_DTVenc")->displayText(), QStringLiteral("__/__/____"));
    QCOMPARE(f.findChild<QLineEdit *>("ed_Refer")->displayText(), QStringLiteral("__/____"));

    escolher(f, "lc_DSRazSoc", "123.456.78-9");
    // The stored 2733334444 is shown as (27 )3333-4444. The area group has room for three digits,
    // as the printed 11-digit form (027) shows, so two digits leave one blank.
    QCOMPARE(telefone->displayText(), QStringLiteral("(27 )3333-4444"));
    digitar(f, "ed_Telefone", QString());
    telefone->setFocus();
    // Putting the cursor at the start after clearing makes the key clicks fill the mask from its
    // first position.
    telefone->home(false);
    QTest::keyClicks(telefone, QStringLiteral("2799887766"));
    // Tab moves focus away, so the edit's exit handling runs as it would for a user. Only the
    // digits are stored.
    QTest::keyClick(telefone, Qt::Key_Tab);
    QCOMPARE(f.preenchimento().dua().telefone, QStringLiteral("2799887766"));
    QCOMPARE(telefone->displayText(), QStringLiteral("(27 )9988-7766"));
    // The printed box (TestImpressaoDua) shows the same groups.
    QCOMPARE(dua::telefoneImpresso(f.preenchimento().dua().telefone), QStringLiteral("(27)9988-7766"));

    // A half-typed date leaves the edit and is refused by its rule.
    auto *vencimento = f.findChild<QLineEdit *>("ed_DTVenc");
    vencimento->setFocus();
    vencimento->home(false);
    // These four digits fill only the day and month, leaving the year positions blank.
    QTest::keyClicks(vencimento, QStringLiteral("1004"));
    QTest::keyClick(vencimento, Qt::Key_Tab);
    QCOMPARE(prompter.messages.last(), QStringLiteral("Error|DIA/DS/CAFÉ|Data de Vencimento Inválida"));
}

// ed_DSRazSoc lies over the text of lc_DSRazSoc and leaves its button free; the
// list of revenue codes opens wider than the box; "Impressora" is there.
void TestDuaForm::layout()
{
    test::FakePrompter prompter;
    TF_Dua f(PreenchimentoDua(tabelas()), prompter, [] { return nullptr; });
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    auto *lista = f.findChild<QComboBox *>("lc_DSRazSoc");
    auto *edit = f.findChild<QLineEdit *>("ed_DSRazSoc");
    // The edit shares the list's top-left corner, so it covers the list's own text.
    QCOMPARE(edit->geometry().left(), lista->geometry().left());
    QCOMPARE(edit->geometry().top(), lista->geometry().top());
    // The edit stops short of the list's right edge by less than two list heights, which leaves
    // the drop-down button uncovered.
    QVERIFY(edit->geometry().right() < lista->geometry().right());
    QVERIFY(lista->geometry().right() - edit->geometry().right() < lista->height() * 2);
    auto *receitas = f.findChild<QComboBox *>("lc_CodReceita");
    // The drop-down view is wider than forty average characters of the list's font, so it can be
    // wider than the closed box.
    QVERIFY(receitas->view()->minimumWidth() > 40 * receitas->fontMetrics().averageCharWidth());
    auto *impressora = f.findChild<QPushButton *>("BitBtn1");
    QVERIFY(impressora && impressora->isEnabled());
    QCOMPARE(impressora->text(), QStringLiteral("Impressora"));
}

// A form opened with daLinha hides the free-text taxpayer edit, makes receita, FUNRES and the
// reference read-only, and disables the revenue code list, while fines stay editable. FUNRES is
// locked here because the line's code 1013 takes none. The total starts at the line's amount,
// shown as 150,00.
void TestDuaForm::lineFormLocks()
{
    test::FakePrompter prompter;
    const dia::DadosDua linha{QStringLiteral("123.456.78-9"), QStringLiteral("03/2004"), 150.0,
                              QStringLiteral("1013"), QStringLiteral("10/04/2004")};
    // daLinha checks the line as it opens, and these values pass those checks, so construction
    // does not throw.
    TF_Dua f(PreenchimentoDua::daLinha(tabelas(), linha), prompter, [] { return nullptr; });
    QVERIFY(f.findChild<QLineEdit *>("ed_DSRazSoc")->isHidden());
    QVERIFY(f.findChild<QLineEdit *>("ed_Receita")->isReadOnly());
    QVERIFY(f.findChild<QLineEdit *>("ed_Funres")->isReadOnly());
    QVERIFY(f.findChild<QLineEdit *>("ed_Refer")->isReadOnly());
    QVERIFY(!f.findChild<QComboBox *>("lc_CodReceita")->isEnabled());
    QVERIFY(!f.findChild<QLineEdit *>("ed_Multas")->isReadOnly());
    QCOMPARE(f.findChild<QLineEdit *>("ed_Total")->text(), QStringLiteral("150,00"));
    // With the edit hidden, the list shows the line's taxpayer.
    QCOMPARE(f.findChild<QComboBox *>("lc_DSRazSoc")->currentText(), QStringLiteral("Comércio Exemplo Ltda"));
    // Cancelling the printer choice prints nothing and says nothing.
    f.findChild<QPushButton *>("OKBtn")->click();
    QVERIFY(prompter.messages.isEmpty());
}

QTEST_MAIN(TestDuaForm)
#include "test_dua_form.moc"
