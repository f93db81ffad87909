/*
 * Creates data-aware controls from Binding rows on one parent and indexes them by object name.
 * add() rejects a name already indexed and has create() build the control of the row's kind with
 * its options. It then names the control and gives a captioned edit, memo or lookup a buddy label.
 * Finally it either applies the row's geometry or appends a form-layout row. The typed getters
 * look a name up and cast the widget to the kind asked for, throwing when either step fails.
 */
#include "shell/forms/form_bindings.h"

#include "shell/forms/data_source.h"
#include "shell/forms/db_check_box.h"
#include "shell/forms/db_edit.h"
#include "shell/forms/db_memo.h"

#include <QFormLayout>
#include <QLabel>

#include <stdexcept>

namespace diads::forms {

FormBindings::FormBindings(DataSource &source, QWidget *parent, Placement placement)
    : m_source(source), m_parent(parent), m_placement(placement)
{
}

QList<DbControl *> FormBindings::add(const QList<Binding> &bindings)
{
    QList<DbControl *> controls;
    // A throw on any row leaves the rows before it created and indexed.
    for (const Binding &b : bindings)
        controls << add(b);
    return controls;
}

DbControl *FormBindings::add(const Binding &binding)
{
    // The check comes before create(), so a duplicate name builds no widget.
    if (m_controls.contains(binding.objectName))
        throw std::invalid_argument("FormBindings: " + binding.objectName.toStdString() + " bound twice");
    DbControl *handle = create(binding);
    QWidget *control = handle->widget();
    control->setObjectName(binding.objectName);
    m_controls.insert(binding.objectName, handle);

    QLabel *label = nullptr;
    const bool labelled = binding.kind == ControlKind::Edit || binding.kind == ControlKind::Memo ||
                          binding.kind == ControlKind::Lookup;
    // Check boxes and radio groups take the caption as their own text or title instead, so they
    // never get a label.
    if (labelled && !binding.caption.isEmpty()) {
        label = new QLabel(binding.caption, m_parent);
        label->setObjectName(binding.labelName.isEmpty() ? QStringLiteral("lbl_") + binding.objectName
                                                         : binding.labelName);
        label->setBuddy(control);
        m_labels.insert(binding.objectName, label);
    }

    // A geometry takes precedence over the placement; a label with no geometry of its own stays
    // where it was created.
    if (!binding.geometry.isEmpty()) {
        control->setGeometry(binding.geometry);
        if (label && !binding.labelGeometry.isEmpty())
            label->setGeometry(binding.labelGeometry);
    } else if (m_placement == Placement::FormLayout) {
        if (label)
            formLayout()->addRow(label, control);
        else
            formLayout()->addRow(control);
    }
    return handle;
}

DbControl *FormBindings::create(const Binding &b)
{
    switch (b.kind) {
    case ControlKind::Edit: {
        auto *e = new DbEdit(m_source, b.field, m_parent);
        if (!b.editMask.isEmpty())
            e->setEditMask(b.editMask);
        if (!b.displayFormat.isEmpty())
            e->setDisplayFormat(b.displayFormat);
        if (!b.editFormat.isEmpty())
            e->setEditFormat(b.editFormat);
        e->setUpperCase(b.upperCase);
        if (b.readOnly)
            e->setReadOnly(true);
        return e;
    }
    case ControlKind::Memo: {
        auto *m = new DbMemo(m_source, b.field, m_parent);
        // Read-only is only ever switched on here, so a memo that its constructor made read-only
        // for a calculated field stays read-only.
        m->setMaxLength(b.maxLength);
        if (b.readOnly)
            m->setReadOnly(true);
        return m;
    }
    case ControlKind::CheckBox: {
        auto *c = new DbCheckBox(m_source, b.field, b.checkedValue, b.uncheckedValue, m_parent);
        c->setText(b.caption);
        c->setEnabled(!b.readOnly);
        return c;
    }
    case ControlKind::RadioGroup: {
        auto *r = new DbRadioGroup(m_source, b.field, m_parent);
        r->setTitle(b.caption);
        r->setItems(b.items, b.columns);
        r->setEnabled(!b.readOnly);
        return r;
    }
    case ControlKind::Lookup: {
        auto *l = new DbLookupCombo(m_source, b.field, m_parent);
        l->setRows(b.lookupRows);
        if (b.dropDownWidth > 0)
            l->setDropDownWidth(b.dropDownWidth);
        l->setReadOnly(b.readOnly);
        return l;
    }
    }
    // Reached only by a ControlKind value outside the listed enumerators.
    throw std::invalid_argument("FormBindings: unknown kind of control");
}

QFormLayout *FormBindings::formLayout()
{
    // The first form row creates a form layout on the parent, and later rows reuse it.
    if (auto *form = qobject_cast<QFormLayout *>(m_parent->layout()))
        return form;
    if (m_parent->layout())
        throw std::logic_error("FormBindings: the parent has a layout that is not a form layout");
    return new QFormLayout(m_parent);
}

template <typename T> T *FormBindings::find(const QString &objectName) const
{
    const DbControl *control = m_controls.value(objectName);
    // A missing name and a control of another kind both end in the same out_of_range.
    if (auto *t = control ? qobject_cast<T *>(control->widget()) : nullptr)
        return t;
    throw std::out_of_range("FormBindings: no such control " + objectName.toStdString());
}

QWidget *FormBindings::control(const QString &objectName) const
{
    return find<QWidget>(objectName);
}

DbEdit *FormBindings::edit(const QString &objectName) const
{
    return find<DbEdit>(objectName);
}

DbMemo *FormBindings::memo(const QString &objectName) const
{
    return find<DbMemo>(objectName);
}

DbCheckBox *FormBindings::checkBox(const QString &objectName) const
{
    return find<DbCheckBox>(objectName);
}

DbRadioGroup *FormBindings::radioGroup(const QString &objectName) const
{
    return find<DbRadioGroup>(objectName);
}

DbLookupCombo *FormBindings::lookup(const QString &objectName) const
{
    return find<DbLookupCombo>(objectName);
}

QLabel *FormBindings::label(const QString &objectName) const
{
    return m_labels.value(objectName);
}

QLabel *FormBindings::label(const DbControl *control) const
{
    // Labels are indexed by the control's object name, which add() set from the row.
    return m_labels.value(control->widget()->objectName());
}

} // namespace diads::forms
