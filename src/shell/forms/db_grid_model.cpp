/*
 * Holds the grid's rows and tracks the one row under edit. setColumns resolves every column to a
 * field definition and a mask, and data renders cells as display or edit text through the column's
 * text function or fieldText. setData converts typed text through the cell rule or fieldValue
 * under runGuarded and, on a real change, opens the pending row with beginRowEdit. postRow hands a
 * copy to the post handler, and cancelRow restores the row or removes it. m_pendingRow,
 * m_original, m_inserted and m_modified describe the pending row and are reset together by
 * clearPending, while m_refused records the outcome of the last setData for the delegate.
 */
#include "shell/forms/db_grid_model.h"

#include "shell/forms/db_field_text.h"
#include "shell/forms/db_guard.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <stdexcept>

namespace diads::forms {

namespace {

// Cells the user may not edit are drawn in this grey, on the button face of locked edits.
const QColor kCinzaBloqueado(128, 128, 128);

// Decides default alignment: Number, Short and Long align right.
bool isNumeric(store::FieldType type)
{
    return type == store::FieldType::Number || type == store::FieldType::Short ||
           type == store::FieldType::Long;
}

} // namespace

DbGridModel::DbGridModel(const store::TableDef &table, Prompter &prompter, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_prompter(prompter)
{
}

void DbGridModel::setColumns(const QList<DbGridColumn> &columns)
{
    QList<store::FieldDef> fields;
    QList<EditMask> masks;
    for (const DbGridColumn &c : columns) {
        store::FieldDef def;
        if (c.calculate) {
            // Shown with its display format: a number when it has one.
            def.name = c.field;
            // A calculated column has no stored definition, so one is made with only its name and
            // type.
            def.type = c.displayFormat.isEmpty() ? store::FieldType::Alpha : store::FieldType::Number;
        } else if (const store::FieldDef *f = m_table.field(c.field)) {
            def = *f;
        } else {
            // Thrown before any member changes, so the model keeps its previous columns.
            throw std::invalid_argument("DbGrid: no field " + c.field.toStdString());
        }
        if (!c.displayFormat.isEmpty())
            def.displayFormat = c.displayFormat;
        if (!c.editFormat.isEmpty())
            def.editFormat = c.editFormat;
        if (!c.editMask.isEmpty())
            def.editMask = c.editMask;
        // Applied after the column's overrides, so a column that sets only displayFormat also
        // edits with it.
        if (def.editFormat.isEmpty())
            def.editFormat = def.displayFormat;
        masks << EditMask(def.editMask);
        fields << def;
    }
    // Everything is built first; the reset tells views to drop their column layout.
    beginResetModel();
    m_columns = columns;
    m_fields = fields;
    m_masks = masks;
    endResetModel();
}

void DbGridModel::reload(const QList<store::Record> &records)
{
    beginResetModel();
    m_rows = records;
    // Any pending row is forgotten, without posting or cancelling it.
    clearPending();
    endResetModel();
}

bool DbGridModel::isCellEnabled(int row, int column) const
{
    // Without a predicate every cell is enabled.
    return !m_editable || m_editable(row, m_columns.at(column).field);
}

int DbGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DbGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DbGridModel::cellValue(int row, int column) const
{
    const DbGridColumn &c = m_columns.at(column);
    const store::Record &r = m_rows.at(row);
    return c.calculate ? c.calculate(r) : r.value(c.field);
}

QString DbGridModel::cellText(int row, int column, bool edit) const
{
    const QVariant v = cellValue(row, column);
    if (const DbGridColumn &c = m_columns.at(column); c.text)
        return c.text(v);
    const store::FieldDef &f = m_fields.at(column);
    return fieldText(f, v, edit ? f.editFormat : f.displayFormat);
}

QVariant DbGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column(), false);
    case Qt::EditRole:
        return cellText(index.row(), index.column(), true);
    case Qt::ForegroundRole:
        if (!isCellEnabled(index.row(), index.column()))
            return kCinzaBloqueado;
        return {};
    case Qt::BackgroundRole:
        if (!isCellEnabled(index.row(), index.column()))
            return QGuiApplication::palette().brush(QPalette::Button);
        return {};
    case Qt::TextAlignmentRole: {
        const Qt::Alignment a = m_columns.at(index.column()).alignment;
        // An explicit alignment is used as given; otherwise numbers go right and the rest left,
        // centred vertically.
        if (a)
            return int(a);
        return int((isNumeric(m_fields.at(index.column()).type) ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant DbGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DbGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Editable only when the model is not read-only, the column is not calculated and the
    // predicate allows the cell.
    if (index.isValid() && !m_readOnly && !m_columns.at(index.column()).calculate &&
        isCellEnabled(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DbGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Reset on every call, so lastEditRefused describes this call; a plain false return below is
    // not a refusal.
    m_refused = false;
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    // One row is edited at a time: another pending row is posted first.
    if (m_pendingRow >= 0 && m_pendingRow != row && !postRow(true)) {
        m_refused = true;
        return false;
    }
    const QString field = m_columns.at(index.column()).field;
    const QString text = value.toString();
    // An editor left as it opened changes nothing: an empty text cell stays null.
    if (text == data(index, Qt::EditRole).toString())
        return true;
    QVariant typed;
    // A UserError from the rule or from fieldValue is shown by runGuarded and refuses the edit.
    const bool accepted = runGuarded(m_prompter, [&] {
        typed = m_rule ? m_rule(row, field, text)
                       : fieldValue(m_fields.at(index.column()), text, m_masks.at(index.column()));
    });
    if (!accepted) {
        m_refused = true;
        return false;
    }
    store::Record changed = m_rows.at(row);
    changed.setValue(field, typed);
    // A text that differs but reads to the same value does not open a row edit.
    if (sameFieldValue(changed.value(field), m_rows.at(row).value(field)))
        return true;
    // Must come before the row is overwritten, so m_original keeps the row as it was.
    beginRowEdit(row);
    m_rows[row] = changed;
    // Set after beginRowEdit, which clears it when it opens a new pending row.
    m_modified = true;
    rowChanged(row);
    return true;
}

void DbGridModel::beginRowEdit(int row)
{
    // A row already pending keeps its original and flags from when its edit began.
    if (m_pendingRow >= 0)
        return;
    m_pendingRow = row;
    m_original = m_rows.at(row);
    m_inserted = false;
    m_modified = false;
    Q_EMIT rowEditStarted(row);
}

bool DbGridModel::appendRow(const store::Record &record)
{
    if (!record.isValid() || record.def().fileName != m_table.fileName)
        throw std::invalid_argument("DbGrid: a row of another table");
    // The pending row is posted first; an untouched appended row is dropped rather than posted.
    if (!postRow(true))
        return false;
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    m_rows << record;
    endInsertRows();
    // Pending as an insert with no original and unmodified, so an untouched append can be dropped.
    m_pendingRow = row;
    m_original = store::Record();
    m_inserted = true;
    m_modified = false;
    Q_EMIT rowEditStarted(row);
    return true;
}

bool DbGridModel::postRow(bool dropUntouchedInsert)
{
    if (m_pendingRow < 0)
        return true;
    // An edit that changed nothing just ends, without the handler.
    if (!m_modified && !m_inserted) {
        clearPending();
        return true;
    }
    // An untouched append is dropped when asked; otherwise it goes to the handler like a changed
    // row.
    if (!m_modified && dropUntouchedInsert) {
        cancelRow();
        return true;
    }
    const int row = m_pendingRow;
    // The handler works on a copy: a refusal leaves the row pending as it was.
    store::Record written = m_rows.at(row);
    const std::optional<store::Record> original =
        m_inserted ? std::nullopt : std::optional<store::Record>(m_original);
    // Without a handler the row is accepted as it stands.
    if (m_postHandler && !runGuarded(m_prompter, [&] { m_postHandler(written, original); }))
        return false;
    // Changes the handler made to its copy are kept in the row.
    m_rows[row] = written;
    clearPending();
    rowChanged(row);
    Q_EMIT rowPosted(row);
    return true;
}

void DbGridModel::cancelRow()
{
    if (m_pendingRow < 0)
        return;
    // Nothing is pending any more before the views hear of the change: removing
    // the current row moves their cursor, which must not post it again.
    const int row = m_pendingRow;
    // Copied before clearPending resets them.
    const bool inserted = m_inserted;
    const store::Record original = m_original;
    clearPending();
    if (inserted) {
        beginRemoveRows(QModelIndex(), row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    } else {
        m_rows[row] = original;
        rowChanged(row);
    }
}

void DbGridModel::markRowChanged(int row)
{
    // The same row, or no pending row, is allowed; any other throws.
    if (m_pendingRow >= 0 && m_pendingRow != row)
        throw std::logic_error("DbGrid: another row is pending");
    beginRowEdit(row);
    m_modified = true;
    rowChanged(row);
}

void DbGridModel::clearPending()
{
    m_pendingRow = -1;
    m_original = store::Record();
    m_inserted = false;
    m_modified = false;
}

void DbGridModel::rowChanged(int row)
{
    // The whole row is refreshed, since a rule or handler may have changed any of its cells.
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace diads::forms
