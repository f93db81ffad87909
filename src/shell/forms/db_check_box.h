#pragma once

#include "shell/forms/db_control.h"

#include <QCheckBox>
#include <QVariant>

namespace diads::forms {

class DataSource;

// A check box bound to a field that stores one value when ticked and another when
// not ("S" / "N"). Any other stored value, null included, shows unticked. A click
// stores at once.
class DbCheckBox : public QCheckBox, public DbControl
{
    Q_OBJECT
public:
    // Throws std::invalid_argument when the source has no such field.
    DbCheckBox(DataSource &source, const QString &field, const QVariant &checkedValue,
               const QVariant &uncheckedValue, QWidget *parent = nullptr);

    void refresh() override;

private:
    void store(bool checked);

    QVariant m_checkedValue;
    QVariant m_uncheckedValue;
};

} // namespace diads::forms
