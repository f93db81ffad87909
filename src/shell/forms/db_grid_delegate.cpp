/*
 * Edits a grid cell through a line edit. createEditor sets up the mask or length and remembers the
 * editor and its index. setEditorData and setModelData convert between the model's edit text and
 * the mask's shown text. The event filter intercepts keys in that editor: Return, Tab and Backtab
 * commit through commitAndClose, which keeps the editor open when the model reports the edit
 * refused, and printable keys pass the field check and the key filter before the line edit sees
 * them. The editor and index are mutable so the const createEditor can record them for the filter.
 */
#include "shell/forms/db_grid_delegate.h"

#include "shell/forms/db_field_text.h"
#include "shell/forms/db_grid_model.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace diads::forms {

DbGridDelegate::DbGridDelegate(DbGridModel &model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

QWidget *DbGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                      const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    const EditMask &mask = m_model.columnMask(index.column());
    const store::FieldDef &field = m_model.columnField(index.column());
    // A mask takes precedence; without one, only an Alpha field with a positive size limits the
    // length.
    if (!mask.isEmpty())
        editor->setInputMask(mask.qtInputMask());
    else if (field.type == store::FieldType::Alpha && field.size > 0)
        editor->setMaxLength(field.size);
    // Copies the cell's own alignment, so the edited text sits where the displayed text did.
    editor->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    // Remembered for eventFilter and commitAndClose; the QPointer turns null once the view deletes
    // the editor.
    m_editor = editor;
    m_editorIndex = index;
    return editor;
}

void DbGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = static_cast<QLineEdit *>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    const EditMask &mask = m_model.columnMask(index.column());
    // Under a mask the stored edit text is converted to the form the mask shows.
    line->setText(mask.isEmpty() ? text : mask.shownText(text));
}

void DbGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = static_cast<QLineEdit *>(editor);
    const EditMask &mask = m_model.columnMask(index.column());
    // displayText keeps the mask's literal characters, the same form shownText produced, which
    // storedText turns back into stored text.
    model->setData(index, mask.isEmpty() ? line->text() : mask.storedText(line->displayText()), Qt::EditRole);
}

void DbGridDelegate::commitAndClose(QAbstractItemDelegate::EndEditHint hint)
{
    // Synchronous, so that the cell rule runs once and a refusal keeps the editor.
    QLineEdit *editor = m_editor;
    // lastEditRefused is read right after, so it must reflect the setData this commit triggered.
    Q_EMIT commitData(editor);
    if (m_model.lastEditRefused()) {
        // The text stays selected after a refusal, so the next typing replaces it.
        editor->selectAll();
        return;
    }
    // The hint tells the view whether to move on to the next or previous cell.
    Q_EMIT closeEditor(editor, hint);
}

bool DbGridDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A message box about this very cell must not commit it a second time.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
    }
    // Only key presses in the editor this delegate last created, with its cell still valid, are
    // handled here.
    if (event->type() == QEvent::KeyPress && object == m_editor && m_editorIndex.isValid()) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commitAndClose(QAbstractItemDelegate::NoHint);
            // Consumed, so the base filter does not commit the same text again.
            return true;
        case Qt::Key_Tab:
            commitAndClose(QAbstractItemDelegate::EditNextItem);
            return true;
        case Qt::Key_Backtab:
            commitAndClose(QAbstractItemDelegate::EditPreviousItem);
            return true;
        case Qt::Key_Escape:
            // In a row not stored yet, Esc drops the row, as it does outside the cell.
            if (m_model.isPendingInsert()) {
                // RevertModelCache closes without committing; cancelRow then removes the appended
                // row.
                Q_EMIT closeEditor(m_editor, QAbstractItemDelegate::RevertModelCache);
                m_model.cancelRow();
                return true;
            }
            // On a stored row Esc goes on to the base filter, which closes the editor without
            // committing.
            break;
        default:
            break;
        }
        const QString typed = key->text();
        if (!typed.isEmpty() && typed.at(0).isPrint()) {
            const int column = m_editorIndex.column();
            const store::FieldDef &field = m_model.columnField(column);
            // Only unmasked columns get the field's character check; a masked column relies on its
            // input mask.
            if (m_model.columnMask(column).isEmpty() && !fieldAcceptsCharacter(field, typed.at(0)))
                return true;
            if (m_keyFilter) {
                const QString inserted =
                    m_keyFilter(m_editorIndex.row(), m_model.column(column).field, typed);
                // Empty drops the key; a different text is inserted in its place; the same text
                // falls through to normal handling.
                if (inserted.isEmpty())
                    return true;
                if (inserted != typed) {
                    m_editor->insert(inserted);
                    return true;
                }
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace diads::forms
