/*
 * Drives DbEdit with real key events in a shown, active window, then checks four things: what the
 * edit displays, what reaches the DataSource field, which messages the prompter records and where
 * the focus ends. Most tests build a Window, which opens a one-record DataSource over a catalogue
 * table and places the bound edit above a plain QLineEdit, so Tab has somewhere to go. Typed
 * values are committed by Tab, Return or Enter. A refused value is expected to leave the stored
 * value, the text and the focus where they were. Other tests build unbound edits from a FieldDef,
 * or show errors in real modal boxes to watch the focus around them.
 */
#include "core/money.h"
#include "core/prompter.h"
#include "core/user_error.h"
#include "modal_watcher.h"
#include "shell/forms/data_source.h"
#include "shell/forms/db_edit.h"
#include "store/catalogue.h"
#include "support/fake_prompter.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace diads;
using namespace diads::forms;
using diads::test::FakePrompter;

// The bound edit: formats, masks, null against zero, the exit rule and focus.
class TestDbEdit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Data-driven slots come in pairs: QtTest calls the _data function to build named rows, then
    // runs the matching test once per row.
    void displayAndEditFormats_data();
    void displayAndEditFormats();
    void nullVersusZero_data();
    void nullVersusZero();
    void refusedExitRuleKeepsValueAndFocus();
    void refusalInARealMessageBoxEntersNoOtherControl();
    void enterConfirmsAndMovesOn();
    void enterOnADialogsLastControlIsTheDefaultButtons();
    void maskedFields_data();
    void maskedFields();
    void unboundEditRuleRunsOnEveryExit();
    void calculatedFieldFollowsTyping();
    void upperCaseAndFieldSize();
    void numberFieldRefusesOtherCharacters_data();
    void numberFieldRefusesOtherCharacters();
};

namespace {

// A window with one bound edit and a plain edit to move the focus to.
struct Window
{
    // Opens the source on a fresh record with only this field set, so the edit starts out holding
    // initial, and a default QVariant leaves the field null.
    Window(QStringView table, const QString &field, const QVariant &initial = {})
        : source(store::tableDef(table), prompter)
    {
        store::Record record(store::tableDef(table));
        record.setValue(field, initial);
        source.open(record);
        // The edit and the plain line edit are children of widget, which deletes them, so the raw
        // pointers are never freed here.
        edit = new DbEdit(source, field, &widget);
        other = new QLineEdit(&widget);
        auto *layout = new QVBoxLayout(&widget);
        layout->addWidget(edit);
        layout->addWidget(other);
    }

    // Focus changes and key clicks only reach widgets in an active window, so each typing test
    // waits here; it returns false if activation does not arrive before qWaitForWindowActive times
    // out.
    bool activate()
    {
        widget.show();
        widget.activateWindow();
        return QTest::qWaitForWindowActive(&widget);
    }

    // Replaces the edit's text by typing, as the user would.
    void type(const QString &keys)
    {
        // Selecting all and pressing Backspace clears masked edits too, where Backspace leaves
        // blanks instead of shortening the text; home then puts the cursor on the first position
        // so the keys fill the field from the start.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        edit->home(false);
        QTest::keyClicks(edit, keys);
    }

    // Declared before source because members are built in declaration order and source is given
    // the prompter in the initializer; widget comes after source, so it is destroyed first,
    // deleting the edit while the source still exists.
    FakePrompter prompter;
    DataSource source;
    QWidget widget;
    DbEdit *edit = nullptr;
    QLineEdit *other = nullptr;
};

// The refusal text thrown by notNegative; tests compare recorded messages and box text against it.
const QString kNegativo = QStringLiteral("Os campos não podem ter valores negativos!");

// Shows errors in real message boxes, as the windows do.
class BoxPrompter : public Prompter
{
public:
    // Only error opens a box, and it counts the boxes; the other prompts return at once, questions
    // answering yes and the date prompt confirming the given day.
    void information(const QString &, const QString &) override {}
    void warning(const QString &, const QString &) override {}
    void error(const QString &caption, const QString &text) override
    {
        ++boxes;
        // exec blocks in a nested event loop until the box closes; the test closes it from the
        // callback it registers with test::whenModal.
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    }
    bool question(const QString &, const QString &) override { return true; }
    std::optional<QDate> confirmTodaysDate(const QDate &today) override { return today; }
    bool pendingReport(const QString &, const QStringList &, bool) override { return true; }

    int boxes = 0;
};

// Exit rule for money fields: parseMoney reads the text, a negative amount throws a UserError, and
// unreadable text yields a null QVariant; for example '-5' gives -5 and throws, while '300'
// returns 300.
QVariant notNegative(const QString &text)
{
    const auto v = parseMoney(text);
    if (v && *v < 0)
        throw UserError(QStringLiteral("Erro!"), kNegativo);
    return v ? QVariant(*v) : QVariant();
}

} // namespace

void TestDbEdit::displayAndEditFormats_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");         // not focused
    QTest::addColumn<QString>("edited");        // focused
    QTest::addColumn<QString>("displayFormat"); // set by the form over the field's

    // Amounts show thousands points and two decimals while unfocused, but drop the grouping while
    // focused: 1234.5 shows '1.234,50', then '1234,50'.
    QTest::newRow("money") << "KADDIA.DB"
                           << "VLDEBPER" << QVariant(1234.5) << "1.234,50"
                           << "1234,50" << QString();
    QTest::newRow("money, empty") << "KADDIA.DB"
                                  << "VLDEBPER" << QVariant() << ""
                                  << "" << QString();
    QTest::newRow("money, zero") << "KADDIA.DB"
                                 << "VLDEBPER" << QVariant(0.0) << "0,00"
                                 << "0,00" << QString();
    QTest::newRow("money, largest") << "KADDIA.DB"
                                    << "VLDEBPER" << QVariant(999999999.99) << "999.999.999,99"
                                    << "999999999,99" << QString();
    // -1234.567 is rounded in the text only; the test's final check proves that the stored value
    // keeps its third decimal.
    QTest::newRow("money, negative") << "KADDIA.DB"
                                     << "VLDEBPER" << QVariant(-1234.567) << "-1.234,57"
                                     << "-1234,57" << QString();
    QTest::newRow("VRTE, display format only") << "UFIR.DB"
                                               << "VLUFIR" << QVariant(1.2345) << "1,2345"
                                               << "1,2345" << QString();
    QTest::newRow("coffee ICMS") << "MOVCAFE.DB"
                                 << "VLICMSREC" << QVariant(1234567.891) << "1.234.567,89"
                                 << "1234567,89" << QString();
    // This amount shows no grouping even when unfocused, so both texts are '1234,50'.
    QTest::newRow("DS-MEE amount") << "DIASIMPL.DB"
                                   << "VLRECMEN" << QVariant(1234.5) << "1234,50"
                                   << "1234,50" << QString();
    // With no format, the shortest decimal text with a comma is used: 2.5 shows '2,5'.
    QTest::newRow("number without format") << "MOVCAFE.DB"
                                           << "QTSACAS" << QVariant(2.5) << "2,5"
                                           << "2,5" << QString();
    QTest::newRow("date without mask") << "PROTOCS.DB"
                                       << "DTENVIO" << QVariant(QDate(2004, 3, 1)) << "01/03/2004"
                                       << "01/03/2004" << QString();
    QTest::newRow("masked due date") << "KADDIA.DB"
                                     << "DTVENC40" << QVariant(QDate(2004, 3, 1)) << "01/03/2004"
                                     << "01/03/2004" << QString();
    // The form's '0.0000' changes only the unfocused text: 1.23456 shows '1,2346', while the
    // focused text keeps the field's two decimals, '1,23'.
    QTest::newRow("display format set by the form") << "KADDIA.DB"
                                                    << "VLDEBPER" << QVariant(1.23456) << "1,2346"
                                                    << "1,23"
                                                    << "0.0000";
    // Empty dates look alike in the DIA-ICMS and the DS-MEE/EPPE.
    QTest::newRow("masked due date, empty") << "KADDIA.DB"
                                            << "DTVENC40" << QVariant() << "__/__/____"
                                            << "__/__/____" << QString();
    QTest::newRow("DS-MEE/EPPE due date, empty") << "DIASIMPL.DB"
                                                 << "DTVENC46" << QVariant() << "__/__/____"
                                                 << "__/__/____" << QString();
}

void TestDbEdit::displayAndEditFormats()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    QFETCH(QString, edited);
    QFETCH(QString, displayFormat);

    Window w(table, field, value);
    if (!displayFormat.isEmpty())
        w.edit->setDisplayFormat(displayFormat);
    QVERIFY(w.activate());
    // Unfocused, focused and unfocused again, proving that leaving the edit restores the display
    // text.
    w.other->setFocus();
    QCOMPARE(w.edit->displayText(), shown);
    w.edit->setFocus();
    QCOMPARE(w.edit->displayText(), edited);
    w.other->setFocus();
    QCOMPARE(w.edit->displayText(), shown);
    // Passing through changes nothing, not even an unrounded amount.
    QVERIFY(w.source.value(field) == value || (value.isNull() && w.source.value(field).isNull()));
    // Passing through without typing is no edit: the source stays in Browse and no message is
    // raised.
    QCOMPARE(w.source.state(), DataSource::State::Browse);
    QVERIFY(w.prompter.messages.isEmpty());
}

void TestDbEdit::nullVersusZero_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");

    // Null and zero stay distinct: an empty edit stores null, while a typed '0' stores 0.0 and
    // shows '0,00'.
    QTest::newRow("empty is null") << "" << QVariant() << "";
    QTest::newRow("zero is filled") << "0" << QVariant(0.0) << "0,00";
    QTest::newRow("zero with decimals") << "0,00" << QVariant(0.0) << "0,00";
    QTest::newRow("decimal comma") << "1234,5" << QVariant(1234.5) << "1.234,50";
}

void TestDbEdit::nullVersusZero()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);

    // Starting from 5.0 makes each row a real change, including the one that empties the field.
    Window w(u"KADDIA.DB", QStringLiteral("VLDEBPER"), 5.0);
    QVERIFY(w.activate());
    w.type(typed);
    QTest::keyClick(w.edit, Qt::Key_Tab);

    QVERIFY(w.other->hasFocus());
    const QVariant v = w.source.value(u"VLDEBPER");
    QCOMPARE(v.isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(v.toDouble(), stored.toDouble());
    QCOMPARE(w.edit->text(), shown);
    // Any accepted change, even to null, puts the source into Edit.
    QCOMPARE(w.source.state(), DataSource::State::Edit);
}

void TestDbEdit::refusedExitRuleKeepsValueAndFocus()
{
    Window w(u"KADDIA.DB", QStringLiteral("VLDEBPER"), 10.0);
    w.edit->setExitRule(notNegative);
    QVERIFY(w.activate());

    w.type(QStringLiteral("-5"));
    QTest::keyClick(w.edit, Qt::Key_Tab);
    // FakePrompter records each message as kind, caption and text joined by '|', so the UserError
    // from notNegative arrives as one Error entry.
    QCOMPARE(w.prompter.messages, QStringList{QStringLiteral("Error|Erro!|") + kNegativo});
    QCOMPARE(w.source.value(u"VLDEBPER").toDouble(), 10.0);
    // The source stays in Browse because the refused value never reached it.
    QCOMPARE(w.source.state(), DataSource::State::Browse);
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(w.edit->text(), QStringLiteral("-5"));
    // The refused text is left fully selected, so the next keys replace it.
    QCOMPARE(w.edit->selectedText(), QStringLiteral("-5"));

    // Leaving again asks again; Esc puts the stored value back.
    QTest::keyClick(w.edit, Qt::Key_Tab);
    // No verdict is remembered: leaving again runs the rule on the same text and adds a second
    // message.
    QCOMPARE(w.prompter.messages.size(), 2);
    QVERIFY(w.edit->hasFocus());
    QTest::keyClick(w.edit, Qt::Key_Escape);
    QCOMPARE(w.edit->text(), QStringLiteral("10,00"));
    // After Esc, leaving adds no message and the stored 10 is kept.
    QTest::keyClick(w.edit, Qt::Key_Tab);
    QVERIFY(w.other->hasFocus());
    QCOMPARE(w.prompter.messages.size(), 2);
    QCOMPARE(w.source.value(u"VLDEBPER").toDouble(), 10.0);
    QCOMPARE(w.edit->text(), QStringLiteral("10,00"));
}

void TestDbEdit::refusalInARealMessageBoxEntersNoOtherControl()
{
    BoxPrompter prompter;
    const store::TableDef &kaddia = store::tableDef(u"KADDIA.DB");
    DataSource source(kaddia, prompter);
    store::Record r(kaddia);
    r.setValue(u"VLDEBPER", 10.0);
    source.open(r);
    QWidget widget;
    auto *vl01 = new DbEdit(source, QStringLiteral("VLDEBPER"), &widget);
    vl01->setExitRule(notNegative);
    // The next control refuses whatever it holds, every time it is left.
    auto *ref =
        new DbEdit(store::FieldDef{QStringLiteral("REF"), store::FieldType::Alpha, 7}, prompter, &widget);
    int refExits = 0;
    ref->setExitRule(
        [&](const QString &) -> QVariant {
            ++refExits;
            throw UserError(QStringLiteral("Erro!"), QStringLiteral("Referência Invalida"));
        },
        DbEdit::ExitRun::Always);
    auto *layout = new QVBoxLayout(&widget);
    layout->addWidget(vl01);
    layout->addWidget(ref);
    widget.show();
    widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&widget));

    vl01->setFocus();
    QTest::keyClicks(vl01, QStringLiteral("-5"));
    QString shown;
    // Registered before the Tab so that it runs once the box is open inside exec; it records the
    // box text and accepts it, which ends exec.
    test::whenModal([&](QWidget *modal) {
        shown = static_cast<QMessageBox *>(modal)->text();
        static_cast<QMessageBox *>(modal)->accept();
    });
    QTest::keyClick(vl01, Qt::Key_Tab);

    // One box only: ref's rule never ran, so the focus did not pass through ref while the box held
    // the activation.
    QCOMPARE(prompter.boxes, 1);
    QCOMPARE(shown, kNegativo);
    // The window keeps the focus in the refused edit; the platform gives the
    // window back its activation when the box closes.
    QCOMPARE(widget.focusWidget(), vl01);
    // The window is reactivated here so that hasFocus, which needs an active window, can confirm
    // the focus widget kept above.
    widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&widget));
    QVERIFY(vl01->hasFocus());
    QCOMPARE(vl01->text(), QStringLiteral("-5"));
    QCOMPARE(vl01->selectedText(), QStringLiteral("-5"));
    QCOMPARE(refExits, 0);
    QCOMPARE(source.value(u"VLDEBPER").toDouble(), 10.0);
}

void TestDbEdit::enterConfirmsAndMovesOn()
{
    Window w(u"KADDIA.DB", QStringLiteral("VLDEBPER"), 10.0);
    w.edit->setExitRule(notNegative);
    QVERIFY(w.activate());

    // As Tab: the value is taken and the next amount goes to the next control.
    w.type(QStringLiteral("300"));
    // Return commits the same way Tab does, so the value is stored and the focus moves to the next
    // control.
    QTest::keyClick(w.edit, Qt::Key_Return);
    QCOMPARE(w.source.value(u"VLDEBPER").toDouble(), 300.0);
    QVERIFY(w.other->hasFocus());
    QCOMPARE(w.edit->text(), QStringLiteral("300,00"));

    w.type(QStringLiteral("-1"));
    // Key_Enter is the keypad key; it commits like Return, and a refusal keeps the focus with the
    // text selected.
    QTest::keyClick(w.edit, Qt::Key_Enter);
    QCOMPARE(w.prompter.messages, QStringList{QStringLiteral("Error|Erro!|") + kNegativo});
    QCOMPARE(w.source.value(u"VLDEBPER").toDouble(), 300.0);
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(w.edit->selectedText(), QStringLiteral("-1"));
}

void TestDbEdit::enterOnADialogsLastControlIsTheDefaultButtons()
{
    FakePrompter prompter;
    QDialog dialog;
    const store::FieldDef valor{
        QStringLiteral("VALOR"), store::FieldType::Number, 0, {}, QStringLiteral("0.00")};
    auto *primeiro = new DbEdit(valor, prompter, &dialog);
    auto *ultimo = new DbEdit(valor, prompter, &dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(primeiro);
    layout->addWidget(ultimo);
    layout->addWidget(ok);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    primeiro->setFocus();
    QTest::keyClicks(primeiro, QStringLiteral("1"));
    // Return on a control that is not the last one moves the focus on and leaves the dialog open.
    QTest::keyClick(primeiro, Qt::Key_Return);
    QVERIFY(ultimo->hasFocus());
    QVERIFY(dialog.isVisible());
    QTest::keyClicks(ultimo, QStringLiteral("2"));
    // On the dialog's last control, Return does not move on; the test expects the dialog's default
    // button to be pressed, which accepts the dialog through the connected clicked signal.
    QTest::keyClick(ultimo, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Both values were committed before the dialog closed.
    QCOMPARE(primeiro->value().toDouble(), 1.0);
    QCOMPARE(ultimo->value().toDouble(), 2.0);
}

void TestDbEdit::maskedFields_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");

    // Typed digits fill the mask's blanks and skip its literals: '10022004' shows '10/02/2004' and
    // stores QDate(2004, 2, 10).
    QTest::newRow("due date") << "KADDIA.DB"
                              << "DTVENC40" << QVariant() << "10022004" << QVariant(QDate(2004, 2, 10))
                              << "10/02/2004"
                              << "";
    // Emptying a masked date stores null and shows the mask's blank characters.
    QTest::newRow("due date emptied")
        << "KADDIA.DB"
        << "DTVENC40" << QVariant(QDate(2004, 2, 10)) << "" << QVariant() << "__/__/____"
        << "";
    // A typed '/' jumps to the next section, leaving blanks: '1/3/2004' still stores 1 March 2004
    // and shows '01/03/2004'.
    QTest::newRow("due date with optional digits left blank")
        << "KADDIA.DB"
        << "DTVENC40" << QVariant() << "1/3/2004" << QVariant(QDate(2004, 3, 1)) << "01/03/2004"
        << "";
    // 32 is no day: the old date is kept, the typed text stays and the error holds the focus.
    QTest::newRow("not a date") << "KADDIA.DB"
                                << "DTVENC40" << QVariant(QDate(2004, 1, 5)) << "32012004"
                                << QVariant(QDate(2004, 1, 5)) << "32/01/2004"
                                << "Error|DIA/DS/CAFÉ|'32/01/2004' não é uma data válida";
    // Telephone fields store digits only, and the parentheses and hyphen appear only in the
    // display.
    QTest::newRow("telephone, digits only") << "KADCONTR.DB"
                                            << "NRTELEFONE" << QVariant() << "02733334444"
                                            << QVariant(QStringLiteral("02733334444")) << "(027)3333-4444"
                                            << "";
    // A partly typed number stores just the typed digits, and the unfilled places show as blanks.
    QTest::newRow("telephone, partly typed")
        << "KADCONTR.DB"
        << "NRTELEFONE" << QVariant() << "0273333" << QVariant(QStringLiteral("0273333")) << "(027)3333-    "
        << "";
    // The '999' row types over the first three digits of a stored number instead of clearing it,
    // so the remaining '33334444' is kept.
    QTest::newRow("telephone shown from stored digits")
        << "KADCONTR.DB"
        << "NRTELEFONE" << QVariant(QStringLiteral("02733334444")) << "999"
        << QVariant(QStringLiteral("99933334444")) << "(999)3333-4444"
        << "";
    // The display pads to 15 places, but the stored text drops the trailing blanks.
    QTest::newRow("counterpart IE, trailing blanks dropped")
        << "MOVCAFE.DB"
        << "NRINSCEST2" << QVariant() << "12345" << QVariant(QStringLiteral("12345")) << "12345          "
        << "";
}

void TestDbEdit::maskedFields()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QVariant, initial);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    Window w(table, field, initial);
    QVERIFY(w.activate());
    if (typed == QLatin1String("999")) {
        // Overwrite the first digits only.
        w.edit->setFocus();
        w.edit->home(false);
        QTest::keyClicks(w.edit, typed);
    } else {
        w.type(typed);
    }
    QTest::keyClick(w.edit, Qt::Key_Tab);

    QCOMPARE(w.source.value(field), stored);
    QCOMPARE(w.edit->displayText(), shown);
    QCOMPARE(w.prompter.messages, message.isEmpty() ? QStringList() : QStringList{message});
    // The focus stays in the edit exactly when a message was raised.
    QCOMPARE(w.edit->hasFocus(), !message.isEmpty());
}

void TestDbEdit::unboundEditRuleRunsOnEveryExit()
{
    FakePrompter prompter;
    QWidget widget;
    const store::FieldDef ref{QStringLiteral("REF"),         store::FieldType::Alpha, 7, {}, {}, {},
                              QStringLiteral("!99/9999;1;_")};
    auto *meRef = new DbEdit(ref, prompter, &widget);
    auto *other = new QLineEdit(&widget);
    auto *layout = new QVBoxLayout(&widget);
    layout->addWidget(meRef);
    layout->addWidget(other);

    QStringList seen;
    meRef->setExitRule(
        [&](const QString &text) -> QVariant {
            seen << text;
            // Pads a one-digit month and refuses any year that is not four digits once blanks are
            // removed: '3 /2004' gives month '03', year '2004', and so '03/2004'.
            const QString month = text.left(2).remove(QLatin1Char(' ')).rightJustified(2, QLatin1Char('0'));
            const QString year = text.mid(3).remove(QLatin1Char(' '));
            if (year.size() != 4)
                throw UserError(QStringLiteral("Erro!"), QStringLiteral("Referência Invalida"));
            return QString(month + QLatin1Char('/') + year);
        },
        DbEdit::ExitRun::Always);
    // Before any value is set, the blanks show as the mask's '_'.
    QCOMPARE(meRef->displayText(), QStringLiteral("__/____"));

    widget.show();
    widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&widget));
    meRef->setFocus();
    meRef->home(false);
    QTest::keyClicks(meRef, QStringLiteral("3/2004"));
    QTest::keyClick(meRef, Qt::Key_Tab);
    // The rule receives the stored text, with blanks as spaces: the '/' moved the cursor past the
    // month's second place.
    QCOMPARE(seen, QStringList{QStringLiteral("3 /2004")});
    // The edit's value is whatever the rule returned, not the text it was given.
    QCOMPARE(meRef->value(), QVariant(QStringLiteral("03/2004")));
    QCOMPARE(meRef->displayText(), QStringLiteral("03/2004"));

    // Entered and left without typing: the rule runs again on the stored text.
    meRef->setFocus();
    // With ExitRun::Always, merely passing through runs the rule again, this time on the text
    // formatted from the value.
    other->setFocus();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.last(), QStringLiteral("03/2004"));

    // A refusal keeps the value and the focus.
    meRef->setFocus();
    meRef->selectAll();
    QTest::keyClick(meRef, Qt::Key_Backspace);
    meRef->home(false);
    QTest::keyClicks(meRef, QStringLiteral("1/04"));
    // commit goes through the same exit path without a key and returns false when the rule throws.
    QVERIFY(!meRef->commit());
    // '1/04' leaves the month's second place and the year's last two places blank, so the year
    // reads '04' and is refused.
    QCOMPARE(seen.last(), QStringLiteral("1 /04  "));
    QCOMPARE(prompter.messages, QStringList{QStringLiteral("Error|Erro!|Referência Invalida")});
    QCOMPARE(meRef->value(), QVariant(QStringLiteral("03/2004")));
    QVERIFY(meRef->hasFocus());
}

void TestDbEdit::calculatedFieldFollowsTyping()
{
    FakePrompter prompter;
    DataSource source(store::tableDef(u"KADDIA.DB"), prompter);
    const store::FieldDef total{QStringLiteral("VLTOTDEB"), store::FieldType::Number, 0, {},
                                QStringLiteral("#,##0.00"), QStringLiteral("0.00"),   {}};
    // The callback sums four fields through Money and returns the total under VLTOTDEB; the '0,10'
    // shown after one field is filled shows that the null fields add nothing.
    source.setCalculatedFields({total}, [](const store::Record &r) {
        Money sum;
        for (const char *f : {"VLDEBPER", "VLDEBOUT", "VLESTCRED", "VLOUTROS04"})
            sum += Money::fromVariant(r.value(QString::fromLatin1(f)));
        return QVariantMap{{QStringLiteral("VLTOTDEB"), sum.value()}};
    });
    source.open(store::Record(store::tableDef(u"KADDIA.DB")));

    QWidget widget;
    auto *vl01 = new DbEdit(source, QStringLiteral("VLDEBPER"), &widget);
    // The field name is given in lower case; the final total of '0,30' shows the binding still
    // reaches VLDEBOUT.
    auto *vl02 = new DbEdit(source, QStringLiteral("vldebout"), &widget);
    auto *vl05 = new DbEdit(source, QStringLiteral("VLTOTDEB"), &widget);
    auto *layout = new QVBoxLayout(&widget);
    layout->addWidget(vl01);
    layout->addWidget(vl02);
    layout->addWidget(vl05);
    // An edit bound to a calculated field is read-only, and it shows the zero sum before any
    // typing.
    QVERIFY(vl05->isReadOnly());
    QCOMPARE(vl05->text(), QStringLiteral("0,00"));

    widget.show();
    widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&widget));
    QSignalSpy changed(&source, &DataSource::fieldChanged);
    vl01->setFocus();
    QTest::keyClicks(vl01, QStringLiteral("0,1"));
    QTest::keyClick(vl01, Qt::Key_Tab);
    QCOMPARE(vl05->text(), QStringLiteral("0,10"));
    // No setFocus is needed, because the Tab above already moved the focus to vl02.
    QTest::keyClicks(vl02, QStringLiteral("0,2"));
    QTest::keyClick(vl02, Qt::Key_Tab);
    // The unrounded sum of the two doubles, shown with two decimals.
    QCOMPARE(source.value(u"VLTOTDEB").toDouble(), 0.1 + 0.2);
    QCOMPARE(vl05->text(), QStringLiteral("0,30"));
    // Two signals per commit, the typed field first and then VLTOTDEB, as entry 1 confirms.
    QCOMPARE(changed.count(), 4);
    QCOMPARE(changed.at(1).at(0).toString(), QStringLiteral("VLTOTDEB"));
}

void TestDbEdit::upperCaseAndFieldSize()
{
    Window w(u"KADDIA.DB", QStringLiteral("DSOUTROS04"));
    w.edit->setUpperCase(true);
    // The edit's maximum length comes from the field's size in the catalogue.
    QCOMPARE(w.edit->maxLength(), 30);
    QVERIFY(w.activate());
    w.type(QStringLiteral("icms estimado de microempresa, julho"));
    QTest::keyClick(w.edit, Qt::Key_Tab);
    // The 36 typed characters are cut to the 30 the edit takes, then stored in upper case.
    QCOMPARE(w.source.value(u"DSOUTROS04").toString(), QStringLiteral("ICMS ESTIMADO DE MICROEMPRESA,"));
}

void TestDbEdit::numberFieldRefusesOtherCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored"); // null: refused, the value kept
    QTest::newRow("letters among digits") << "1a2.3,4x" << QVariant();
    // A point is only accepted as a thousands separator, so '1.5' is refused instead of being read
    // as one and a half.
    QTest::newRow("a point that groups no thousands") << "1.5" << QVariant();
    QTest::newRow("nan") << "nan" << QVariant();
    QTest::newRow("inf") << "inf" << QVariant();
    // Grouped thousands with a decimal comma are read as 1234.5, and exponent notation '1e2' as
    // 100.
    QTest::newRow("thousands") << "1.234,5" << QVariant(1234.5);
    QTest::newRow("exponent") << "1e2" << QVariant(100.0);
}

void TestDbEdit::numberFieldRefusesOtherCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);

    Window w(u"KADDIA.DB", QStringLiteral("VLDEBPER"), 10.0);
    QVERIFY(w.activate());
    w.type(typed);
    // Nothing is filtered while typing: the text matches the keys exactly, and the refusal comes
    // only on exit.
    QCOMPARE(w.edit->text(), typed);
    QTest::keyClick(w.edit, Qt::Key_Tab);
    if (stored.isNull()) {
        QCOMPARE(w.prompter.messages.size(), 1);
        QVERIFY(
            w.prompter.messages.at(0).endsWith(QStringLiteral("não é um valor de ponto flutuante válido")));
        QCOMPARE(w.source.value(u"VLDEBPER").toDouble(), 10.0);
        QVERIFY(w.edit->hasFocus());
        QCOMPARE(w.edit->text(), typed);
    } else {
        QVERIFY(w.prompter.messages.isEmpty());
        QCOMPARE(w.source.value(u"VLDEBPER"), stored);
    }
}

// QTEST_MAIN creates a QApplication, because the widgets module is included and the tests show
// real windows.
QTEST_MAIN(TestDbEdit)
#include "test_db_edit.moc"
