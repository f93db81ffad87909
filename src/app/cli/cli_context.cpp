/*
 * CliPrompter turns the system's messages and questions into stderr text with fixed answers.
 * CliContext holds a command's arguments: takeOption and takeFlag remove what they consume, and
 * positional then checks the remainder. It opens the database lazily.
 */
#include "app/cli/cli_context.h"

#include "core/clock.h"
#include "core/paths.h"
#include "store/database.h"

namespace diads::cli {

void CliPrompter::say(const QString &caption, const QString &text)
{
    QString shown = text;
    // Messages use '\r' as a line break; turning it into '\n' prints each part on its own line.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_err << caption << ": " << shown << Qt::endl;
}

void CliPrompter::information(const QString &caption, const QString &text)
{
    say(caption, text);
}
void CliPrompter::warning(const QString &caption, const QString &text)
{
    say(caption, text);
}
void CliPrompter::error(const QString &caption, const QString &text)
{
    say(caption, text);
}

bool CliPrompter::question(const QString &caption, const QString &text)
{
    say(caption, text + (m_yes ? QStringLiteral(" [sim]") : QStringLiteral(" [não]")));
    // The answer is fixed by --sim, and it is appended to the printed question so the log shows
    // what was chosen.
    return m_yes;
}

std::optional<QDate> CliPrompter::confirmTodaysDate(const QDate &today)
{
    return today;
}

CliContext::CliContext(QStringList args, QTextStream &out, QTextStream &err, bool yes)
    : m_args(std::move(args)), m_out(out), m_err(err), m_yes(yes), m_prompter(err, yes)
{
}

CliContext::~CliContext() = default;

store::Database &CliContext::database()
{
    // Opened on first use and kept until the context is destroyed, so commands that never ask for
    // it never open the data folder.
    if (!m_db)
        m_db = std::make_unique<store::Database>(paths().dataFolder());
    return *m_db;
}

QString CliContext::takeOption(const QString &flag)
{
    // Only the first occurrence is taken. For example, ["01/2005","--pasta","X"] returns "X" and
    // leaves ["01/2005"].
    const int at = int(m_args.indexOf(flag));
    if (at < 0)
        return {};
    // A flag given as the last argument has no value, which is a usage error rather than an empty
    // result.
    if (at + 1 >= m_args.size())
        throw UsageError{QStringLiteral("%1 precisa de um valor").arg(flag)};
    const QString value = m_args.at(at + 1);
    m_args.remove(at, 2);
    return value;
}

bool CliContext::takeFlag(const QString &flag)
{
    // Removes every occurrence, so a repeated flag counts once.
    return m_args.removeAll(flag) > 0;
}

} // namespace diads::cli

namespace diads::cli {

const QStringList &CliContext::positional(qsizetype min, qsizetype max, const QString &what)
{
    // Any "--" argument still present was not taken by the command, so it is refused.
    for (const QString &arg : m_args) {
        if (arg.startsWith(QLatin1String("--")))
            throw UsageError{QStringLiteral("Opção inválida: %1").arg(arg)};
    }
    if (m_args.size() < min)
        throw UsageError{what};
    if (m_args.size() > max)
        throw UsageError{QStringLiteral("Argumento a mais: %1").arg(m_args.at(max))};
    return m_args;
}

} // namespace diads::cli
