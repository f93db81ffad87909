#include "shell/forms/disabled_reason.h"

#include <QWidget>

namespace diads::forms {

namespace {

// The control's own tooltip, kept while the reason is shown.
constexpr const char *kOwnToolTip = "diads_ownToolTip";

} // namespace

void setEnabledOrWhy(QWidget *control, const QString &why)
{
    if (!control->property(kOwnToolTip).isValid())
        control->setProperty(kOwnToolTip, control->toolTip());
    control->setEnabled(why.isEmpty());
    control->setToolTip(why.isEmpty() ? control->property(kOwnToolTip).toString() : why);
}

} // namespace diads::forms
