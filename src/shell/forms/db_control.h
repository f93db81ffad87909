#pragma once

#include "store/catalogue.h"

#include <QPointer>

class QWidget;

namespace diads::forms {

class DataSource;

// What the five data-aware controls (DbEdit, DbMemo, DbCheckBox, DbRadioGroup,
// DbLookupCombo) have in common: the field they show, showing it again, storing
// what the user typed, and being locked. Binding is written here once: the field
// must exist in the source (record or calculated field), and the control shows
// the stored value again whenever the record or its field changes.
class DbControl
{
public:
    virtual ~DbControl() = default;

    // The field's definition as the source gives it; its name as the catalogue spells it.
    const store::FieldDef &field() const { return m_field; }
    const QString &fieldName() const { return m_field.name; }
    // The control as a widget (the object the window places and names).
    QWidget *widget() const { return m_widget; }

    // Shows the stored value again, dropping typed text.
    virtual void refresh() = 0;
    // Stores what was typed and not stored yet; false when refused (the message
    // was shown). Controls that store at every click have nothing to commit.
    virtual bool commit() { return true; }

    // Locked: read-only, the button-face colour and out of the tab order;
    // unlocked gives back editing, the window colour and the tab order.
    void setLocked(bool locked);
    bool isLocked() const;

protected:
    explicit DbControl(QWidget *widget) : m_widget(widget) {}

    // Binds the control to `field` of `source`; throws std::invalid_argument
    // naming `kind` when the source has no such field.
    void bind(DataSource &source, const QString &field, const char *kind);
    // A control that holds its own value (an unbound edit).
    void setUnboundField(const store::FieldDef &field) { m_field = field; }

    DataSource *source() const;
    // The source takes a value for the field now: active, and the field is not calculated.
    bool canStore() const;

private:
    QWidget *m_widget;
    QPointer<DataSource> m_source;
    store::FieldDef m_field;
};

// The same lock for any widget (a plain edit, combo or group that is not bound).
void setLocked(QWidget *control, bool locked);
bool isLocked(const QWidget *control);

} // namespace diads::forms
