#pragma once

#include "shell/forms/db_control.h"

#include <QPlainTextEdit>

#include <functional>

namespace diads::forms {

class DataSource;

// A memo bound to a text field of a DataSource. The typed text is stored when the
// control is left (an empty text stores null). Tab leaves the control. A key filter
// may replace or drop typed characters ("\r" for Enter); a maximum length drops
// typing and pasting beyond it.
class DbMemo : public QPlainTextEdit, public DbControl
{
    Q_OBJECT
public:
    // The text to insert for a typed one; empty drops it.
    using KeyFilter = std::function<QString(const QString &typed)>;

    // Throws std::invalid_argument when the source has no such field.
    DbMemo(DataSource &source, const QString &field, QWidget *parent = nullptr);

    void setKeyFilter(KeyFilter filter) { m_keyFilter = std::move(filter); }
    // 0: no limit.
    void setMaxLength(int length) { m_maxLength = length; }
    int maxLength() const { return m_maxLength; }

    // Stores the typed text; false when it could not be stored.
    bool commit() override;
    void refresh() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Characters that may still be inserted in place of the selection.
    int room() const;

    KeyFilter m_keyFilter;
    int m_maxLength = 0;
};

} // namespace diads::forms
