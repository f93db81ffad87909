#include "shell/forms/db_check_box.h"

#include "shell/forms/data_source.h"
#include "shell/forms/db_guard.h"

#include <stdexcept>

namespace diads::forms {

DbCheckBox::DbCheckBox(DataSource &source, const QString &field, const QVariant &checkedValue,
                       const QVariant &uncheckedValue, QWidget *parent)
    : QCheckBox(parent), m_source(&source), m_checkedValue(checkedValue), m_uncheckedValue(uncheckedValue)
{
    const store::FieldDef *def = source.fieldDef(field);
    if (!def)
        throw std::invalid_argument("DbCheckBox: no field " + field.toStdString());
    m_field = def->name;
    connect(this, &QCheckBox::clicked, this, &DbCheckBox::store);
    connect(&source, &DataSource::recordChanged, this, &DbCheckBox::refresh);
    connect(&source, &DataSource::fieldChanged, this, [this](const QString &name) {
        if (name.compare(m_field, Qt::CaseInsensitive) == 0)
            refresh();
    });
    refresh();
}

void DbCheckBox::refresh()
{
    const QVariant v = m_source ? m_source->value(m_field) : QVariant();
    setChecked(!v.isNull() && v.toString() == m_checkedValue.toString());
}

void DbCheckBox::store(bool checked)
{
    if (m_source && m_source->state() != DataSource::State::Inactive && !m_source->isCalculated(m_field)) {
        runGuarded(m_source->prompter(),
                   [&] { m_source->setValue(m_field, checked ? m_checkedValue : m_uncheckedValue); });
    }
    refresh();
}

} // namespace diads::forms
