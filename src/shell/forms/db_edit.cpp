#include "shell/forms/db_edit.h"

#include "core/prompter.h"
#include "shell/forms/data_source.h"
#include "shell/forms/db_field_text.h"
#include "shell/forms/db_guard.h"
#include "shell/forms/font_sizing.h"

#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace diads::forms {

namespace {

// Focus that moves to another window (a message box, a menu) does not leave the
// control: the user comes back to it as it was.
bool leavesControl(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The control Tab goes to from `control` (itself when there is none).
QWidget *nextControl(QWidget *control)
{
    QWidget *next = control->nextInFocusChain();
    while (next != control && (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() ||
                               !next->isVisibleTo(control->window())))
        next = next->nextInFocusChain();
    return next;
}

bool isNumeric(store::FieldType type)
{
    return type == store::FieldType::Number || type == store::FieldType::Short ||
           type == store::FieldType::Long;
}

} // namespace

DbEdit::DbEdit(DataSource &source, const QString &field, QWidget *parent)
    : QLineEdit(parent), DbControl(this), m_prompter(source.prompter())
{
    bind(source, field, "DbEdit");
    init();
    setReadOnly(source.isCalculated(field));
}

DbEdit::DbEdit(const store::FieldDef &field, Prompter &prompter, QWidget *parent)
    : QLineEdit(parent), DbControl(this), m_prompter(prompter)
{
    setUnboundField(field);
    init();
}

void DbEdit::init()
{
    m_displayFormat = field().displayFormat;
    m_editFormat = field().editFormat.isEmpty() ? field().displayFormat : field().editFormat;
    m_mask = EditMask(field().editMask);
    if (isNumeric(field().type))
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_upperCase || !m_mask.isEmpty())
            return;
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = cursorPosition();
            setText(upper);
            setCursorPosition(cursor);
            setModified(true);
        }
    });
    applyMask();
}

void DbEdit::applyMask()
{
    if (m_mask.isEmpty()) {
        setInputMask(QString());
        setMaxLength(field().type == store::FieldType::Alpha && field().size > 0 ? field().size : 32767);
    } else {
        setInputMask(m_upperCase ? QLatin1Char('>') + m_mask.qtInputMask() : m_mask.qtInputMask());
    }
    refresh();
}

QVariant DbEdit::value() const
{
    return source() ? source()->value(fieldName()) : m_ownValue;
}

void DbEdit::setValue(const QVariant &value)
{
    store(value);
    refresh();
}

void DbEdit::setExitRule(ExitRule rule, ExitRun run)
{
    m_exitRule = std::move(rule);
    m_exitRun = run;
}

void DbEdit::setEditMask(const QString &systemMask)
{
    m_mask = EditMask(systemMask);
    applyMask();
}

void DbEdit::setDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    refresh();
}

void DbEdit::setEditFormat(const QString &format)
{
    m_editFormat = format;
    refresh();
}

void DbEdit::setUpperCase(bool upper)
{
    m_upperCase = upper;
    applyMask();
}

void DbEdit::setWidthSample(const QString &sample)
{
    m_widthSample = sample;
    updateGeometry();
}

QSize DbEdit::sizeHint() const
{
    QSize size = QLineEdit::sizeHint();
    if (!m_widthSample.isEmpty())
        size.setWidth(lineEditWidth(this, m_widthSample));
    return size;
}

QSize DbEdit::minimumSizeHint() const
{
    return m_widthSample.isEmpty() ? QLineEdit::minimumSizeHint() : sizeHint();
}

QString DbEdit::typedText() const
{
    return m_mask.isEmpty() ? text() : m_mask.storedText(displayText());
}

bool DbEdit::editing() const
{
    return hasFocus() && !isReadOnly();
}

void DbEdit::refresh()
{
    const QVariant v = value();
    if (m_mask.isEmpty())
        setText(fieldText(field(), v, editing() ? m_editFormat : m_displayFormat));
    else
        setText(m_mask.shownText(fieldText(field(), v, m_editFormat)));
}

void DbEdit::store(const QVariant &value)
{
    QVariant v = value;
    if (field().type == store::FieldType::Alpha && !v.isNull()) {
        const QString text = v.toString().left(field().size > 0 ? field().size : -1);
        v = text.isEmpty() ? QVariant() : QVariant(text);
    }
    if (sameFieldValue(v, this->value()))
        return;
    if (source())
        source()->setValue(fieldName(), v);
    else
        m_ownValue = v;
}

bool DbEdit::commit()
{
    if (isReadOnly() || (source() && source()->state() == DataSource::State::Inactive))
        return true;
    if (!isModified() && m_exitRun == ExitRun::WhenModified)
        return true;
    const QString typed = typedText();
    const std::optional<UserError> refusal =
        catchRefusal([&] { store(m_exitRule ? m_exitRule(typed) : fieldValue(field(), typed, m_mask)); });
    if (refusal) {
        // The focus comes back before the message, so that the control the user
        // was going to is never entered. The typed text stays for the user to
        // correct (Esc restores the value).
        if (!hasFocus())
            setFocus(Qt::OtherFocusReason);
        selectAll();
        m_prompter.error(refusal->caption(), refusal->text());
        return false;
    }
    refresh();
    return true;
}

void DbEdit::focusInEvent(QFocusEvent *event)
{
    // Coming back from another window (a message box) is not entering again.
    const bool entering = !m_entered;
    if (entering) {
        m_entered = true;
        // A refused text waiting for correction is not replaced.
        if (!isModified())
            refresh();
    }
    QLineEdit::focusInEvent(event);
    if (entering && m_mask.isEmpty() && event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void DbEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!leavesControl(event->reason()) || !m_entered)
        return;
    m_entered = false;
    // A window that is closing takes its controls' focus without leaving them.
    if (!window()->isVisible())
        return;
    if (commit())
        refresh();
}

void DbEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter confirms the value and goes on to the next control, as Tab does
        // (leaving runs the exit rule); on a dialog's last control it confirms and
        // leaves Enter to the default button.
        if (QWidget *next = nextControl(this);
            next != this && !(qobject_cast<QDialog *>(window()) && qobject_cast<QPushButton *>(next))) {
            event->accept();
            focusNextChild();
            return;
        }
        if (!commit()) {
            event->accept();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (isModified() && !isReadOnly()) {
            refresh();
            selectAll();
            event->accept();
            return;
        }
        break;
    default:
        if (m_mask.isEmpty() && !isReadOnly() && !event->text().isEmpty() && event->text().at(0).isPrint() &&
            !fieldAcceptsCharacter(field(), event->text().at(0))) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace diads::forms
