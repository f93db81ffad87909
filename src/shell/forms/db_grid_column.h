#pragma once

#include "store/record.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace diads::forms {

// One column of a DbGrid. Fields of the rows that no column names (the key
// fields) are not shown. Formats and mask default to the field's.
struct DbGridColumn
{
    QString field;
    QString caption;
    int displayWidth = 0;         // characters; 0 for the view's default
    Qt::Alignment alignment = {}; // none: numbers to the right, the rest to the left
    QString displayFormat;
    QString editFormat;
    QString editMask; // as the system writes it
    // How the stored value is shown and edited, when not by the field's formats
    // (a month stored as AAAAMM shown as MM/AAAA).
    std::function<QString(const QVariant &value)> text;
    // A column computed from the row, shown read-only (`field` names it).
    std::function<QVariant(const store::Record &row)> calculate;
};

} // namespace diads::forms
