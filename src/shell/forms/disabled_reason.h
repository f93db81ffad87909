#pragma once

#include <QString>

class QWidget;

namespace diads::forms {

// A control that may be disabled says why in its tooltip: enabled when `why` is
// empty; otherwise disabled, with `why` as its tooltip. Its own tooltip comes
// back when it is enabled again.
void setEnabledOrWhy(QWidget *control, const QString &why);

} // namespace diads::forms
