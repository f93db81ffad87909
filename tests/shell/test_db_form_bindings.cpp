/*
 * Drives the form-binding layer through Qt Test. A table of Binding rows is handed to
 * FormBindings, which builds one widget per row as a child of a form and ties it to a field of a
 * DataSource. Each test builds its own prompter, source, form and bindings in that order, then
 * adds rows, and opens a record on the source where shown or stored values are checked. Tests that
 * send keys or read the focus widget first wait for the form to become the active window.
 */
#include "core/money.h"
#include "core/user_error.h"
#include "shell/forms/data_source.h"
#include "shell/forms/db_check_box.h"
#include "shell/forms/db_edit.h"
#include "shell/forms/db_memo.h"
#include "shell/forms/form_bindings.h"
#include "store/catalogue.h"
#include "support/fake_prompter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace diads;
using namespace diads::forms;
using diads::test::FakePrompter;

// A form as a table of bindings: controls built from rows, found by the system's
// names, bound to the record, locked and unlocked.
class TestDbFormBindings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controlsAreFoundByName_data();
    void controlsAreFoundByName();
    void controlsShowAndStoreTheRecord();
    void geometryAndOptions();
    void everyAmountOfTheDeclarationFromOneTable();
    void lockAndUnlock();
    void misuseIsRefused();
    void handlesShareOneInterface();
};

namespace {

// Shared row table, built once on the first call. Its order is the tab order and the order of the
// handles add returns, and handlesShareOneInterface indexes it by position: row 0 is DBEdit2, row
// 5 is rg_TipoEmp, nine rows in all. Rows without a kind become line edits, as
// controlsAreFoundByName expects.
const QList<Binding> &cadastro()
{
    // The lookup row maps the stored code to a pair of display texts, and the combo shows the
    // first of them. Radio buttons are named after their group with a suffix, _0 to _3 here, where
    // the suffix and the stored value coincide.
    static const QList<Binding> bindings = {
        {.objectName = QStringLiteral("DBEdit2"),
         .field = QStringLiteral("DSRAZAOSOC"),
         .caption = QStringLiteral("Razão Social")},
        {.objectName = QStringLiteral("DBEdit5"),
         .field = QStringLiteral("DSENDERECO"),
         .caption = QStringLiteral("Endereço")},
        {.objectName = QStringLiteral("DBLookupComboBox1"),
         .field = QStringLiteral("CDMUNICIP"),
         .kind = ControlKind::Lookup,
         .caption = QStringLiteral("Município"),
         .lookupRows = {{QStringLiteral("00202"), {QStringLiteral("Vitória"), QStringLiteral("ES")}}},
         .dropDownWidth = 305},
        {.objectName = QStringLiteral("DBEdit1"),
         .field = QStringLiteral("NRTELEFONE"),
         .caption = QStringLiteral("Telefone")},
        {.objectName = QStringLiteral("DBEdit4"),
         .field = QStringLiteral("NRFAX"),
         .caption = QStringLiteral("Fax")},
        {.objectName = QStringLiteral("rg_TipoEmp"),
         .field = QStringLiteral("TPDOC"),
         .kind = ControlKind::RadioGroup,
         .caption = QStringLiteral("Tipo de Declaração"),
         .items = {{QStringLiteral("&DIA-ICMS e DS e DS Indústria"), 0},
                   {QStringLiteral("D&S-MEE/EPPE (Até 2001)"), 1}}},
        {.objectName = QStringLiteral("cbx_Cafe"),
         .field = QStringLiteral("STCAFE"),
         .kind = ControlKind::CheckBox,
         .caption = QStringLiteral("Movimento de &Café Cru")},
        {.objectName = QStringLiteral("DBEdit3"),
         .field = QStringLiteral("NMREPLEGAL"),
         .caption = QStringLiteral("Nome"),
         .labelName = QStringLiteral("Label9")},
        {.objectName = QStringLiteral("RG_Tipo"),
         .field = QStringLiteral("CDQUALIFIC"),
         .kind = ControlKind::RadioGroup,
         .caption = QStringLiteral("Qualificação"),
         .items = {{QStringLiteral("Sócio-Gerente"), 0},
                   {QStringLiteral("Titular"), 1},
                   {QStringLiteral("Diretor"), 2},
                   {QStringLiteral("Procurador"), 3}},
         .columns = 2},
    };
    return bindings;
}

// Only some fields are set, and DSENDERECO and NRFAX stay unset. TPDOC 0 selects rg_TipoEmp_0,
// CDQUALIFIC 2 selects RG_Tipo_2, and STCAFE "S" shows the check box checked.
store::Record contribuinte()
{
    store::Record r(store::tableDef(u"KADCONTR.DB"));
    r.setValue(u"NRINSCEST", QStringLiteral("081.234.56-7"));
    r.setValue(u"DSRAZAOSOC", QStringLiteral("Torrefação Capixaba Ltda"));
    r.setValue(u"NRTELEFONE", QStringLiteral("02733334444"));
    r.setValue(u"CDMUNICIP", QStringLiteral("00202"));
    r.setValue(u"TPDOC", 0);
    r.setValue(u"STCAFE", QStringLiteral("S"));
    r.setValue(u"CDQUALIFIC", 2);
    return r;
}

// Focus changes and key delivery only take effect in the active window, so callers wrap this in
// QVERIFY and stop if activation times out.
bool activate(QWidget &w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

} // namespace

// Each row gives the object name to look up, the widget class it must inherit, and the name of its
// buddy label. The label name is empty for group boxes and check boxes, whose caption becomes
// their own title or text.
void TestDbFormBindings::controlsAreFoundByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("label"); // object name of its label, if any

    QTest::newRow("edit") << "DBEdit2"
                          << "QLineEdit"
                          << "lbl_DBEdit2";
    QTest::newRow("edit with a named label") << "DBEdit3"
                                             << "QLineEdit"
                                             << "Label9";
    QTest::newRow("lookup") << "DBLookupComboBox1"
                            << "QComboBox"
                            << "lbl_DBLookupComboBox1";
    QTest::newRow("radio group") << "rg_TipoEmp"
                                 << "QGroupBox"
                                 << "";
    QTest::newRow("radio button of a group") << "RG_Tipo_3"
                                             << "QRadioButton"
                                             << "";
    QTest::newRow("check box") << "cbx_Cafe"
                               << "QCheckBox"
                               << "";
}

// Only adds the rows and never opens a record: finding controls and labels does not depend on
// data.
void TestDbFormBindings::controlsAreFoundByName()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, label);

    FakePrompter prompter;
    DataSource source(store::tableDef(u"KADCONTR.DB"), prompter);
    QWidget form;
    FormBindings bindings(source, &form);
    bindings.add(cadastro());

    QWidget *control = form.findChild<QWidget *>(name);
    QVERIFY(control);
    QVERIFY(control->inherits(className.toLatin1()));
    // A label without labelName is named "lbl_" plus the control's object name, so DBEdit2 gets
    // lbl_DBEdit2. A labelName replaces that name: DBEdit3 gets Label9. The label must be the
    // control's buddy, and bindings.label must return the same object.
    if (!label.isEmpty()) {
        auto *l = form.findChild<QLabel *>(label);
        QVERIFY(l);
        QCOMPARE(l->buddy(), control);
        QCOMPARE(bindings.label(name), l);
    }
    // Without geometry every control goes in the form layout, in table order.
    QVERIFY(qobject_cast<QFormLayout *>(form.layout()));
}

void TestDbFormBindings::controlsShowAndStoreTheRecord()
{
    FakePrompter prompter;
    DataSource source(store::tableDef(u"KADCONTR.DB"), prompter);
    QWidget form;
    FormBindings bindings(source, &form);
    bindings.add(cadastro());
    // Opening after add pushes the record into the controls that already exist.
    source.open(contribuinte());

    QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("DBEdit2"))->text(),
             QStringLiteral("Torrefação Capixaba Ltda"));
    // displayText rather than text: the stored digits 02733334444 are shown as (027)3333-4444.
    QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("DBEdit1"))->displayText(),
             QStringLiteral("(027)3333-4444"));
    QCOMPARE(form.findChild<QComboBox *>(QStringLiteral("DBLookupComboBox1"))->currentText(),
             QStringLiteral("Vitória"));
    QVERIFY(form.findChild<QRadioButton *>(QStringLiteral("rg_TipoEmp_0"))->isChecked());
    QVERIFY(form.findChild<QRadioButton *>(QStringLiteral("RG_Tipo_2"))->isChecked());
    QVERIFY(form.findChild<QCheckBox *>(QStringLiteral("cbx_Cafe"))->isChecked());
    QCOMPARE(bindings.radioGroup(QStringLiteral("RG_Tipo"))->title(), QStringLiteral("Qualificação"));
    // The row's dropDownWidth becomes the minimum width of the lookup's popup view.
    QCOMPARE(bindings.lookup(QStringLiteral("DBLookupComboBox1"))->view()->minimumWidth(), 305);

    // Tab follows the table's order, and each exit stores.
    QVERIFY(activate(form));
    auto *razao = bindings.edit(QStringLiteral("DBEdit2"));
    razao->setFocus();
    // Characters are sent as text events with no key code, so the accented letter arrives as
    // typed.
    for (const QChar c : QStringLiteral("Café Sul"))
        QTest::sendKeyEvent(QTest::Click, razao, Qt::Key_unknown, QString(c), Qt::NoModifier);
    // Tab both stores DBEdit2 into DSRAZAOSOC and moves to DBEdit5, the next row of the table.
    QTest::keyClick(razao, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bindings.control(QStringLiteral("DBEdit5")));
    QCOMPARE(source.value(u"DSRAZAOSOC").toString(), QStringLiteral("Café Sul"));
    QTest::mouseClick(form.findChild<QRadioButton *>(QStringLiteral("RG_Tipo_3")), Qt::LeftButton);
    QCOMPARE(source.value(u"CDQUALIFIC").toInt(), 3);
    // A value stored by a control puts the source into Edit state.
    QCOMPARE(source.state(), DataSource::State::Edit);
}

// Rows with geometry are placed by their rectangles, and no layout is set on the form.
void TestDbFormBindings::geometryAndOptions()
{
    FakePrompter prompter;
    DataSource source(store::tableDef(u"KADCONTR.DB"), prompter);
    QWidget form;
    FormBindings bindings(source, &form);
    bindings.add({
        {.objectName = QStringLiteral("ME_Cnpj"),
         .field = QStringLiteral("CNPJ"),
         .caption = QStringLiteral("CNPJ"),
         .geometry = QRect(120, 40, 130, 21),
         .labelGeometry = QRect(16, 44, 100, 13),
         .editMask = QStringLiteral("99\\.999\\.999\\/9999\\-99;1;_")},
        {.objectName = QStringLiteral("DBEdit3"),
         .field = QStringLiteral("NMREPLEGAL"),
         .geometry = QRect(120, 70, 200, 21),
         .upperCase = true},
        {.objectName = QStringLiteral("Ed_Uf"),
         .field = QStringLiteral("CNPJ"),
         .geometry = QRect(300, 40, 30, 21),
         .readOnly = true},
        {.objectName = QStringLiteral("DBMemo1"),
         .field = QStringLiteral("DSENDERECO"),
         .kind = ControlKind::Memo,
         .geometry = QRect(16, 100, 300, 60),
         .maxLength = 60},
    });
    QVERIFY(!form.layout());
    QCOMPARE(bindings.control(QStringLiteral("ME_Cnpj"))->geometry(), QRect(120, 40, 130, 21));
    QCOMPARE(bindings.label(QStringLiteral("ME_Cnpj"))->geometry(), QRect(16, 44, 100, 13));
    // This DBEdit3 row has no caption, so no label is made, and the lookup returns null rather
    // than throwing.
    QVERIFY(!bindings.label(QStringLiteral("DBEdit3")));
    QVERIFY(bindings.edit(QStringLiteral("Ed_Uf"))->isReadOnly());
    QCOMPARE(bindings.memo(QStringLiteral("DBMemo1"))->maxLength(), 60);

    // An empty record, so the masked and upper-case edits start blank.
    source.open(store::Record(store::tableDef(u"KADCONTR.DB")));
    QVERIFY(activate(form));
    auto *cnpj = bindings.edit(QStringLiteral("ME_Cnpj"));
    cnpj->setFocus();
    // Puts the cursor at the first mask position so the fourteen digits fill the mask from its
    // start.
    cnpj->home(false);
    QTest::keyClicks(cnpj, QStringLiteral("11222333000181"));
    auto *nome = bindings.edit(QStringLiteral("DBEdit3"));
    nome->setFocus();
    // Checked only after focus has left the masked edit: the exit stores the text with the mask's
    // punctuation kept.
    QCOMPARE(source.value(u"CNPJ").toString(), QStringLiteral("11.222.333/0001-81"));
    QTest::keyClicks(nome, QStringLiteral("maria"));
    cnpj->setFocus();
    // upperCase converts on store, so the lower-case letters typed are saved as MARIA.
    QCOMPARE(source.value(u"NMREPLEGAL").toString(), QStringLiteral("MARIA"));
}

void TestDbFormBindings::everyAmountOfTheDeclarationFromOneTable()
{
    FakePrompter prompter;
    const store::TableDef &kaddia = store::tableDef(u"KADDIA.DB");
    DataSource source(kaddia, prompter);
    QWidget form;
    FormBindings bindings(source, &form);
    QList<Binding> table;
    // Every Number field of KADDIA.DB gets an edit named "ed_" plus the field name, with the field
    // name as its caption.
    for (const store::FieldDef &f : kaddia.fields) {
        if (f.type == store::FieldType::Number)
            table << Binding{
                .objectName = QStringLiteral("ed_") + f.name, .field = f.name, .caption = f.name};
    }
    bindings.add(table);
    QCOMPARE(table.size(), 43); // campos 01-04, 06-10, 12, 14-23, 25-39 and the eight due-date values

    // One rule for every amount, set in one loop.
    const QString negativo = QStringLiteral("Os campos não podem ter valores negativos!");
    for (const Binding &b : std::as_const(table)) {
        // parseMoney yields an empty optional for text it cannot read, which stores null. A
        // negative amount throws UserError, which the binding reports through the prompter and
        // which keeps the focus in the edit.
        bindings.edit(b.objectName)->setExitRule([&](const QString &text) -> QVariant {
            const auto v = parseMoney(text);
            if (v && *v < 0)
                throw UserError(QStringLiteral("DIA/DS/CAFÉ"), negativo);
            return v ? QVariant(*v) : QVariant();
        });
    }
    source.open(store::Record(kaddia));
    QVERIFY(activate(form));
    auto *ultimo = bindings.edit(QStringLiteral("ed_VLVENC47"));
    ultimo->setFocus();
    QTest::keyClicks(ultimo, QStringLiteral("-1"));
    QTest::keyClick(ultimo, Qt::Key_Tab);
    // The fake prompter records each message as "Error|title|text".
    QCOMPARE(prompter.messages, QStringList{QStringLiteral("Error|DIA/DS/CAFÉ|") + negativo});
    QVERIFY(ultimo->hasFocus());
    // Selects the refused "-1" so the next keys replace it instead of appending.
    ultimo->selectAll();
    QTest::keyClicks(ultimo, QStringLiteral("1500"));
    QTest::keyClick(ultimo, Qt::Key_Tab);
    QCOMPARE(source.value(u"VLVENC47").toDouble(), 1500.0);
    // After the store, the edit shows the stored amount formatted with dot thousands and decimal
    // comma: 1500 shows as 1.500,00.
    QCOMPARE(ultimo->text(), QStringLiteral("1.500,00"));
}

void TestDbFormBindings::lockAndUnlock()
{
    FakePrompter prompter;
    DataSource source(store::tableDef(u"KADCONTR.DB"), prompter);
    QWidget form;
    FormBindings bindings(source, &form);
    bindings.add(cadastro());
    source.open(contribuinte());

    // Captured before any lock, so unlocking can be checked against the application palette.
    const QColor window = QApplication::palette().color(QPalette::Base);
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    for (const QString &name :
         {QStringLiteral("DBEdit2"), QStringLiteral("DBLookupComboBox1"), QStringLiteral("rg_TipoEmp")}) {
        QWidget *control = bindings.control(name);
        const Qt::FocusPolicy policy = control->focusPolicy();
        // Locking sets ClickFocus and paints the Base role with the Button colour. Unlocking
        // restores both the focus policy the control had before and the window colour.
        setLocked(control, true);
        QVERIFY(isLocked(control));
        QCOMPARE(control->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(control->palette().color(QPalette::Base), buttonFace);
        setLocked(control, false);
        QVERIFY(!isLocked(control));
        QCOMPARE(control->focusPolicy(), policy);
        QCOMPARE(control->palette().color(QPalette::Base), window);
    }

    // The same lock call acts by kind: edits and lookups become read-only, while a radio group is
    // disabled.
    setLocked(bindings.control(QStringLiteral("DBEdit2")), true);
    QVERIFY(bindings.edit(QStringLiteral("DBEdit2"))->isReadOnly());
    setLocked(bindings.control(QStringLiteral("DBLookupComboBox1")), true);
    QVERIFY(bindings.lookup(QStringLiteral("DBLookupComboBox1"))->isReadOnly());
    setLocked(bindings.control(QStringLiteral("rg_TipoEmp")), true);
    QVERIFY(!bindings.radioGroup(QStringLiteral("rg_TipoEmp"))->isEnabled());

    // Tab passes over a locked control.
    QVERIFY(activate(form));
    bindings.edit(QStringLiteral("DBEdit5"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // With ClickFocus, the locked lookup leaves the tab chain, so Tab goes from DBEdit5 straight
    // to DBEdit1.
    QCOMPARE(QApplication::focusWidget(), bindings.control(QStringLiteral("DBEdit1")));
}

void TestDbFormBindings::misuseIsRefused()
{
    FakePrompter prompter;
    DataSource source(store::tableDef(u"KADCONTR.DB"), prompter);
    QWidget form;
    FormBindings bindings(source, &form);
    bindings.add(cadastro());
    // A second row with an existing object name is refused even though its field differs.
    QVERIFY_THROWS_EXCEPTION(
        std::invalid_argument,
        bindings.add(Binding{.objectName = QStringLiteral("DBEdit2"), .field = QStringLiteral("CNPJ")}));
    // An unknown field is refused with invalid_argument, and no widget named x is left on the
    // form.
    QVERIFY_THROWS_EXCEPTION(
        std::invalid_argument,
        bindings.add(Binding{.objectName = QStringLiteral("x"), .field = QStringLiteral("NAOEXISTE")}));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bindings.edit(QStringLiteral("DBEdit9")));
    // The name exists but belongs to a radio group: typed accessors refuse a kind mismatch with
    // out_of_range, as they do an unknown name.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bindings.edit(QStringLiteral("rg_TipoEmp")));
    QVERIFY(!form.findChild<QWidget *>(QStringLiteral("x")));
}

void TestDbFormBindings::handlesShareOneInterface()
{
    FakePrompter prompter;
    DataSource source(store::tableDef(u"KADCONTR.DB"), prompter);
    QWidget form;
    // ByWindow placement sets no layout even though the rows carry no geometry.
    FormBindings bindings(source, &form, FormBindings::Placement::ByWindow);
    // add returns one DbControl handle per row, in row order, each reporting its widget and its
    // field.
    const QList<DbControl *> controls = bindings.add(cadastro());
    QCOMPARE(controls.size(), cadastro().size());
    for (int i = 0; i < controls.size(); ++i) {
        QCOMPARE(controls.at(i)->widget()->objectName(), cadastro().at(i).objectName);
        QCOMPARE(controls.at(i)->fieldName(), cadastro().at(i).field);
    }
    // The window places them: no layout was made for it.
    QVERIFY(!form.layout());
    QCOMPARE(bindings.label(controls.at(0)), bindings.label(QStringLiteral("DBEdit2")));

    source.open(contribuinte());
    DbControl *razaoSocial = controls.at(0);
    auto *edit = bindings.edit(QStringLiteral("DBEdit2"));
    edit->setText(QStringLiteral("Outra Razão"));
    // Marked modified as typing would mark it before commit is called.
    edit->setModified(true);
    QVERIFY(razaoSocial->commit());
    QCOMPARE(source.value(u"DSRAZAOSOC").toString(), QStringLiteral("Outra Razão"));
    edit->setText(QStringLiteral("digitado"));
    // refresh reloads the widget from the source, dropping the text typed since the last commit.
    razaoSocial->refresh();
    QCOMPARE(edit->text(), QStringLiteral("Outra Razão"));
    controls.at(5)->setLocked(true);
    QVERIFY(controls.at(5)->isLocked() && !bindings.radioGroup(QStringLiteral("rg_TipoEmp"))->isEnabled());

    // A handle of the kind the row makes, or a refusal.
    QVERIFY(bindings.add<DbEdit>(
        Binding{.objectName = QStringLiteral("ME_Cnpj"), .field = QStringLiteral("CNPJ")}));
    // The typed add returns a handle of the requested kind, or throws logic_error when the row's
    // kind makes another widget; here a check box row is asked for as a DbEdit.
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             bindings.add<DbEdit>(Binding{.objectName = QStringLiteral("cbx_Outro"),
                                                          .field = QStringLiteral("STCAFE"),
                                                          .kind = ControlKind::CheckBox}));
}

// Generates main with a QApplication. The moc include is needed because the Q_OBJECT class lives
// in this .cpp.
QTEST_MAIN(TestDbFormBindings)
#include "test_db_form_bindings.moc"
