#pragma once

#include "core/prompter.h"
#include "core/user_error.h"

#include <QStringList>
#include <QTextStream>

#include <memory>

namespace diads::store {
class Database;
}

namespace diads::cli {

// Messages of the system go to stderr as "Caption: text"; questions are
// answered by --sim (yes) and otherwise no; the date confirmation accepts today.
class CliPrompter : public Prompter
{
public:
    CliPrompter(QTextStream &err, bool yes) : m_err(err), m_yes(yes) {}
    void information(const QString &caption, const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    void error(const QString &caption, const QString &text) override;
    bool question(const QString &caption, const QString &text) override;
    std::optional<QDate> confirmTodaysDate(const QDate &today) override;
    // The commands print reports themselves: the window counts as closed with OK.
    bool pendingReport(const QString &, const QStringList &, bool) override { return true; }

private:
    void say(const QString &caption, const QString &text);
    QTextStream &m_err;
    bool m_yes;
};

// What a command gets: its own arguments, the output streams, the prompter and
// (for commands that need one) the data folder, opened after the start-up upgrade.
class CliContext
{
public:
    CliContext(QStringList args, QTextStream &out, QTextStream &err, bool yes);
    ~CliContext();

    const QStringList &args() const { return m_args; }
    QTextStream &out() { return m_out; }
    QTextStream &err() { return m_err; }
    Prompter &prompter() { return m_prompter; }
    bool yes() const { return m_yes; }

    // The data folder's tables (the alias "dia-ds").
    store::Database &database();

    // Removes `--flag value` from the arguments and returns the value (empty when absent).
    QString takeOption(const QString &flag);
    // Removes `--flag` and tells whether it was there.
    bool takeFlag(const QString &flag);
    // The arguments left once the command has taken its options: throws
    // UsageError for an option the command does not take and for fewer than
    // `min` or more than `max` of them (`what` says which are expected).
    const QStringList &positional(qsizetype min, qsizetype max, const QString &what);

private:
    QStringList m_args;
    QTextStream &m_out;
    QTextStream &m_err;
    bool m_yes;
    CliPrompter m_prompter;
    std::unique_ptr<store::Database> m_db;
};

// Exit statuses of every command.
enum Exit
{
    Ok = 0,
    Negative = 1,
    Failure = 2
};

// Thrown by a command for bad usage: printed with the command's usage, exit 2.
struct UsageError
{
    QString text;
};

// A document, protocol or medium named on the line that does not exist: exit 2.
class NotFound : public UserError
{
public:
    explicit NotFound(QString text) : UserError(QStringLiteral("Erro"), std::move(text)) {}
};

} // namespace diads::cli
