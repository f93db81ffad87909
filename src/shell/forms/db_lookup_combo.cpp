#include "shell/forms/db_lookup_combo.h"

#include "shell/forms/data_source.h"
#include "shell/forms/db_guard.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>

namespace diads::forms {

// A combo bound to one field of a DataSource, listing the rows given by setRows in a table popup.
// setRows fills the item model with one item per column, and refresh selects the row whose key
// matches the source's value. Every choice, from the list or by typing, goes through choose, which
// writes the key to the source under runGuarded and then refreshes, so a refused choice shows the
// stored value again. Typed characters build m_search; focus loss, the wheel and other keys clear
// it.
DbLookupCombo::DbLookupCombo(DataSource &source, const QString &field, QWidget *parent)
    : QComboBox(parent), DbControl(this), m_model(new QStandardItemModel(this))
{
    bind(source, field, "DbLookupCombo");
    setModel(m_model);
    auto *list = new QTableView(this);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setShowGrid(false);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);
    setView(list);
    // The closed combo shows the first column.
    setModelColumn(0);
    connect(this, &QComboBox::activated, this, &DbLookupCombo::choose);
}

void DbLookupCombo::setRows(const QList<Row> &rows)
{
    m_rows = rows;
    m_model->clear();
    for (const Row &row : rows) {
        QList<QStandardItem *> items;
        for (const QString &column : row.columns)
            items << new QStandardItem(column);
        m_model->appendRow(items);
    }
    static_cast<QTableView *>(view())->resizeColumnsToContents();
    // Reselects the stored key among the new rows.
    refresh();
}

void DbLookupCombo::setDropDownWidth(int width)
{
    view()->setMinimumWidth(width);
}

int DbLookupCombo::locate(const QString &prefix) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        // value(0) gives an empty text for a row without columns; an empty prefix matches the
        // first row.
        if (m_rows.at(i).columns.value(0).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int DbLookupCombo::rowOfKey(const QVariant &key) const
{
    if (key.isNull())
        return -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        // Keys compare as text, so an integer 5 matches a key "5".
        if (m_rows.at(i).key.toString() == key.toString())
            return i;
    }
    return -1;
}

QString DbLookupCombo::columnText(int row, int column) const
{
    return m_rows.value(row).columns.value(column);
}

void DbLookupCombo::refresh()
{
    // With no source the key is null and nothing is shown.
    setCurrentIndex(rowOfKey(source() ? source()->value(fieldName()) : QVariant()));
}

void DbLookupCombo::choose(int row)
{
    // Refreshed in every case, so a read-only, unstorable or refused choice snaps back to the
    // stored value.
    if (!m_readOnly && row >= 0 && canStore())
        runGuarded(source()->prompter(), [&] { source()->setValue(fieldName(), m_rows.at(row).key); });
    refresh();
}

void DbLookupCombo::showPopup()
{
    if (m_readOnly)
        return;
    // A refusal from the hook keeps the list closed; without a source the hook is skipped.
    if (m_beforeDropDown && source() && !runGuarded(source()->prompter(), m_beforeDropDown))
        return;
    QComboBox::showPopup();
}

void DbLookupCombo::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Tab and Backtab pass even when read-only, so focus can still move on.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        QComboBox::keyPressEvent(event);
        return;
    }
    if (m_readOnly) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        m_search.chop(1);
        // After Backspace a row is chosen only if the remaining search is not empty and matches;
        // emptying it keeps the current choice.
        if (const int row = locate(m_search); !m_search.isEmpty() && row >= 0)
            choose(row);
        event->accept();
        return;
    }
    if (!typed.isEmpty() && typed.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // A character that matches no row is not added to the search.
        if (const int row = locate(m_search + typed); row >= 0) {
            m_search += typed;
            choose(row);
        }
        event->accept();
        return;
    }
    // Other keys, such as arrows, start a fresh search and get the combo's own handling.
    m_search.clear();
    QComboBox::keyPressEvent(event);
}

void DbLookupCombo::focusOutEvent(QFocusEvent *event)
{
    m_search.clear();
    QComboBox::focusOutEvent(event);
}

void DbLookupCombo::wheelEvent(QWheelEvent *event)
{
    if (m_readOnly) {
        event->ignore();
        return;
    }
    m_search.clear();
    QComboBox::wheelEvent(event);
}

} // namespace diads::forms
