#pragma once

#include "shell/forms/db_control.h"
#include "shell/forms/db_lookup_combo.h"
#include "shell/forms/db_radio_group.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <QVariant>

#include <stdexcept>

class QFormLayout;
class QLabel;
class QWidget;

namespace diads::forms {

class DataSource;
class DbCheckBox;
class DbEdit;
class DbMemo;

enum class ControlKind
{
    Edit,
    Memo,
    CheckBox,
    RadioGroup,
    Lookup
};

// One row of a form's table of bindings: a control named as the system names it,
// bound to a field, with its caption and options. Empty options take the field's.
struct Binding
{
    QString objectName;
    QString field;
    ControlKind kind = ControlKind::Edit;
    // The label beside an edit, memo or lookup; the title of a radio group; the
    // text of a check box.
    QString caption;
    // Where the control goes on the parent; an empty rectangle puts it (and its
    // label) in the next row of the parent's form layout, unless the window
    // places its controls itself (FormBindings::Placement::ByWindow).
    QRect geometry;
    QString labelName; // object name of the label; "lbl_" + objectName by default
    QRect labelGeometry;
    bool readOnly = false;
    bool upperCase = false;
    QString editMask; // as the system writes it
    QString displayFormat;
    QString editFormat;
    QList<DbRadioGroup::Item> items; // radio groups
    int columns = 1;                 // radio groups
    QVariant checkedValue = QStringLiteral("S");
    QVariant uncheckedValue = QStringLiteral("N");
    int maxLength = 0;                    // memos; 0 for no limit
    QList<DbLookupCombo::Row> lookupRows; // lookups; setRows() may fill them later
    int dropDownWidth = 0;                // lookups, in pixels
};

// Builds a form's data-aware controls from its table of bindings, on one parent
// and over one DataSource. add() returns each control's handle, which the window
// keeps; the getters by object name are for windows built from a plain list. The
// controls are children of the parent; this object only indexes them.
class FormBindings
{
public:
    enum class Placement
    {
        FormLayout, // rows without geometry go in the parent's form layout
        ByWindow,   // the window puts controls and labels in layouts of its own
    };

    FormBindings(DataSource &source, QWidget *parent, Placement placement = Placement::FormLayout);

    // Throws std::invalid_argument for a field the source lacks or a name used twice.
    DbControl *add(const Binding &binding);
    // The control as the kind its row names (DbEdit for ControlKind::Edit, ...);
    // throws std::logic_error when the row makes another kind.
    template <typename T> T *add(const Binding &binding)
    {
        auto *control = dynamic_cast<T *>(add(binding));
        if (!control)
            throw std::logic_error("FormBindings: " + binding.objectName.toStdString() +
                                   " is of another kind");
        return control;
    }
    // The controls in the order of the rows.
    QList<DbControl *> add(const QList<Binding> &bindings);

    // The control of that object name; throws std::out_of_range when there is none
    // of that kind.
    QWidget *control(const QString &objectName) const;
    DbEdit *edit(const QString &objectName) const;
    DbMemo *memo(const QString &objectName) const;
    DbCheckBox *checkBox(const QString &objectName) const;
    DbRadioGroup *radioGroup(const QString &objectName) const;
    DbLookupCombo *lookup(const QString &objectName) const;
    // The label of an edit, memo or lookup; null when it has none.
    QLabel *label(const QString &objectName) const;
    QLabel *label(const DbControl *control) const;

private:
    template <typename T> T *find(const QString &objectName) const;
    DbControl *create(const Binding &binding);
    QFormLayout *formLayout();

    DataSource &m_source;
    QWidget *m_parent;
    Placement m_placement;
    QHash<QString, DbControl *> m_controls;
    QHash<QString, QLabel *> m_labels;
};

} // namespace diads::forms
