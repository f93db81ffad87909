#include "shell/forms/db_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace diads::forms {

DbGrid::DbGrid(const store::TableDef &table, Prompter &prompter, QWidget *parent)
    : QTableView(parent), m_model(new DbGridModel(table, prompter, this)),
      m_delegate(new DbGridDelegate(*m_model, this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    applyEditTriggers();
    connect(m_model, &DbGridModel::rowEditStarted, this, &DbGrid::rowEditStarted);
    connect(m_model, &DbGridModel::rowPosted, this, &DbGrid::rowPosted);
}

void DbGrid::setColumns(const QList<DbGridColumn> &columns)
{
    m_model->setColumns(columns);
    applyColumnWidths();
}

void DbGrid::applyColumnWidths()
{
    // Widths are given in characters, as the columns of the system's grids.
    const int character = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (const int width = m_model->column(c).displayWidth; width > 0)
            setColumnWidth(c, std::max(character * width + 8, horizontalHeader()->sectionSizeHint(c)));
    }
}

void DbGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // A style sheet sets the font when the grid is first shown: the widths follow
    // it (a form that sizes its columns itself does so after, when it is shown).
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        applyColumnWidths();
}

void DbGrid::reload(const QList<store::Record> &records, int currentRow)
{
    m_model->reload(records);
    if (!records.isEmpty())
        setCurrentIndex(m_model->index(std::clamp(currentRow, 0, int(records.size()) - 1), 0));
}

bool DbGrid::setCurrentRow(int row)
{
    if (row == currentRow())
        return true;
    if (!commitEditor() || !leaveRow())
        return false;
    setCurrentIndex(m_model->index(row, std::max(currentIndex().column(), 0)));
    return true;
}

void DbGrid::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_model->setReadOnly(readOnly);
    applyEditTriggers();
}

void DbGrid::setRowSelect(bool rowSelect)
{
    setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void DbGrid::setCellEditable(DbGridModel::CellEditable editable)
{
    m_model->setCellEditable(std::move(editable));
    viewport()->update();
}

void DbGrid::applyEditTriggers()
{
    setEditTriggers(m_readOnly ? QAbstractItemView::NoEditTriggers
                               : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

bool DbGrid::appendRow(const store::Record &record)
{
    if (!commitEditor() || !m_model->appendRow(record))
        return false;
    // A new row is typed from its first cell (the VRTE table's month), wherever
    // the cursor was.
    const int row = m_model->rowCount() - 1;
    int column = 0;
    while (column + 1 < m_model->columnCount() && !(m_model->index(row, column).flags() & Qt::ItemIsEditable))
        ++column;
    setCurrentIndex(m_model->index(row, column));
    return true;
}

bool DbGrid::postPending()
{
    return commitEditor() && m_model->postRow(false);
}

void DbGrid::cancelPending()
{
    if (QLineEdit *editor = m_delegate->editor(); editor && state() == EditingState)
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    m_model->cancelRow();
}

bool DbGrid::commitEditor()
{
    QLineEdit *editor = m_delegate->editor();
    if (!editor || state() != EditingState)
        return true;
    commitData(editor);
    if (m_model->lastEditRefused()) {
        editor->setFocus(Qt::OtherFocusReason);
        editor->selectAll();
        return false;
    }
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool DbGrid::leaveRow()
{
    return m_model->postRow(true);
}

void DbGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_reverting || current.row() == previous.row())
        return;
    // Moves made from the keyboard or the mouse have posted already; this covers
    // the others.
    if (m_model->pendingRow() >= 0 && m_model->pendingRow() != current.row() && !leaveRow()) {
        m_reverting = true;
        selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
        m_reverting = false;
        return;
    }
    Q_EMIT currentRowChanged(current.row());
}

QModelIndex DbGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    if (!current.isValid() || !next.isValid() || next.row() == current.row())
        return next;
    if (!commitEditor() || !leaveRow())
        return current;
    return next;
}

bool DbGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Qt opens a selected cell that was clicked only after the double-click
    // interval, and drops the keys typed meanwhile: the cell opens as soon as the
    // click is over, so that a number typed right after it lands in it.
    if (trigger == SelectedClicked && (editTriggers() & SelectedClicked)) {
        m_clickedCell = index;
        return true;
    }
    return QTableView::edit(index, trigger, event);
}

void DbGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex target = indexAt(event->position().toPoint());
    if (target.isValid() && target.row() != currentRow() && (!commitEditor() || !leaveRow())) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void DbGrid::mouseReleaseEvent(QMouseEvent *event)
{
    m_clickedCell = QPersistentModelIndex();
    QTableView::mouseReleaseEvent(event);
    if (const QPersistentModelIndex cell = std::exchange(m_clickedCell, {}); cell.isValid())
        QTableView::edit(cell);
}

void DbGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Insert:
        // Rows are never added from the keyboard.
        event->accept();
        return;
    case Qt::Key_Escape:
        if (state() != EditingState && m_model->pendingRow() >= 0) {
            cancelPending();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

} // namespace diads::forms
