/*
 * Exercises data-aware form controls (a radio group, a check box, a memo and a lookup combo), each
 * bound by field name to a DataSource holding one record. Each test builds a Window, opens a
 * record in its source, adds a control, and drives it with simulated mouse and key events. It then
 * checks both the stored field value and what the control shows. Hooks such as the change rule and
 * the before-drop-down callback may throw UserError, and the tests expect the refusal to reach
 * FakePrompter with the record left unchanged. Controls follow later changes to the source's value
 * or to their own item list.
 */
#include "core/user_error.h"
#include "shell/forms/data_source.h"
#include "shell/forms/db_check_box.h"
#include "shell/forms/db_lookup_combo.h"
#include "shell/forms/db_memo.h"
#include "shell/forms/db_radio_group.h"
#include "store/catalogue.h"
#include "support/fake_prompter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

using namespace diads;
using namespace diads::forms;
using diads::test::FakePrompter;

// Radio group, check box, memo and lookup combo over a record.
class TestDbControls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void radioGroupChange_data();
    void radioGroupChange();
    void radioGroupShowsNoneForNullOrUnknown();
    void checkBoxStoresItsValues();
    void memoEnterAsSpaceAndLimit();
    void lookupLocatesByPrefix_data();
    void lookupLocatesByPrefix();
    void lookupShowsStoredKey();
    void lookupReadOnlyAndDropDownRule();
};

namespace {

struct Window
{
    explicit Window(QStringView table) : source(store::tableDef(table), prompter)
    {
        // The layout is parented to widget and installed on it, which is how add reaches it
        // through widget.layout().
        new QVBoxLayout(&widget);
    }

    // Returns the control with its concrete type so tests keep its own API; adding it to the
    // layout reparents it to widget, which then owns it.
    template <typename T> T *add(T *control)
    {
        widget.layout()->addWidget(control);
        return control;
    }

    // Key events in the tests depend on focus, which needs a shown, active window; returns false
    // if activation does not happen within QTest's wait.
    bool activate()
    {
        widget.show();
        widget.activateWindow();
        return QTest::qWaitForWindowActive(&widget);
    }

    // Declared before source because source's constructor takes it by reference; moving it below
    // would hand source an unconstructed prompter.
    FakePrompter prompter;
    DataSource source;
    QWidget widget;
};

// With a null tipo the record starts with DIATIPO unset, which the radio group shows as no
// selection.
store::Record diaDoTipo(const QVariant &tipo)
{
    store::Record r(store::tableDef(u"KADDIA.DB"));
    r.setValue(u"DTREF", QStringLiteral("09/2003"));
    r.setValue(u"DIATIPO", tipo);
    return r;
}

// Item values 0, 1, 2 equal the button indexes, so in these tests selectedIndex and the stored
// value coincide.
const QList<DbRadioGroup::Item> kTipos{
    {QStringLiteral("DIA-ICMS"), 0}, {QStringLiteral("DS"), 1}, {QStringLiteral("DS Indústria"), 2}};

// Location picks the first row in list order whose text starts with the prefix, so "v" lands on
// row 2, Vila Velha, not on Vitória or Viana.
const QList<DbLookupCombo::Row> kMunicipios{
    {QStringLiteral("00101"), {QStringLiteral("Afonso Cláudio"), QStringLiteral("ES")}},
    {QStringLiteral("00102"), {QStringLiteral("Água Doce"), QStringLiteral("ES")}},
    {QStringLiteral("00201"), {QStringLiteral("Vila Velha"), QStringLiteral("ES")}},
    {QStringLiteral("00202"), {QStringLiteral("Vitória"), QStringLiteral("ES")}},
    {QStringLiteral("00203"), {QStringLiteral("Viana"), QStringLiteral("ES")}},
};

} // namespace

void TestDbControls::radioGroupChange_data()
{
    QTest::addColumn<QString>("rule"); // "accept", "no" (question answered no), "refuse" (UserError)
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("messages");

    // "accept" returns true and stores 2, moving the source to Edit; "no" returns false and
    // "refuse" throws, both keep 1 in Browse, and only the throw reaches the prompter.
    QTest::newRow("accepted") << "accept" << 2 << QStringList();
    QTest::newRow("question answered no") << "no" << 1 << QStringList();
    QTest::newRow("refused") << "refuse" << 1
                             << QStringList{QStringLiteral("Error|Erro!|Selecione o tipo para a DIA-ICMS.")};
}

void TestDbControls::radioGroupChange()
{
    QFETCH(QString, rule);
    QFETCH(int, stored);
    QFETCH(QStringList, messages);

    Window w(u"KADDIA.DB");
    w.source.open(diaDoTipo(1));
    auto *tipo = w.add(new DbRadioGroup(w.source, QStringLiteral("DIATIPO")));
    tipo->setObjectName(QStringLiteral("DBRdG_TpDia"));
    tipo->setTitle(QStringLiteral(" Tipo "));
    tipo->setItems(kTipos);
    QVERIFY(w.activate());
    QCOMPARE(tipo->selectedIndex(), 1);
    QVERIFY(w.widget.findChild<QRadioButton *>(QStringLiteral("DBRdG_TpDia_1"))->isChecked());

    QVariant seenValue, seenStored;
    // Captures by reference so the lambda can record what it saw; it sees the proposed value and
    // the field as still stored.
    tipo->setChangeRule([&](const QVariant &value) {
        seenValue = value;
        seenStored = w.source.value(u"DIATIPO");
        if (rule == QLatin1String("refuse"))
            throw UserError(QStringLiteral("Erro!"), QStringLiteral("Selecione o tipo para a DIA-ICMS."));
        return rule == QLatin1String("accept");
    });
    QTest::mouseClick(tipo->button(2), Qt::LeftButton);

    QCOMPARE(seenValue.toInt(), 2);
    QCOMPARE(seenStored.toInt(), 1); // the rule runs before the value is stored
    QCOMPARE(w.source.value(u"DIATIPO").toInt(), stored);
    // Only an accepted change puts the source in Edit; a refused one leaves it in Browse.
    QCOMPARE(w.source.state(), stored == 1 ? DataSource::State::Browse : DataSource::State::Edit);
    // After a refusal the group re-checks button 1, so the clicked button does not stay checked.
    for (int i = 0; i < kTipos.size(); ++i)
        QCOMPARE(tipo->button(i)->isChecked(), i == stored);
    QCOMPARE(w.prompter.messages, messages);

    // Choosing the stored value again runs nothing.
    seenValue = QVariant();
    // In the accepted row this clicks button 2, already the stored value, so the rule is not
    // called again.
    QTest::mouseClick(tipo->button(stored), Qt::LeftButton);
    QVERIFY(seenValue.isNull());
}

void TestDbControls::radioGroupShowsNoneForNullOrUnknown()
{
    Window w(u"KADDIA.DB");
    w.source.open(diaDoTipo(QVariant()));
    auto *tipo = w.add(new DbRadioGroup(w.source, QStringLiteral("DIATIPO")));
    // With DIATIPO null, no button is checked whatever the second argument to setItems.
    tipo->setItems(kTipos, 2);
    QCOMPARE(tipo->selectedIndex(), -1);
    for (int i = 0; i < kTipos.size(); ++i)
        QVERIFY(!tipo->button(i)->isChecked());

    QVERIFY(w.activate());
    // No change rule is set, so the click stores item 0's value straight away.
    QTest::mouseClick(tipo->button(0), Qt::LeftButton);
    QCOMPARE(w.source.value(u"DIATIPO").toInt(), 0);

    // A value that no item has (a kind the period does not offer) shows none.
    w.source.setValue(u"DIATIPO", 2);
    // Rebuilding with two items while the field holds 2 gives -1; the selection is not clamped to
    // a remaining item.
    tipo->setItems(kTipos.mid(0, 2));
    QCOMPARE(tipo->selectedIndex(), -1);
    QVERIFY(!tipo->button(0)->isChecked() && !tipo->button(1)->isChecked());
}

void TestDbControls::checkBoxStoresItsValues()
{
    Window w(u"KADCONTR.DB");
    w.source.open(store::Record(store::tableDef(u"KADCONTR.DB")));
    auto *cafe =
        w.add(new DbCheckBox(w.source, QStringLiteral("STCAFE"), QStringLiteral("S"), QStringLiteral("N")));
    // A fresh record has STCAFE null, which shows unchecked.
    QVERIFY(!cafe->isChecked());
    QVERIFY(w.activate());

    // Each click stores the checked or unchecked value given to the constructor: "S", then "N".
    QTest::mouseClick(cafe, Qt::LeftButton);
    QCOMPARE(w.source.value(u"STCAFE").toString(), QStringLiteral("S"));
    QTest::mouseClick(cafe, Qt::LeftButton);
    QCOMPARE(w.source.value(u"STCAFE").toString(), QStringLiteral("N"));
    // A direct write to the source re-syncs the box.
    w.source.setValue(u"STCAFE", QStringLiteral("S"));
    QVERIFY(cafe->isChecked());
}

void TestDbControls::memoEnterAsSpaceAndLimit()
{
    Window w(u"KADDIA.DB");
    w.source.open(diaDoTipo(0));
    auto *memo = w.add(new DbMemo(w.source, QStringLiteral("DSOBSER")));
    // Worked limit: "linha um" (8) + blank (1) + the first 11 characters of "linha dois e mais" =
    // 20, so "linha dois " is kept and "e mais" is dropped.
    memo->setMaxLength(20);
    // A typed carriage return becomes a blank, so Enter adds a space instead of starting a new
    // paragraph.
    memo->setKeyFilter(
        [](const QString &typed) { return typed == QLatin1String("\r") ? QStringLiteral(" ") : typed; });
    auto *other = w.add(new QLineEdit);
    QVERIFY(w.activate());

    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("linha um"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("linha dois e mais"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("linha um linha dois "));
    QVERIFY(w.source.value(u"DSOBSER").isNull()); // stored when left

    // Tab moves focus to the line edit instead of being typed into the memo, and leaving the memo
    // writes its text to DSOBSER.
    QTest::keyClick(memo, Qt::Key_Tab);
    QVERIFY(other->hasFocus());
    QCOMPARE(w.source.value(u"DSOBSER").toString(), QStringLiteral("linha um linha dois "));

    // Pasting also keeps one paragraph and the limit.
    memo->setFocus();
    memo->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("a\nb\nc"));
    memo->paste();
    // Each newline of the pasted "a\nb\nc" becomes a blank.
    QCOMPARE(memo->toPlainText(), QStringLiteral("a b c"));

    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Delete);
    other->setFocus();
    // An emptied memo stores null, not an empty string.
    QVERIFY(w.source.value(u"DSOBSER").isNull());
}

void TestDbControls::lookupLocatesByPrefix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("first row of the prefix") << "v" << 0 << QVariant(QStringLiteral("00201")) << "Vila Velha";
    QTest::newRow("longer prefix") << "vit" << 0 << QVariant(QStringLiteral("00202")) << "Vitória";
    QTest::newRow("any case") << "VIA" << 0 << QVariant(QStringLiteral("00203")) << "Viana";
    QTest::newRow("accented first letter") << "água" << 0 << QVariant(QStringLiteral("00102")) << "Água Doce";
    QTest::newRow("blank inside the prefix")
        << "vila v" << 0 << QVariant(QStringLiteral("00201")) << "Vila Velha";
    // After "vi" matches Vila Velha, "x" matches no row and is dropped, so the prefix stays "vi";
    // in the next row a following "t" extends it to "vit", which is Vitória.
    QTest::newRow("unmatched character ignored")
        << "vix" << 0 << QVariant(QStringLiteral("00201")) << "Vila Velha";
    QTest::newRow("unmatched then matching") << "vixt" << 0 << QVariant(QStringLiteral("00202")) << "Vitória";
    // One backspace turns "vit" into "vi", whose first row is Vila Velha.
    QTest::newRow("backspace takes a character back")
        << "vit" << 1 << QVariant(QStringLiteral("00201")) << "Vila Velha";
    // Nothing starts with "z", so the field stays null and the combo has no current row.
    QTest::newRow("no row at all") << "z" << 0 << QVariant() << "";
}

void TestDbControls::lookupLocatesByPrefix()
{
    QFETCH(QString, typed);
    QFETCH(int, backspaces);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);

    Window w(u"KADCONTR.DB");
    w.source.open(store::Record(store::tableDef(u"KADCONTR.DB")));
    auto *municipio = w.add(new DbLookupCombo(w.source, QStringLiteral("CDMUNICIP")));
    municipio->setRows(kMunicipios);
    QVERIFY(w.activate());
    municipio->setFocus();
    // Each character goes as a Key_unknown event carrying only its text, so accented letters such
    // as "á" arrive without a key code.
    for (const QChar c : std::as_const(typed))
        QTest::sendKeyEvent(QTest::Click, municipio, Qt::Key_unknown, QString(c), Qt::NoModifier);
    for (int i = 0; i < backspaces; ++i)
        QTest::keyClick(municipio, Qt::Key_Backspace);

    QCOMPARE(w.source.value(u"CDMUNICIP"), stored);
    QCOMPARE(municipio->currentText(), shown);
    // Column 1 of the current row is its second text, "ES"; with no current row the test expects a
    // null string.
    QCOMPARE(municipio->columnText(municipio->currentIndex(), 1),
             shown.isEmpty() ? QString() : QStringLiteral("ES"));
}

void TestDbControls::lookupShowsStoredKey()
{
    Window w(u"KADCONTR.DB");
    store::Record r(store::tableDef(u"KADCONTR.DB"));
    r.setValue(u"CDMUNICIP", QStringLiteral("00202"));
    w.source.open(r);
    auto *municipio = w.add(new DbLookupCombo(w.source, QStringLiteral("CDMUNICIP")));
    QCOMPARE(municipio->currentIndex(), -1); // no rows yet
    // Until rows exist the stored key has nowhere to point; once they are set, "00202" resolves to
    // row 3.
    municipio->setRows(kMunicipios);
    QCOMPARE(municipio->currentText(), QStringLiteral("Vitória"));

    // An unknown key leaves no current row, but locate and rowOfKey still search: "AF" matches row
    // 0 regardless of case, and "00203" is row 4.
    w.source.setValue(u"CDMUNICIP", QStringLiteral("99999"));
    QCOMPARE(municipio->currentIndex(), -1);
    QCOMPARE(municipio->locate(QStringLiteral("AF")), 0);
    QCOMPARE(municipio->rowOfKey(QStringLiteral("00203")), 4);

    // Moving with the arrow keys chooses and stores.
    QVERIFY(w.activate());
    w.source.setValue(u"CDMUNICIP", QStringLiteral("00101"));
    municipio->setFocus();
    // Down from row 0 moves to row 1 and stores its key at once, without leaving the field.
    QTest::keyClick(municipio, Qt::Key_Down);
    QCOMPARE(w.source.value(u"CDMUNICIP").toString(), QStringLiteral("00102"));
}

void TestDbControls::lookupReadOnlyAndDropDownRule()
{
    Window w(u"KADDIA.DB");
    store::Record r = diaDoTipo(1);
    r.setValue(u"CDVENC40", QStringLiteral("1333"));
    w.source.open(r);
    auto *codigo = w.add(new DbLookupCombo(w.source, QStringLiteral("CDVENC40")));
    codigo->setRows(
        {{QStringLiteral("1333"), {QStringLiteral("133-3"), QStringLiteral("ICMS - Microempresa")}},
         {QStringLiteral("1546"), {QStringLiteral("154-6"), QStringLiteral("ICMS - Indústria")}}});
    QVERIFY(w.activate());

    // While read-only, typed keys, Down and showPopup are all ignored, and the field keeps "1333".
    codigo->setReadOnly(true);
    codigo->setFocus();
    QTest::keyClicks(codigo, QStringLiteral("15"));
    QTest::keyClick(codigo, Qt::Key_Down);
    codigo->showPopup();
    QVERIFY(!codigo->view()->isVisible());
    QCOMPARE(w.source.value(u"CDVENC40").toString(), QStringLiteral("1333"));

    // Opening the list empties the line's code first; a refusal keeps it closed.
    codigo->setReadOnly(false);
    bool refuse = true;
    // Runs when showPopup is called, before the list opens; a throw is reported through the
    // prompter and the list stays closed.
    codigo->setBeforeDropDown([&] {
        if (refuse)
            throw UserError(QStringLiteral("Erro!"), QStringLiteral("recusado"));
        w.source.setValue(u"CDVENC40", QVariant());
    });
    codigo->showPopup();
    QVERIFY(!codigo->view()->isVisible());
    QCOMPARE(w.prompter.messages, QStringList{QStringLiteral("Error|Erro!|recusado")});
    refuse = false;
    codigo->showPopup();
    QVERIFY(codigo->view()->isVisible());
    QVERIFY(w.source.value(u"CDVENC40").isNull());
    // The hook cleared the field, so the combo drops to no current row while the list is open.
    QCOMPARE(codigo->currentIndex(), -1);
    codigo->hidePopup();
}

QTEST_MAIN(TestDbControls)
#include "test_db_controls.moc"
