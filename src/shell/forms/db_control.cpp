/*
 * bind() resolves the field's definition in the source and subscribes the control to the source's
 * signals. The lock helpers keep their state in dynamic properties on the widget itself, so they
 * work for bound and unbound widgets alike.
 */
#include "shell/forms/db_control.h"

#include "shell/forms/data_source.h"
#include "shell/forms/db_lookup_combo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <stdexcept>

namespace diads::forms {

namespace {

const char *const kLocked = "diadsLocked";
const char *const kFocusPolicy = "diadsFocusPolicy";

} // namespace

void DbControl::bind(DataSource &source, const QString &field, const char *kind)
{
    const store::FieldDef *def = source.fieldDef(field);
    if (!def)
        throw std::invalid_argument(std::string(kind) + ": no field " + field.toStdString());
    // The definition is copied, so the control keeps it even after the source goes away.
    m_field = *def;
    m_source = &source;
    // The widget is the connections' context, so they end when the widget is destroyed.
    QObject::connect(&source, &DataSource::recordChanged, m_widget, [this] { refresh(); });
    // The control redraws only for its own field; names are compared without regard to case.
    QObject::connect(&source, &DataSource::fieldChanged, m_widget, [this](const QString &name) {
        if (name.compare(m_field.name, Qt::CaseInsensitive) == 0)
            refresh();
    });
}

DataSource *DbControl::source() const
{
    return m_source;
}

bool DbControl::canStore() const
{
    // m_source is a QPointer and reads null once the source is destroyed.
    return m_source && m_source->state() != DataSource::State::Inactive &&
           !m_source->isCalculated(m_field.name);
}

void DbControl::setLocked(bool locked)
{
    forms::setLocked(m_widget, locked);
}

bool DbControl::isLocked() const
{
    return forms::isLocked(m_widget);
}

void setLocked(QWidget *control, bool locked)
{
    // The focus policy is recorded only the first time, so locking twice does not save ClickFocus
    // as the policy to restore.
    if (!control->property(kFocusPolicy).isValid())
        control->setProperty(kFocusPolicy, int(control->focusPolicy()));
    // Editors that can be read-only stay readable and selectable; any other widget is disabled.
    if (auto *e = qobject_cast<QLineEdit *>(control))
        e->setReadOnly(locked);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(control))
        m->setReadOnly(locked);
    else if (auto *l = qobject_cast<DbLookupCombo *>(control))
        l->setReadOnly(locked);
    else
        control->setEnabled(!locked);

    QPalette palette = control->palette();
    const QPalette standard = QApplication::palette(control);
    // A locked control takes the application's Button colour as its background, and an unlocked
    // one gets the standard Base colour back.
    palette.setColor(QPalette::Base, standard.color(locked ? QPalette::Button : QPalette::Base));
    control->setPalette(palette);
    control->setFocusPolicy(locked ? Qt::ClickFocus
                                   : Qt::FocusPolicy(control->property(kFocusPolicy).toInt()));
    // This property is what isLocked() reads. A widget never passed to setLocked() reads as
    // unlocked.
    control->setProperty(kLocked, locked);
}

bool isLocked(const QWidget *control)
{
    return control->property(kLocked).toBool();
}

} // namespace diads::forms
