#pragma once

#include "store/record.h"

#include <QObject>

namespace diads::store {

// A record owned by a logic class (the open declaration of a form) and shown by
// a window. The window's DataSource reads the record here and hands every value
// chosen in a control to setFieldValue(), so the logic class holds the only copy
// and applies its rules to every change.
class RecordProvider : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The record as it stands; an invalid record while none is open.
    virtual const Record &record() const = 0;
    // A value chosen in a control. The owner applies its rules; it throws
    // UserError to refuse, leaving the record as it was.
    virtual void setFieldValue(QStringView field, const QVariant &value) = 0;

Q_SIGNALS:
    // Values of the record changed, or a record was opened, read again or closed.
    void recordChanged();
};

} // namespace diads::store
