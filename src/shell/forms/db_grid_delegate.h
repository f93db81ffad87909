#pragma once

#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

namespace diads::forms {

class DbGridModel;

// The cell editor of a DbGrid: a line edit with the column's mask (or the field's
// size as its length), fed with the edit text and handing back the typed text as
// the mask stores it. Typed characters pass the field's character check and the
// grid's key filter. Focus that goes to another window (a message box) does not
// end the edit.
class DbGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The text to insert for one typed in a cell; empty drops it.
    using KeyFilter = std::function<QString(int row, const QString &field, const QString &typed)>;

    DbGridDelegate(DbGridModel &model, QObject *parent = nullptr);

    void setKeyFilter(KeyFilter filter) { m_keyFilter = std::move(filter); }
    // The open editor, if any.
    QLineEdit *editor() const { return m_editor; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // Takes the editor's text into its cell and closes it, unless refused.
    void commitAndClose(QAbstractItemDelegate::EndEditHint hint);

    DbGridModel &m_model;
    KeyFilter m_keyFilter;
    mutable QPointer<QLineEdit> m_editor;
    mutable QPersistentModelIndex m_editorIndex;
};

} // namespace diads::forms
