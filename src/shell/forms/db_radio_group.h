#pragma once

#include "shell/forms/db_control.h"

#include <QGroupBox>
#include <QList>
#include <QVariant>

#include <functional>

class QButtonGroup;
class QRadioButton;

namespace diads::forms {

class DataSource;

// A group box of radio buttons bound to a field: each item has its text and the
// value it stores. The button of the stored value is checked; none when the value
// is null or matches no item. Choosing a button first runs the change rule with the
// new value while the field still holds the old one: the rule refuses by returning
// false (a question answered no) or by throwing UserError (shown through the
// prompter), and the buttons go back to the stored value; otherwise the value is
// stored. The buttons are named after the group: "<group>_0", "<group>_1", ...
class DbRadioGroup : public QGroupBox, public DbControl
{
    Q_OBJECT
public:
    struct Item
    {
        QString text;
        QVariant value;
    };
    using ChangeRule = std::function<bool(const QVariant &value)>;

    // Throws std::invalid_argument when the source has no such field.
    DbRadioGroup(DataSource &source, const QString &field, QWidget *parent = nullptr);

    // Items are laid out top to bottom, then column after column.
    void setItems(const QList<Item> &items, int columns = 1);
    const QList<Item> &items() const { return m_items; }
    void setChangeRule(ChangeRule rule) { m_rule = std::move(rule); }

    // The item of the stored value; -1 for none.
    int selectedIndex() const;
    QRadioButton *button(int index) const;
    void refresh() override;

private:
    void choose(int index);
    void nameButtons();

    QList<Item> m_items;
    QList<QRadioButton *> m_buttons;
    QButtonGroup *m_group;
    ChangeRule m_rule;
};

} // namespace diads::forms
