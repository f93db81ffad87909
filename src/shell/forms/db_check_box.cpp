/*
 * Shows whether the bound field holds the ticked value, stores one of the two values on each
 * click, and redraws itself from the source afterwards. The source's signals keep it current
 * between clicks.
 */
#include "shell/forms/db_check_box.h"

#include "shell/forms/data_source.h"
#include "shell/forms/db_guard.h"

namespace diads::forms {

DbCheckBox::DbCheckBox(DataSource &source, const QString &field, const QVariant &checkedValue,
                       const QVariant &uncheckedValue, QWidget *parent)
    : QCheckBox(parent), DbControl(this), m_checkedValue(checkedValue), m_uncheckedValue(uncheckedValue)
{
    bind(source, field, "DbCheckBox");
    connect(this, &QCheckBox::clicked, this, &DbCheckBox::store);
    refresh();
}

void DbCheckBox::refresh()
{
    const QVariant v = source() ? source()->value(fieldName()) : QVariant();
    // The values are compared as strings, so a ticked value of "S" matches any stored value whose
    // text is "S".
    setChecked(!v.isNull() && v.toString() == m_checkedValue.toString());
}

void DbCheckBox::store(bool checked)
{
    if (canStore()) {
        runGuarded(source()->prompter(),
                   [&] { source()->setValue(fieldName(), checked ? m_checkedValue : m_uncheckedValue); });
    }
    // Redrawing from the source undoes the tick when nothing was stored: an inactive source, a
    // calculated field, a gone source or a refused value.
    refresh();
}

} // namespace diads::forms
