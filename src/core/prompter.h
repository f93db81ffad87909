#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace diads {

// The one way logic talks to the user. Windows implement it with message boxes,
// tests with a scripted fake, dia-ds-cli with stderr and command-line answers.
// Captions and texts are the system's own ("Atenção", "Confirma?", ...).
class Prompter
{
public:
    virtual ~Prompter() = default;

    virtual void information(const QString &caption, const QString &text) = 0;
    virtual void warning(const QString &caption, const QString &text) = 0;
    virtual void error(const QString &caption, const QString &text) = 0;
    // Yes/no question; true for yes.
    virtual bool question(const QString &caption, const QString &text) = 0;
    // The date-confirmation window: the date the user confirmed as today, or
    // nothing when cancelled.
    virtual std::optional<QDate> confirmTodaysDate(const QDate &today) = 0;
    // The pending-report window: the finished report of a verification of
    // `inscricao`, shown modally with "OK" and, when `withCancel`, "Cancelar".
    // True when it was closed with "OK".
    virtual bool pendingReport(const QString &inscricao, const QStringList &lines, bool withCancel) = 0;
};

} // namespace diads
