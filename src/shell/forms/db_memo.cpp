/*
 * Binds a plain-text memo to one field of a DataSource. refresh() loads the field's text and
 * clears the document's modified flag, and commit() writes the text back only when that flag is
 * set, so each focus-out stores an edit once. Typed printable keys, Enter and pasted text pass
 * through the optional key filter and are cut to room().
 */
#include "shell/forms/db_memo.h"

#include "shell/forms/data_source.h"
#include "shell/forms/db_guard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <limits>

namespace diads::forms {

DbMemo::DbMemo(DataSource &source, const QString &field, QWidget *parent)
    : QPlainTextEdit(parent), DbControl(this)
{
    bind(source, field, "DbMemo");
    setTabChangesFocus(true);
    // A calculated field can be shown but not edited here, and commit() then returns true without
    // storing anything.
    setReadOnly(source.isCalculated(field));
    refresh();
}

void DbMemo::refresh()
{
    setPlainText(source() ? source()->value(fieldName()).toString() : QString());
    document()->setModified(false);
}

bool DbMemo::commit()
{
    if (isReadOnly() || !canStore() || !document()->isModified())
        return true;
    const QString text = toPlainText();
    const bool stored = runGuarded(source()->prompter(), [&] {
        source()->setValue(fieldName(), text.isEmpty() ? QVariant() : QVariant(text));
    });
    // The modified flag is cleared only on success, so a refused value is tried again at the next
    // focus-out.
    if (stored)
        document()->setModified(false);
    return stored;
}

int DbMemo::room() const
{
    if (m_maxLength <= 0)
        return std::numeric_limits<int>::max();
    // Typing replaces the selection, so the selected characters count as free. Example: with a
    // limit of 10, a text of 8 and 3 selected, the room is 10 - 8 + 3 = 5.
    return m_maxLength - int(toPlainText().size()) + int(textCursor().selectedText().size());
}

void DbMemo::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool character =
        !isReadOnly() && !typed.isEmpty() && (typed.at(0).isPrint() || typed == QLatin1String("\r"));
    if (character) {
        const QString inserted = m_keyFilter ? m_keyFilter(typed) : typed;
        // A filter result that is longer than the room, or empty, swallows the key; accepting the
        // event keeps it from reaching the base editor.
        if (inserted.size() > room() || inserted.isEmpty()) {
            event->accept();
            return;
        }
        if (inserted != typed) {
            insertPlainText(inserted);
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DbMemo::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source->hasText())
        return;
    QString text = source->text();
    if (m_keyFilter) {
        QString filtered;
        for (const QChar c : std::as_const(text))
            filtered += m_keyFilter(c == QLatin1Char('\n') ? QStringLiteral("\r") : QString(c));
        text = filtered;
    }
    insertPlainText(text.left(std::max(room(), 0)));
}

void DbMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        commit();
}

} // namespace diads::forms
