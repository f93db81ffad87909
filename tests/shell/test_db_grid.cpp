/*
 * Exercises DbGrid, a table view over rows of one table definition, through its model and through
 * keys and clicks on an active window. Window builds the usual fixture: five amount columns of
 * KADDIA2.DB, a cell rule where VLCONTABIL and VLBASE are always typed and VLOUTROS only on lines
 * listed in kOutros, and a post handler that logs each posted line with its original and refuses
 * accounting values above 1000. An accepted edit makes its row pending. Leaving the row,
 * postPending or setCurrentRow hands the row to the handler, and a UserError from a handler or
 * cell rule becomes a prompter message while the cursor stays put.
 */
#include "grid_typist.h"

#include "core/money.h"
#include "core/user_error.h"
#include "shell/forms/db_grid.h"
#include "store/catalogue.h"
#include "support/fake_prompter.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace diads;
using namespace diads::forms;
using diads::test::FakePrompter;

// The grid over a range of a table: per-cell locks, cell rules, posting rows on
// leaving them, no rows from the keyboard.
class TestDbGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void greyCellsAreReadOnly_data();
    void greyCellsAreReadOnly();
    void typingAGreyCellChangesNothing();
    void untouchedEmptyCellStaysNull();
    void leavingAnEditedRowPostsIt();
    void refusedPostKeepsTheRow();
    void refusedCellKeepsValue();
    void keyboardNeverAddsRows();
    void keyFilterDiscardsCharacters();
    void appendedRowIsPostedOrDropped();
    void calculatedColumnAndReadOnlyGrid();
    void typedValueLandsInTheClickedCell_data();
    void typedValueLandsInTheClickedCell();
};

namespace {

// The exit lines of a DS: the accounting value and the base are typed, "Outros"
// only on the lines of the other operations.
const QStringList kLinhas{QStringLiteral("5100"), QStringLiteral("5900"), QStringLiteral("6100"),
                          QStringLiteral("6900")};
// Lines on which VLOUTROS is editable: rows 1 and 3 of linhas().
const QStringList kOutros{QStringLiteral("5900"), QStringLiteral("6900")};

// One row per entry of kLinhas, in order: row 0 is 5100, row 1 is 5900, row 2 is 6100, row 3 is
// 6900. Each row has VLCONTABIL at 100, and the other amounts stay null.
QList<store::Record> linhas()
{
    QList<store::Record> rows;
    for (const QString &nr : kLinhas) {
        store::Record r(store::tableDef(u"KADDIA2.DB"));
        r.setValue(u"CDINSCEST", QStringLiteral("081.234.56-7"));
        r.setValue(u"DTREF", QStringLiteral("01/2004"));
        r.setValue(u"NRLINHA", nr);
        r.setValue(u"VLCONTABIL", 100.0);
        rows << r;
    }
    return rows;
}

// Columns 0 to 4 are VLCONTABIL, VLBASE, VLIMPOSTO, VLISENTOS and VLOUTROS, captioned with the
// table's field labels and 14 wide.
QList<DbGridColumn> colunas()
{
    QList<DbGridColumn> columns;
    for (const char *f : {"VLCONTABIL", "VLBASE", "VLIMPOSTO", "VLISENTOS", "VLOUTROS"}) {
        const QString field = QString::fromLatin1(f);
        columns << DbGridColumn{field, store::tableDef(u"KADDIA2.DB").field(field)->label, 14};
    }
    return columns;
}

struct Window
{
    Window() : grid(store::tableDef(u"KADDIA2.DB"), prompter)
    {
        grid.setColumns(colunas());
        // Evaluated per cell at the time of the call, reading the row's NRLINHA. The result sets
        // the ItemIsEditable flag and the grey look checked in greyCellsAreReadOnly.
        grid.setCellEditable([this](int row, const QString &field) {
            if (field == QLatin1String("VLCONTABIL") || field == QLatin1String("VLBASE"))
                return true;
            if (field == QLatin1String("VLOUTROS"))
                return kOutros.contains(grid.record(row).text(u"NRLINHA"));
            return false;
        });
        // Logs before deciding, so refused posts appear in posted and originals too. original is
        // empty for an appended row and otherwise holds the row as loaded.
        grid.setRowPostHandler([this](store::Record &row, const std::optional<store::Record> &original) {
            posted << row.text(u"NRLINHA");
            originals << original;
            if (row.number(u"VLCONTABIL") > 1000)
                throw UserError(QStringLiteral("Erro!"), QStringLiteral("acima do limite"));
        });
        grid.reload(linhas());
    }

    bool activate()
    {
        grid.show();
        grid.activateWindow();
        if (!QTest::qWaitForWindowActive(&grid))
            return false;
        // Puts focus on the view itself so the first typed key reaches the grid, which opens the
        // cell editor.
        grid.setFocus();
        return true;
    }

    void goTo(int row, int column) { grid.setCurrentIndex(grid.gridModel().index(row, column)); }

    // Keys as the user types them: the first opens the cell editor, which then
    // has the focus.
    void type(const QString &keys)
    {
        // Each character goes to whatever has focus: the first to the grid, and the rest to the
        // editor it opened.
        for (const QChar c : keys)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }

    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

    double value(int row, const QString &field) const { return grid.record(row).number(field); }

    // Declared before grid, which takes it in the constructor's initializer list; members are
    // built in declaration order.
    FakePrompter prompter;
    DbGrid grid;
    QStringList posted;
    QList<std::optional<store::Record>> originals;
};

} // namespace

// Row 0 (5100) types only the first two columns. Rows 1 and 3 (5900, 6900) also type VLOUTROS, and
// tax and exempt amounts are never typed.
void TestDbGrid::greyCellsAreReadOnly_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("editable");

    QTest::newRow("sales line, accounting value") << 0 << 0 << true;
    QTest::newRow("sales line, base") << 0 << 1 << true;
    QTest::newRow("sales line, tax") << 0 << 2 << false;
    QTest::newRow("sales line, exempt") << 0 << 3 << false;
    QTest::newRow("sales line, others") << 0 << 4 << false;
    QTest::newRow("other operations line, others") << 1 << 4 << true;
    QTest::newRow("other operations line, tax") << 1 << 2 << false;
    QTest::newRow("other state's others line, others") << 3 << 4 << true;
}

void TestDbGrid::greyCellsAreReadOnly()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, editable);

    Window w;
    const QModelIndex cell = w.grid.gridModel().index(row, column);
    // Locked cells show grey text on the Button colour. Editable cells return no colour at all,
    // leaving the view's defaults.
    QCOMPARE(bool(cell.flags() & Qt::ItemIsEditable), editable);
    const QVariant foreground = cell.data(Qt::ForegroundRole);
    const QVariant background = cell.data(Qt::BackgroundRole);
    if (editable) {
        QVERIFY(!foreground.isValid());
        QVERIFY(!background.isValid());
    } else {
        QCOMPARE(foreground.value<QColor>(), QColor(128, 128, 128));
        // Filled as a locked edit is.
        QCOMPARE(background.value<QBrush>().color(), QApplication::palette().color(QPalette::Button));
    }
    // setData succeeds only on an editable cell, and only then does the row become pending: the
    // pending row is the edited row, or -1 when nothing is pending.
    QCOMPARE(w.grid.gridModel().setData(cell, QStringLiteral("5"), Qt::EditRole), editable);
    QCOMPARE(w.grid.pendingRow(), editable ? row : -1);
}

void TestDbGrid::typingAGreyCellChangesNothing()
{
    Window w;
    // The next row shows a value that starts with the typed digit: typing never
    // searches the grid for it.
    QVERIFY(w.grid.gridModel().setData(w.grid.gridModel().index(1, 4), QStringLiteral("5"), Qt::EditRole));
    QVERIFY(w.grid.postPending());
    QVERIFY(w.activate());
    w.goTo(0, 4);
    // The cell (0,4) is locked: no editor opens, the cursor does not move to the row whose value
    // starts with 5, and no value anywhere changes.
    w.type(QStringLiteral("5,5"));
    QVERIFY(!w.grid.isEditingCell());
    QCOMPARE(w.grid.currentIndex(), w.grid.gridModel().index(0, 4));
    QVERIFY(w.grid.record(0).isNull(u"VLOUTROS"));
    QCOMPARE(w.grid.pendingRow(), -1);
    QCOMPARE(w.grid.gridModel().index(0, 0).data().toString(), QStringLiteral("100,00"));
}

// A cell whose editor is closed as it opened changes nothing: an empty text
// stays null, no row becomes pending.
void TestDbGrid::untouchedEmptyCellStaysNull()
{
    FakePrompter prompter;
    DbGrid grid(store::tableDef(u"KADDIA.DB"), prompter);
    grid.setColumns({DbGridColumn{QStringLiteral("DSOUTROS04"), QStringLiteral("Outros"), 20}});
    store::Record r(store::tableDef(u"KADDIA.DB"));
    r.setValue(u"CDINSCEST", QStringLiteral("081.234.56-7"));
    r.setValue(u"DTREF", QStringLiteral("01/2004"));
    grid.reload({r});
    const QModelIndex celula = grid.gridModel().index(0, 0);
    // Writing an empty text into a null cell is accepted but stores nothing; writing "x" stores it
    // and makes row 0 pending.
    QVERIFY(grid.gridModel().setData(celula, QString(), Qt::EditRole));
    QVERIFY(grid.record(0).isNull(u"DSOUTROS04"));
    QCOMPARE(grid.pendingRow(), -1);
    QVERIFY(grid.gridModel().setData(celula, QStringLiteral("x"), Qt::EditRole));
    QCOMPARE(grid.record(0).text(u"DSOUTROS04"), QStringLiteral("x"));
    QCOMPARE(grid.pendingRow(), 0);
}

void TestDbGrid::leavingAnEditedRowPostsIt()
{
    Window w;
    QSignalSpy started(&w.grid, &DbGrid::rowEditStarted);
    QSignalSpy rows(&w.grid, &DbGrid::currentRowChanged);
    QVERIFY(w.activate());
    w.goTo(0, 0);
    // Comma decimal: "1234,5" is stored as 1234.5 and shown as 1.234,50.
    w.type(QStringLiteral("1234,5"));
    QVERIFY(w.grid.isEditingCell());
    w.key(Qt::Key_Return);
    QCOMPARE(w.value(0, QStringLiteral("VLCONTABIL")), 1234.5);
    QCOMPARE(w.grid.gridModel().index(0, 0).data().toString(), QStringLiteral("1.234,50"));
    QCOMPARE(w.grid.pendingRow(), 0);
    QCOMPARE(started.count(), 1);
    // Return commits the cell and starts a row edit, signalled once, but the row is not posted
    // while the cursor is still on it.
    QVERIFY(w.posted.isEmpty());

    // The handler refuses above 1000: correct the value on the same row first.
    w.type(QStringLiteral("999"));
    w.key(Qt::Key_Tab); // commits the cell and moves within the row
    QCOMPARE(w.grid.currentIndex().column(), 1);
    QVERIFY(w.posted.isEmpty());
    w.key(Qt::Key_Down);
    QCOMPARE(w.posted, QStringList{QStringLiteral("5100")});
    // The original is the row as loaded (100), not the intermediate 1234.5.
    QCOMPARE(w.originals.at(0)->number(u"VLCONTABIL"), 100.0);
    QCOMPARE(w.grid.currentRow(), 1);
    QCOMPARE(w.grid.pendingRow(), -1);
    // One row change, reported with the new row index 1.
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.at(0).at(0).toInt(), 1);

    // Moving over rows without editing them posts nothing.
    w.key(Qt::Key_Down);
    w.key(Qt::Key_Up);
    QCOMPARE(w.posted.size(), 1);

    // An edit still in its cell is taken before the row is left.
    w.goTo(1, 1);
    w.type(QStringLiteral("50"));
    // Down with the editor still holding "50" first commits the cell, then posts row 1, then moves
    // to row 2.
    w.key(Qt::Key_Down);
    QCOMPARE(w.posted.size(), 2);
    QCOMPARE(w.grid.records().at(1).number(u"VLBASE"), 50.0);
    QCOMPARE(w.grid.currentRow(), 2);
}

void TestDbGrid::refusedPostKeepsTheRow()
{
    Window w;
    QVERIFY(w.activate());
    w.goTo(0, 0);
    // Above the limit: the cell is accepted, and the handler throws when the row is left.
    w.type(QStringLiteral("2000"));
    w.key(Qt::Key_Return);
    w.key(Qt::Key_Down);
    QCOMPARE(w.prompter.messages, QStringList{QStringLiteral("Error|Erro!|acima do limite")});
    // The refused post keeps the cursor on row 0, and the row stays pending with 2000.
    QCOMPARE(w.grid.currentRow(), 0);
    QCOMPARE(w.grid.pendingRow(), 0);
    QCOMPARE(w.value(0, QStringLiteral("VLCONTABIL")), 2000.0);

    // A click on another row is refused the same way.
    const QRect other = w.grid.visualRect(w.grid.gridModel().index(2, 1));
    // The click on row 2 triggers the same refusal, a second message; the explicit postPending
    // adds a third.
    QTest::mouseClick(w.grid.viewport(), Qt::LeftButton, {}, other.center());
    QCOMPARE(w.prompter.messages.size(), 2);
    QCOMPARE(w.grid.currentRow(), 0);
    QVERIFY(!w.grid.postPending());
    QCOMPARE(w.prompter.messages.size(), 3);

    // Esc gives the row back as it was.
    w.key(Qt::Key_Escape);
    QCOMPARE(w.grid.pendingRow(), -1);
    QCOMPARE(w.value(0, QStringLiteral("VLCONTABIL")), 100.0);
    w.key(Qt::Key_Down);
    QCOMPARE(w.grid.currentRow(), 1);
    QCOMPARE(w.prompter.messages.size(), 3);
}

void TestDbGrid::refusedCellKeepsValue()
{
    Window w;
    // The rule turns the cell text into the stored value; a throw refuses the text before it
    // reaches the row.
    w.grid.setCellRule([](int, const QString &, const QString &text) -> QVariant {
        const auto v = parseMoney(text);
        if (v && *v < 0)
            throw UserError(QStringLiteral("Erro!"),
                            QStringLiteral("Os campos não podem ter valores negativos!"));
        return v ? QVariant(*v) : QVariant();
    });
    QVERIFY(w.activate());
    w.goTo(2, 0);
    // Row 2 (6100) starts at 100 in VLCONTABIL; the refused "-5" never replaces it, and the row
    // never becomes pending.
    w.type(QStringLiteral("-5"));
    w.key(Qt::Key_Down); // the refused cell keeps the cursor on its row
    QCOMPARE(w.prompter.messages,
             QStringList{QStringLiteral("Error|Erro!|Os campos não podem ter valores negativos!")});
    QCOMPARE(w.grid.currentRow(), 2);
    QCOMPARE(w.value(2, QStringLiteral("VLCONTABIL")), 100.0);
    QCOMPARE(w.grid.pendingRow(), -1);
    QVERIFY(w.posted.isEmpty());
    QVERIFY(w.grid.postPending() == false); // the editor still holds the refused text
    w.key(Qt::Key_Escape);
    // After Esc closes the editor nothing is pending, so postPending succeeds with no handler
    // call.
    QVERIFY(!w.grid.isEditingCell());
    QVERIFY(w.grid.postPending());

    // Empty is null, zero is filled.
    w.type(QStringLiteral("0"));
    w.key(Qt::Key_Return);
    // parseMoney reads "0" as zero, so the cell holds 0.0 rather than null and shows 0,00.
    QCOMPARE(w.grid.record(2).value(u"VLCONTABIL"), QVariant(0.0));
    QCOMPARE(w.grid.gridModel().index(2, 0).data().toString(), QStringLiteral("0,00"));
}

void TestDbGrid::keyboardNeverAddsRows()
{
    Window w;
    QSignalSpy started(&w.grid, &DbGrid::rowEditStarted);
    QVERIFY(w.activate());
    w.goTo(3, 0);
    // On the last row, Down, Insert and PageDown each leave the row count at 4 and start no row
    // edit.
    w.key(Qt::Key_Down);
    w.key(Qt::Key_Insert);
    w.key(Qt::Key_PageDown);
    QCOMPARE(w.grid.rowCount(), 4);
    QCOMPARE(w.grid.currentRow(), 3);
    QCOMPARE(started.count(), 0);
}

void TestDbGrid::keyFilterDiscardsCharacters()
{
    Window w;
    // Every cell editable, but "Outros" of the sales lines takes no digits nor separators.
    w.grid.setCellEditable({});
    // Returning an empty string drops the typed character. On the sales lines (no entry in
    // kOutros), VLOUTROS drops digits, comma and dot.
    w.grid.setKeyFilter([&w](int row, const QString &field, const QString &typed) {
        if (field == QLatin1String("VLOUTROS") && !kOutros.contains(w.grid.record(row).text(u"NRLINHA")) &&
            (typed.at(0).isDigit() || typed == QLatin1String(",") || typed == QLatin1String(".")))
            return QString();
        return typed;
    });
    QVERIFY(w.activate());
    w.goTo(0, 4);
    w.type(QStringLiteral("5,5"));
    w.key(Qt::Key_Return);
    // Every character was dropped, so the editor closes empty and the null value stays, as in
    // untouchedEmptyCellStaysNull.
    QVERIFY(w.grid.record(0).isNull(u"VLOUTROS"));
    QCOMPARE(w.grid.pendingRow(), -1);

    w.goTo(1, 4);
    w.type(QStringLiteral("5,5"));
    w.key(Qt::Key_Return);
    QCOMPARE(w.value(1, QStringLiteral("VLOUTROS")), 5.5);
}

void TestDbGrid::appendedRowIsPostedOrDropped()
{
    // The VRTE table: the month is stored as AAAAMM and typed as MM/AAAA.
    FakePrompter prompter;
    const store::TableDef &ufir = store::tableDef(u"UFIR.DB");
    DbGrid grid(ufir, prompter);
    DbGridColumn mes{QStringLiteral("AAMMREF"), QStringLiteral("Data"), 10};
    mes.editMask = QStringLiteral("!99/9999;1;_");
    // Shows the stored month as MM/AAAA: "200401" becomes "01" from position 4 plus "/" plus
    // "2004", giving 01/2004. An empty value shows empty.
    mes.text = [](const QVariant &v) {
        const QString s = v.toString();
        return s.isEmpty() ? QString() : s.mid(4, 2) + QLatin1Char('/') + s.left(4);
    };
    grid.setColumns({mes, DbGridColumn{QStringLiteral("VLUFIR"), QStringLiteral("Valor"), 13}});
    // Reverses the display for the month: "03/2005" gives "2005" from position 3 plus "03", stored
    // as 200503. Other columns go through parseMoney.
    grid.setCellRule([](int, const QString &field, const QString &text) -> QVariant {
        if (field == QLatin1String("AAMMREF"))
            return QString(text.mid(3).trimmed() + text.left(2).trimmed());
        return *parseMoney(text);
    });
    QList<std::optional<store::Record>> originals;
    // Refuses a row with no VLUFIR. A row id set here on success stays on the grid's row.
    grid.setRowPostHandler([&](store::Record &row, const std::optional<store::Record> &original) {
        originals << original;
        if (row.isNull(u"VLUFIR"))
            throw UserError(QStringLiteral("DIA/DS/CAFÉ"), QStringLiteral("Preencha o valor da VRTE!"));
        row.setRowId(42);
    });
    store::Record jan(ufir);
    jan.setValue(u"AAMMREF", QStringLiteral("200401"));
    jan.setValue(u"VLUFIR", 1.5);
    grid.reload({jan});
    QCOMPARE(grid.gridModel().index(0, 0).data().toString(), QStringLiteral("01/2004"));
    QCOMPARE(grid.gridModel().index(0, 1).data().toString(), QStringLiteral("1,5000"));

    grid.show();
    grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();

    // Left untouched, an appended row goes away.
    QVERIFY(grid.appendRow(store::Record(ufir)));
    QCOMPARE(grid.rowCount(), 2);
    QCOMPARE(grid.currentRow(), 1);
    // Leaving an appended row that was never edited removes it without calling the handler.
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(grid.rowCount(), 1);
    QVERIFY(originals.isEmpty());

    // Posted on request, even untouched; the handler sees no original row.
    QVERIFY(grid.appendRow(store::Record(ufir)));
    // An explicit post of an untouched appended row does reach the handler, which sees no original
    // and refuses the row for its null VLUFIR.
    QVERIFY(!grid.postPending());
    QCOMPARE(prompter.messages, QStringList{QStringLiteral("Error|DIA/DS/CAFÉ|Preencha o valor da VRTE!")});
    QCOMPARE(originals.size(), 1);
    QVERIFY(!originals.at(0).has_value());

    grid.setCurrentIndex(grid.gridModel().index(1, 0));
    // The six digits fill the month mask as 03/2005. Tab moves to the value column, where 1,8 is
    // typed.
    for (const QChar c : QStringLiteral("032005"))
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    for (const QChar c : QStringLiteral("1,8"))
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(grid.postPending());
    QCOMPARE(grid.record(1).text(u"AAMMREF"), QStringLiteral("200503"));
    QCOMPARE(grid.record(1).number(u"VLUFIR"), 1.8);
    QCOMPARE(grid.record(1).rowId(), 42); // what the handler set is kept
    QCOMPARE(grid.pendingRow(), -1);

    // Editing a stored row hands the handler the row as it was.
    QTest::keyClick(&grid, Qt::Key_Up);
    grid.setCurrentIndex(grid.gridModel().index(0, 1));
    for (const QChar c : QStringLiteral("2"))
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(grid.setCurrentRow(1));
    QCOMPARE(originals.size(), 3);
    QCOMPARE(originals.last()->number(u"VLUFIR"), 1.5);
    QCOMPARE(grid.record(0).number(u"VLUFIR"), 2.0);

    // A row index past the single reloaded row still leaves the cursor on row 0.
    grid.reload({jan}, 5);
    QCOMPARE(grid.currentRow(), 0);
    QCOMPARE(grid.rowCount(), 1);
}

void TestDbGrid::calculatedColumnAndReadOnlyGrid()
{
    Window w;
    QList<DbGridColumn> columns = colunas();
    // The certificate value of a coffee item: a sum that shows empty when zero.
    DbGridColumn soma{QStringLiteral("calc_Soma"), QStringLiteral("Soma"), 14};
    soma.displayFormat = QStringLiteral("#,##0.00");
    // A null VLBASE counts as 0 here: row 0 sums 100 + 0 and shows 100,00. A zero sum returns null
    // so the cell shows empty.
    soma.calculate = [](const store::Record &r) {
        const double v = r.number(u"VLCONTABIL") + r.number(u"VLBASE");
        return v == 0 ? QVariant() : QVariant(v);
    };
    columns << soma;
    w.grid.setColumns(columns);
    w.grid.setCellEditable({});
    const QModelIndex cell = w.grid.gridModel().index(0, 5);
    QCOMPARE(cell.data().toString(), QStringLiteral("100,00"));
    QCOMPARE(Qt::Alignment(cell.data(Qt::TextAlignmentRole).toInt()), Qt::AlignRight | Qt::AlignVCenter);
    QVERIFY(!(cell.flags() & Qt::ItemIsEditable));
    // Calculated cells are never editable, even with every cell made editable, but they are not
    // painted as locked.
    QVERIFY(!cell.data(Qt::ForegroundRole).isValid()); // read-only, not locked
    QCOMPARE(w.grid.gridModel().headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Soma"));

    // The sum follows the row as it is edited.
    QVERIFY(w.grid.gridModel().setData(w.grid.gridModel().index(0, 1), QStringLiteral("50"), Qt::EditRole));
    QCOMPARE(cell.data().toString(), QStringLiteral("150,00"));
    // Clearing both amounts makes the sum 0, which the column shows as empty.
    QVERIFY(w.grid.gridModel().setData(w.grid.gridModel().index(0, 0), QString(), Qt::EditRole));
    QVERIFY(w.grid.gridModel().setData(w.grid.gridModel().index(0, 1), QString(), Qt::EditRole));
    QCOMPARE(cell.data().toString(), QString());

    // A read-only grid is only browsed.
    w.grid.cancelPending();
    w.grid.setReadOnly(true);
    QVERIFY(!(w.grid.gridModel().index(1, 0).flags() & Qt::ItemIsEditable));
    QVERIFY(w.activate());
    w.goTo(1, 0);
    // In a read-only grid typing opens no editor, and the row stays unchanged.
    w.type(QStringLiteral("7"));
    QVERIFY(!w.grid.isEditingCell());
    QCOMPARE(w.value(1, QStringLiteral("VLCONTABIL")), 100.0);
    QCOMPARE(w.grid.pendingRow(), -1);
}

void TestDbGrid::typedValueLandsInTheClickedCell_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    // Index of the last of the thirty rows built in the test, which lies below the eight visible
    // rows and needs scrolling.
    const int last = 29;
    // Each data row lists the click and key steps handed to test::typeInGrid, then the target row
    // and column.
    QTest::newRow("click and type") << QStringList{"click", "2000"} << 12 << 0;
    QTest::newRow("selected cell clicked again") << QStringList{"click", "click", "2000", "enter"} << 12 << 0;
    QTest::newRow("click, Esc, click") << QStringList{"click", "esc", "click", "2000", "tab"} << 12 << 0;
    QTest::newRow("typed, Enter") << QStringList{"click", "2000", "enter"} << 12 << 1;
    QTest::newRow("typed, Tab") << QStringList{"click", "2000", "tab"} << 12 << 1;
    QTest::newRow("typed, Shift+Tab") << QStringList{"click", "2000", "backtab"} << 12 << 1;
    QTest::newRow("typed, Down") << QStringList{"click", "2000", "down"} << 12 << 0;
    QTest::newRow("typed, Up") << QStringList{"click", "2000", "up"} << 12 << 0;
    QTest::newRow("typed, Enter, typed again")
        << QStringList{"click", "1", "enter", "2000", "enter"} << 12 << 0;
    QTest::newRow("row scrolled into view") << QStringList{"scroll", "click", "2000", "tab"} << last << 0;
    QTest::newRow("row scrolled into view, clicked again")
        << QStringList{"scroll", "click", "esc", "click", "2000", "down"} << last << 0;
}

// Whatever the order and speed of clicks and keys, the typed number goes to the
// cell clicked and nowhere else.
void TestDbGrid::typedValueLandsInTheClickedCell()
{
    QFETCH(QStringList, steps);
    QFETCH(int, row);
    QFETCH(int, column);

    Window w;
    // More rows than the window shows; the row above the target holds a value
    // that starts with the digit typed.
    QList<store::Record> rows;
    for (int i = 0; i < 30; ++i) {
        store::Record r = linhas().at(0);
        r.setValue(u"NRLINHA", QString::number(1100 + 50 * i));
        r.setValue(u"VLCONTABIL", i == row - 1 ? 222.0 : 100.0 + i);
        r.setValue(u"VLBASE", 50.0 + i);
        rows << r;
    }
    w.grid.reload(rows);
    // Replaces the fixture's handler with one that only logs, so 2000 is posted without the limit
    // refusing it.
    w.grid.setRowPostHandler(
        [&w](store::Record &r, const std::optional<store::Record> &) { w.posted << r.text(u"NRLINHA"); });
    // Eight row heights tall, so rows past about the eighth are out of view until scrolled.
    w.grid.resize(w.grid.width(), 8 * w.grid.rowHeight(0));
    QVERIFY(w.activate());

    test::typeInGrid(w.grid, w.grid.gridModel().index(row, column), steps);
    QVERIFY(w.grid.postPending());

    QVERIFY(w.prompter.messages.isEmpty());
    store::Record expected = rows.at(row);
    // Only the target cell may differ, by holding 2000 in the field of the target column.
    expected.setValue(w.grid.gridModel().column(column).field, 2000.0);
    QCOMPARE(w.grid.record(row), expected);
    for (int i = 0; i < rows.size(); ++i) {
        if (i != row)
            QVERIFY2(w.grid.record(i) == rows.at(i), qPrintable(QString::number(i)));
    }
    // Exactly one post, of the target row's line number; no other row was touched or posted.
    QCOMPARE(w.posted, QStringList{rows.at(row).text(u"NRLINHA")});
}

// Generates main with a QApplication. The moc include is needed for the Q_OBJECT class declared in
// this file.
QTEST_MAIN(TestDbGrid)
#include "test_db_grid.moc"
