#pragma once

#include "shell/forms/db_control.h"

#include <QComboBox>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>

class QStandardItemModel;

namespace diads::forms {

class DataSource;

// A lookup combo bound to a key field: it lists rows the form read beforehand (a
// key and the columns shown; the closed combo shows the first column, the list all
// of them) and stores the key of the chosen row. A stored key that no row has
// shows nothing. Typing locates, without regard to case, the first row whose first
// column starts with the typed characters, and chooses it; Backspace takes the last
// character back. The typed text is only compared with the rows held here.
class DbLookupCombo : public QComboBox, public DbControl
{
    Q_OBJECT
public:
    struct Row
    {
        QVariant key;
        QStringList columns;
    };

    // Throws std::invalid_argument when the source has no such field.
    DbLookupCombo(DataSource &source, const QString &field, QWidget *parent = nullptr);

    void setRows(const QList<Row> &rows);
    const QList<Row> &rows() const { return m_rows; }
    // Width of the opened list, in pixels; 0 for the combo's own width.
    void setDropDownWidth(int width);
    // A read-only combo keeps its value: no list, no typing.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    // Runs before the list opens; a UserError is shown and the list stays closed.
    void setBeforeDropDown(std::function<void()> hook) { m_beforeDropDown = std::move(hook); }

    // First row whose first column starts with `prefix` (any case); -1 for none.
    int locate(const QString &prefix) const;
    int rowOfKey(const QVariant &key) const;
    QString columnText(int row, int column) const;
    void refresh() override;

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void choose(int row);

    QList<Row> m_rows;
    QStandardItemModel *m_model;
    bool m_readOnly = false;
    QString m_search;
    std::function<void()> m_beforeDropDown;
};

} // namespace diads::forms
