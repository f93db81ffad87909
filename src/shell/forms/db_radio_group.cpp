/*
 * Shows a field's value as radio buttons that setItems() builds and keeps in step with the
 * DataSource. refresh() checks the button whose item value matches the stored value, and a click
 * runs choose(). choose() stores the item's value through the guard and then refreshes, so the
 * buttons show what was actually stored.
 */
#include "shell/forms/db_radio_group.h"

#include "shell/forms/data_source.h"
#include "shell/forms/db_guard.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace diads::forms {

DbRadioGroup::DbRadioGroup(DataSource &source, const QString &field, QWidget *parent)
    : QGroupBox(parent), DbControl(this), m_group(new QButtonGroup(this))
{
    bind(source, field, "DbRadioGroup");
    // A grid layout, which setItems() fetches back through layout().
    new QGridLayout(this);
    connect(m_group, &QButtonGroup::idClicked, this, &DbRadioGroup::choose);
    connect(this, &QObject::objectNameChanged, this, &DbRadioGroup::nameButtons);
}

void DbRadioGroup::setItems(const QList<Item> &items, int columns)
{
    // Buttons from an earlier call are deleted first; each new button's id in the button group is
    // its item index.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_items = items;
    auto *grid = static_cast<QGridLayout *>(layout());
    // Example: 7 items in 3 columns give 3 per column, so item 4 goes to row 1, column 1. With one
    // column or fewer, every item goes in column 0, one row each.
    const int perColumn = columns > 1 ? int((items.size() + columns - 1) / columns) : int(items.size());
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i).text, this);
        m_group->addButton(b, i);
        grid->addWidget(b, perColumn > 0 ? i % perColumn : i, perColumn > 0 ? i / perColumn : 0);
        m_buttons << b;
    }
    nameButtons();
    refresh();
}

void DbRadioGroup::nameButtons()
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setObjectName(objectName() + QLatin1Char('_') + QString::number(i));
}

QRadioButton *DbRadioGroup::button(int index) const
{
    return m_buttons.value(index);
}

int DbRadioGroup::selectedIndex() const
{
    const QVariant v = source() ? source()->value(fieldName()) : QVariant();
    if (v.isNull())
        return -1;
    for (int i = 0; i < m_items.size(); ++i) {
        // Values are compared as text, so an integer 1 matches an item value "1"; the first match
        // wins.
        if (m_items.at(i).value.toString() == v.toString())
            return i;
    }
    return -1;
}

void DbRadioGroup::refresh()
{
    const int selected = selectedIndex();
    // An exclusive group cannot uncheck its last button.
    m_group->setExclusive(false);
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(i == selected);
    m_group->setExclusive(true);
}

void DbRadioGroup::choose(int index)
{
    if (index == selectedIndex())
        return;
    if (canStore()) {
        const QVariant value = m_items.at(index).value;
        runGuarded(source()->prompter(), [&] {
            if (!m_rule || m_rule(value))
                source()->setValue(fieldName(), value);
        });
    }
    refresh();
}

} // namespace diads::forms
