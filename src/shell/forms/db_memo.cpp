#include "shell/forms/db_memo.h"

#include "shell/forms/data_source.h"
#include "shell/forms/db_guard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <limits>
#include <stdexcept>

namespace diads::forms {

DbMemo::DbMemo(DataSource &source, const QString &field, QWidget *parent)
    : QPlainTextEdit(parent), m_source(&source)
{
    const store::FieldDef *def = source.fieldDef(field);
    if (!def)
        throw std::invalid_argument("DbMemo: no field " + field.toStdString());
    m_field = def->name;
    setTabChangesFocus(true);
    setReadOnly(source.isCalculated(field));
    connect(&source, &DataSource::recordChanged, this, &DbMemo::refresh);
    connect(&source, &DataSource::fieldChanged, this, [this](const QString &name) {
        if (name.compare(m_field, Qt::CaseInsensitive) == 0)
            refresh();
    });
    refresh();
}

void DbMemo::refresh()
{
    setPlainText(m_source ? m_source->value(m_field).toString() : QString());
    document()->setModified(false);
}

bool DbMemo::commit()
{
    if (!m_source || isReadOnly() || m_source->state() == DataSource::State::Inactive ||
        !document()->isModified())
        return true;
    const QString text = toPlainText();
    const bool stored = runGuarded(m_source->prompter(), [&] {
        m_source->setValue(m_field, text.isEmpty() ? QVariant() : QVariant(text));
    });
    if (stored)
        document()->setModified(false);
    return stored;
}

int DbMemo::room() const
{
    if (m_maxLength <= 0)
        return std::numeric_limits<int>::max();
    return m_maxLength - int(toPlainText().size()) + int(textCursor().selectedText().size());
}

void DbMemo::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool character =
        !isReadOnly() && !typed.isEmpty() && (typed.at(0).isPrint() || typed == QLatin1String("\r"));
    if (character) {
        const QString inserted = m_keyFilter ? m_keyFilter(typed) : typed;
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
