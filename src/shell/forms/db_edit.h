#pragma once

#include "shell/forms/db_control.h"
#include "shell/forms/db_edit_mask.h"
#include "store/catalogue.h"

#include <QLineEdit>
#include <QVariant>

#include <functional>

namespace diads {
class Prompter;
}

namespace diads::forms {

class DataSource;

// An edit bound to one field of a DataSource (or, unbound, holding a value of its
// own, for edits the form copies on OK). It takes the field's edit mask, display
// format (shown while the control is not focused) and edit format (while it is),
// and its size as the maximum length. Null shows as an empty text (a masked edit
// shows its blank mask); an empty text, or a mask with no position filled, stores
// null.
//
// Enter goes on to the next control as Tab does; on the last control of a dialog
// (followed by its buttons) it runs the exit rule and is left to the default button.
//
// Leaving the control (Tab, a click elsewhere, Enter) runs the exit rule on the
// typed text (as the mask stores it) and stores what the rule returns; without a
// rule the text is read as the field's type. A rule refuses by throwing
// UserError: the message is shown through the prompter, the field keeps its
// previous value, the typed text stays selected in the control and the focus
// stays there; Esc puts the stored value back.
class DbEdit : public QLineEdit, public DbControl
{
    Q_OBJECT
public:
    // The value to store for the typed text; throws UserError to refuse.
    using ExitRule = std::function<QVariant(const QString &text)>;
    enum class ExitRun
    {
        WhenModified, // only when the text was typed since the control was entered
        Always,       // every time the control is left (and on commit())
    };

    // `field` must exist in the source (record or calculated field) already;
    // a calculated field is shown read-only. Throws std::invalid_argument otherwise.
    DbEdit(DataSource &source, const QString &field, QWidget *parent = nullptr);
    DbEdit(const store::FieldDef &field, Prompter &prompter, QWidget *parent = nullptr);

    // The stored value.
    QVariant value() const;
    // Stores a value without the exit rule.
    void setValue(const QVariant &value);

    void setExitRule(ExitRule rule, ExitRun run = ExitRun::WhenModified);
    // A mask as the system writes it ("!99/99/9999;1;_"); empty for none.
    void setEditMask(const QString &systemMask);
    const EditMask &editMask() const { return m_mask; }
    void setDisplayFormat(const QString &format);
    void setEditFormat(const QString &format);
    void setUpperCase(bool upper);
    // Sized to show `sample` ("999.999.999,99") in the control's own font, so it
    // reads at any font size; empty for the usual width.
    void setWidthSample(const QString &sample);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The typed text as the exit rule receives it.
    QString typedText() const;
    // Runs the exit as if the control were left; false when refused.
    bool commit() override;
    void refresh() override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void init();
    void applyMask();
    void store(const QVariant &value);
    bool editing() const;

    Prompter &m_prompter;
    QVariant m_ownValue; // unbound edits only
    EditMask m_mask;
    QString m_displayFormat;
    QString m_editFormat;
    bool m_upperCase = false;
    QString m_widthSample;
    ExitRule m_exitRule;
    ExitRun m_exitRun = ExitRun::WhenModified;
    bool m_entered = false; // entered by the user since it was last left
};

} // namespace diads::forms
