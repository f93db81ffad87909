#pragma once

#include "shell/forms/db_edit_mask.h"
#include "shell/forms/db_field_text.h"
#include "shell/forms/db_grid_column.h"
#include "store/record.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>
#include <optional>

namespace diads {
class Prompter;
}

namespace diads::forms {

// The rows of a DbGrid: records the form read (a range of a table), edited in
// place one row at a time. The first changed cell starts editing its row (the
// pending row); posting runs the row post handler on a copy of the row, so a
// refusal leaves the row pending as it was; cancelling restores it, or removes it
// when it was appended. Refusals are shown through the prompter.
class DbGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using CellEditable = std::function<bool(int row, const QString &field)>;
    // The value to store for the text typed in a cell; throws UserError to refuse.
    // Without a rule the text is read as the field's type; a rule reads the fields
    // it leaves alone with fieldValueOf().
    using CellRule = std::function<QVariant(int row, const QString &field, const QString &text)>;
    // Validates and writes a row; `original` is the row as it was when editing
    // began, nothing for an appended row. Throws UserError to refuse.
    using RowPostHandler =
        std::function<void(store::Record &row, const std::optional<store::Record> &original)>;

    DbGridModel(const store::TableDef &table, Prompter &prompter, QObject *parent = nullptr);

    // Throws std::invalid_argument for a column that is neither a field of the
    // table nor calculated.
    void setColumns(const QList<DbGridColumn> &columns);
    const DbGridColumn &column(int c) const { return m_columns.at(c); }
    const store::FieldDef &columnField(int c) const { return m_fields.at(c); }
    const EditMask &columnMask(int c) const { return m_masks.at(c); }

    void reload(const QList<store::Record> &records);
    const QList<store::Record> &records() const { return m_rows; }

    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    void setCellEditable(CellEditable editable) { m_editable = std::move(editable); }
    void setCellRule(CellRule rule) { m_rule = std::move(rule); }
    void setRowPostHandler(RowPostHandler handler) { m_postHandler = std::move(handler); }
    // Whether the predicate lets the cell be edited (false: drawn grey).
    bool isCellEnabled(int row, int column) const;

    int pendingRow() const { return m_pendingRow; }
    bool isPendingInsert() const { return m_pendingRow >= 0 && m_inserted; }
    // Appends a row in insertion, after posting the pending row; false when that
    // post was refused. Throws std::invalid_argument for a record of another table.
    bool appendRow(const store::Record &record);
    // Posts the pending row. An appended row that was never changed is dropped
    // instead when `dropUntouchedInsert` (leaving it), posted otherwise (asked to).
    bool postRow(bool dropUntouchedInsert);
    void cancelRow();
    // Puts `row` in edit as changed, so that it must be posted: a change made
    // outside the grid (a dependent record of the row) needs the row stored again.
    void markRowChanged(int row);
    // Whether the last setData() was refused.
    bool lastEditRefused() const { return m_refused; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // EditRole: the typed text, as the column's mask stores it.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

Q_SIGNALS:
    void rowEditStarted(int row);
    void rowPosted(int row);

private:
    QVariant cellValue(int row, int column) const;
    QString cellText(int row, int column, bool edit) const;
    void beginRowEdit(int row);
    void clearPending();
    void rowChanged(int row);

    const store::TableDef &m_table;
    Prompter &m_prompter;
    QList<DbGridColumn> m_columns;
    QList<store::FieldDef> m_fields;
    QList<EditMask> m_masks;
    QList<store::Record> m_rows;
    bool m_readOnly = false;
    CellEditable m_editable;
    CellRule m_rule;
    RowPostHandler m_postHandler;

    int m_pendingRow = -1;
    store::Record m_original;
    bool m_inserted = false;
    bool m_modified = false;
    bool m_refused = false;
};

} // namespace diads::forms
