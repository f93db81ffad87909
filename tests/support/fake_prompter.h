#pragma once

#include "core/prompter.h"

#include <QList>
#include <QStringList>

namespace diads::test {

// Records every message as "Kind|Caption|Text" and answers questions and date
// confirmations from scripted lists (yes, and the date offered, when the list is empty).
class FakePrompter : public Prompter
{
public:
    void information(const QString &caption, const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    void error(const QString &caption, const QString &text) override;
    bool question(const QString &caption, const QString &text) override;
    std::optional<QDate> confirmTodaysDate(const QDate &today) override;

    QStringList messages;
    QList<bool> answers;
    QList<std::optional<QDate>> dates;
};

} // namespace diads::test
