#pragma once

#include "shell/forms/db_grid_column.h"
#include "shell/forms/db_grid_delegate.h"
#include "shell/forms/db_grid_model.h"

#include <QTableView>

namespace diads {
class Prompter;
}

namespace diads::forms {

// A grid over records the form read (a range of a table), edited in place: typing
// in a cell edits it, and leaving an edited row posts it through the row post
// handler; a refused post (or a refused cell) keeps the user on that row. Esc
// cancels the pending row. A predicate decides per cell whether it may be edited;
// cells it refuses are drawn grey (RGB 128,128,128) and read-only; Esc in a cell of
// an appended row drops the row. The keyboard
// never adds rows (Insert, or Down on the last row, do nothing): the form appends
// them with appendRow(). Every refusal is shown through the prompter.
class DbGrid : public QTableView
{
    Q_OBJECT
public:
    DbGrid(const store::TableDef &table, Prompter &prompter, QWidget *parent = nullptr);

    // Throws std::invalid_argument for a column that is neither a field of the
    // table nor calculated. Columns of a display width are that many characters
    // wide, and never narrower than their caption, at whatever font the grid has.
    void setColumns(const QList<DbGridColumn> &columns);
    // Replaces the rows, dropping any pending edit, and makes `currentRow` current.
    void reload(const QList<store::Record> &records, int currentRow = 0);

    const QList<store::Record> &records() const { return m_model->records(); }
    int rowCount() const { return m_model->rowCount(); }
    store::Record record(int row) const { return m_model->records().value(row); }
    int currentRow() const { return currentIndex().row(); }
    // Moves to another row, posting the pending one; false when that was refused.
    bool setCurrentRow(int row);

    void setReadOnly(bool readOnly);
    // Selection of whole rows (lists to choose from).
    void setRowSelect(bool rowSelect);
    void setCellEditable(DbGridModel::CellEditable editable);
    void setCellRule(DbGridModel::CellRule rule) { m_model->setCellRule(std::move(rule)); }
    void setRowPostHandler(DbGridModel::RowPostHandler handler)
    {
        m_model->setRowPostHandler(std::move(handler));
    }
    void setKeyFilter(DbGridDelegate::KeyFilter filter) { m_delegate->setKeyFilter(std::move(filter)); }

    // Appends a row in insertion and makes its first editable cell current; false
    // when posting the pending row was refused.
    bool appendRow(const store::Record &record);
    // Takes the open cell edit into the row and posts the pending row (an
    // appended row too, changed or not); false when refused.
    bool postPending();
    void cancelPending();
    void markRowChanged(int row) { m_model->markRowChanged(row); }
    // Takes the open cell edit into the row, without posting it; false when refused.
    bool commitCell() { return commitEditor(); }
    int pendingRow() const { return m_model->pendingRow(); }
    // A cell editor is open.
    bool isEditingCell() const { return state() == EditingState; }

    DbGridModel &gridModel() const { return *m_model; }

Q_SIGNALS:
    void currentRowChanged(int row);
    void rowEditStarted(int row);
    void rowPosted(int row);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    // Typed characters go into cells; they never search the grid.
    void keyboardSearch(const QString &) override {}
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColumnWidths();
    // Takes the text of an open cell editor into its cell; false when refused
    // (the editor stays open with the typed text).
    bool commitEditor();
    // Posts the pending row before the cursor goes to another row.
    bool leaveRow();
    void applyEditTriggers();

    DbGridModel *m_model;
    DbGridDelegate *m_delegate;
    bool m_readOnly = false;
    bool m_reverting = false;
    QPersistentModelIndex m_clickedCell; // a selected cell clicked, opened when the click ends
};

} // namespace diads::forms
