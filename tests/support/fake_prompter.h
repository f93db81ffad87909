#pragma once

#include "core/prompter.h"

#include <QList>
#include <QStringList>

namespace diads::test {

// Records every message as "Kind|Caption|Text" and answers questions, date
// confirmations and report windows from scripted lists (yes, the date offered and
// OK when the list is empty).
class FakePrompter : public Prompter
{
public:
    void information(const QString &caption, const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    void error(const QString &caption, const QString &text) override;
    bool question(const QString &caption, const QString &text) override;
    std::optional<QDate> confirmTodaysDate(const QDate &today) override;
    // Records "Report|inscrição" and keeps the lines; answers from reportAnswers (OK when empty).
    bool pendingReport(const QString &inscricao, const QStringList &lines, bool withCancel) override;

    QStringList messages;
    QList<bool> answers;
    QList<std::optional<QDate>> dates;
    QList<bool> reportAnswers;
    QStringList reportLines; // of the last report shown
    bool reportWithCancel = false;
};

} // namespace diads::test
