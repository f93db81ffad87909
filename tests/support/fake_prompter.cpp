/*
 * Each Prompter call first appends one line to messages, so a test can check both the order of
 * prompts and their text. Scripted answers are used front to back, one per call, through
 * takeFirst.
 */
#include "support/fake_prompter.h"

namespace diads::test {

void FakePrompter::information(const QString &caption, const QString &text)
{
    messages << QStringLiteral("Information|%1|%2").arg(caption, text);
}

void FakePrompter::warning(const QString &caption, const QString &text)
{
    messages << QStringLiteral("Warning|%1|%2").arg(caption, text);
}

void FakePrompter::error(const QString &caption, const QString &text)
{
    messages << QStringLiteral("Error|%1|%2").arg(caption, text);
}

bool FakePrompter::question(const QString &caption, const QString &text)
{
    messages << QStringLiteral("Question|%1|%2").arg(caption, text);
    // With answers [false], the first question returns false and every later one returns true.
    return answers.isEmpty() ? true : answers.takeFirst();
}

std::optional<QDate> FakePrompter::confirmTodaysDate(const QDate &today)
{
    messages << QStringLiteral("Date|%1").arg(today.toString(QStringLiteral("dd/MM/yyyy")));
    // A queued empty optional makes the call return no date, while an empty list returns today.
    return dates.isEmpty() ? std::optional<QDate>(today) : dates.takeFirst();
}

bool FakePrompter::pendingReport(const QString &inscricao, const QStringList &lines, bool withCancel)
{
    messages << QStringLiteral("Report|%1").arg(inscricao);
    // Each report overwrites these, so only the last report's lines and cancel flag remain.
    reportLines = lines;
    reportWithCancel = withCancel;
    return reportAnswers.isEmpty() ? true : reportAnswers.takeFirst();
}

} // namespace diads::test
