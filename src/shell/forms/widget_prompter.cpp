/*
 * Implements the Prompter interface with modal Qt dialogs over one parent. The four message kinds
 * share one helper that shows plain text, the date question goes to the TF_Data window given at
 * construction, and the pending report opens a new TF_Pend on each call.
 */
#include "shell/forms/widget_prompter.h"

#include "shell/forms/pend.h"

#include "shell/forms/data.h"

#include <QMessageBox>

namespace diads {

namespace {
// Plain text always ("Pressione <ESC>" is not markup); the system writes "\r"
// for a line break inside its messages.
int mostrar(QWidget *parent, QMessageBox::Icon icon, const QString &caption, const QString &text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton padrao)
{
    QString linhas = text;
    // CRLF is turned into one break before lone CRs are converted, so "\r\n" does not become two
    // line breaks.
    linhas.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    linhas.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(icon, caption, linhas, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(padrao);
    // exec blocks until the box closes and returns the button chosen.
    return box.exec();
}
} // namespace

WidgetPrompter::WidgetPrompter(QWidget *parent, TF_Data &data) : m_parent(parent), m_data(data) {}

void WidgetPrompter::information(const QString &caption, const QString &text)
{
    mostrar(m_parent, QMessageBox::Information, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void WidgetPrompter::warning(const QString &caption, const QString &text)
{
    mostrar(m_parent, QMessageBox::Warning, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void WidgetPrompter::error(const QString &caption, const QString &text)
{
    mostrar(m_parent, QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool WidgetPrompter::question(const QString &caption, const QString &text)
{
    return mostrar(m_parent, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::Yes) == QMessageBox::Yes;
}

std::optional<QDate> WidgetPrompter::confirmTodaysDate(const QDate &today)
{
    return m_data.confirmar(today);
}

bool WidgetPrompter::pendingReport(const QString &inscricao, const QStringList &lines, bool withCancel)
{
    // The window is on the stack, so it is destroyed as soon as its answer is returned.
    TF_Pend janela(m_parent);
    return janela.mostrar(inscricao, lines, withCancel);
}

} // namespace diads
