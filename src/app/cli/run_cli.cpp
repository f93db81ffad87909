/*
 * Runs one command line. Global options are first taken out wherever they appear, and then the
 * first remaining word names the command, which is looked up by exact name. The root and data
 * folder are prepared as far as that command's Needs require, and the handler runs with a
 * CliContext over the remaining arguments. Every exception is turned into a message on err (with
 * long arguments shortened) and an exit status, following the help text's 0/1/2 convention.
 */
#include "app/cli/command.h"

#include "core/clock.h"
#include "core/file_sync.h"
#include "core/paths.h"
#include "documents/exclusao_documento.h"
#include "shell/inicializacao.h"
#include "store/store_error.h"

#include <QDate>

#include <exception>

namespace diads::cli {

namespace {

// Each command line shows its name and usage padded to 40 characters, followed by its summary.
void printHelp(QTextStream &out)
{
    out << "Uso: dia-ds-cli [--raiz PASTA] [--hoje DD/MM/AAAA] [--sim] COMANDO [ARGUMENTOS]\n\n"
        << "  --raiz PASTA       raiz dos dados (padrão: $DIADS_ROOT ou $XDG_DATA_HOME/dia-ds)\n"
        << "  --hoje DD/MM/AAAA  data de hoje para as regras\n"
        << "  --sim              responde sim às perguntas de confirmação\n"
        << "  (as opções acima valem em qualquer posição da linha)\n\n"
        << "Comandos:\n";
    for (const Command &c : commands())
        out << "  " << QString(c.name + QLatin1Char(' ') + c.usage).leftJustified(40) << ' ' << c.summary
            << '\n';
    out << "\nSaída 0: sucesso; 1: resultado negativo (erros, recusa); 2: uso incorreto ou falha.\n";
    out.flush();
}

// The options every command takes, wherever they stand on the line.
struct GlobalOptions
{
    QString root;
    QString today;
    bool yes = false;
    bool help = false;
    QStringList rest; // the command and its own arguments, in order
};

// --sim and --help may be repeated, but --raiz and --hoje may each appear only once and need a
// following value. That value must be non-empty and must not start with "--". For example, "--sim
// vrte --raiz /d" gives yes=true, root "/d" and rest ["vrte"].
GlobalOptions takeGlobalOptions(const QStringList &arguments)
{
    GlobalOptions o;
    bool rootGiven = false;
    bool todayGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QLatin1String("--sim")) {
            o.yes = true;
        } else if (arg == QLatin1String("--help")) {
            o.help = true;
        } else if (arg == QLatin1String("--raiz") || arg == QLatin1String("--hoje")) {
            const bool isRoot = arg == QLatin1String("--raiz");
            // A reference to the matching seen-flag lets a single branch enforce "only once" for
            // both options.
            bool &given = isRoot ? rootGiven : todayGiven;
            if (given)
                throw UsageError{QStringLiteral("%1 repetida").arg(arg)};
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty() ||
                arguments.at(i + 1).startsWith(QLatin1String("--")))
                throw UsageError{QStringLiteral("%1 precisa de um valor").arg(arg)};
            given = true;
            (isRoot ? o.root : o.today) = arguments.at(++i);
        } else {
            o.rest << arg;
        }
    }
    return o;
}

// An argument echoed inside a message is cut, so a huge one cannot flood the terminal.
QString cutArguments(QString text, const QStringList &arguments)
{
    // Every occurrence of an over-long argument in the text is replaced. A 100-character argument,
    // for example, is shown as its first 60 characters followed by "… (100 caracteres)".
    constexpr qsizetype kShown = 60;
    for (const QString &arg : arguments) {
        if (arg.size() > kShown)
            text.replace(arg, arg.left(kShown) + QStringLiteral("… (%1 caracteres)").arg(arg.size()));
    }
    return text;
}

} // namespace

int runCli(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    return runCli(commands(), arguments, out, err);
}

int runCli(const QList<Command> &available, const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // Every error message passes through cutArguments, so echoed arguments are shortened.
    const auto say = [&](const QString &text) { err << cutArguments(text, arguments) << Qt::endl; };

    GlobalOptions options;
    try {
        // A malformed global option stops the run before any command is looked up. The help then
        // goes to err.
        options = takeGlobalOptions(arguments);
    } catch (const UsageError &e) {
        say(e.text);
        printHelp(err);
        return Failure;
    }
    // --help wins over any command on the line and prints to stdout with success.
    if (options.help) {
        printHelp(out);
        return Ok;
    }
    if (options.rest.isEmpty()) {
        printHelp(err);
        return Failure;
    }
    const QString name = options.rest.takeFirst();
    const auto it =
        std::find_if(available.cbegin(), available.cend(), [&](const Command &c) { return c.name == name; });
    if (it == available.cend()) {
        // Global options have already been removed, so a leading "--" here is an option no command
        // or global option accepts.
        say(name.startsWith(QLatin1String("--")) ? QStringLiteral("Opção inválida: %1").arg(name)
                                                 : QStringLiteral("Comando desconhecido: %1").arg(name));
        return Failure;
    }
    // The date is checked only once the command is known. It then fixes "today" for the whole run.
    if (!options.today.isEmpty()) {
        const QDate date = QDate::fromString(options.today, QStringLiteral("dd/MM/yyyy"));
        if (!date.isValid()) {
            say(QStringLiteral("Data inválida em --hoje: %1").arg(options.today));
            return Failure;
        }
        clock().setToday(date);
    }

    try {
        // Both Root and DataFolder commands get their root prepared, from --raiz or the default
        // path. A returned warning is shown but does not stop the run.
        if (it->needs != Needs::Nothing) {
            const QString warning =
                shell::prepararRaiz(options.root.isEmpty() ? Paths::defaultRoot() : options.root);
            if (!warning.isEmpty())
                say(QStringLiteral("Aviso: %1").arg(warning));
        }
        // DataFolder commands fail early without a data folder. When one exists, its schema is
        // updated before the handler runs.
        if (it->needs == Needs::DataFolder) {
            if (!shell::pastaDeDadosExiste()) {
                say(QStringLiteral("Erro: não há pasta de dados em %1. Crie-a com 'dia-ds-cli iniciar'.")
                        .arg(paths().dataFolder()));
                return Failure;
            }
            shell::atualizarEsquema();
        }
        // The command's name was already removed, so the handler sees only its own arguments.
        CliContext context(options.rest, out, err, options.yes);
        const int status = it->run(context);
        out.flush();
        return status;
    } catch (const UsageError &e) {
        // Usage errors end with the command's own usage line.
        say(e.text + QStringLiteral("\nUso: dia-ds-cli ") + it->name + QLatin1Char(' ') + it->usage);
        return Failure;
    } catch (const NotFound &e) {
        say(e.caption() + QStringLiteral(": ") + e.text());
        return Failure;
    } catch (const store::StoreError &e) {
        say(e.caption() + QStringLiteral(": ") + e.text());
        return Failure;
    } catch (const UnconfirmedSync &e) {
        // The work was done; only its sync to the disk was not confirmed.
        say(e.caption() + QStringLiteral(": ") + e.text());
        return Ok;
    } catch (const UserError &e) {
        // Catch clauses are tried in order, so any of the types above that derives from UserError
        // keeps its own status here.
        say(e.caption() + QStringLiteral(": ") + e.text());
        // The system's own refusal for a document that does not exist is a failure like any missing object.
        return e.text() == QString::fromUtf8(kMsgDocumentoNaoEncontrado) ? Failure : Negative;
    } catch (const std::exception &e) {
        // Any other standard exception is a failure, and its what() text is decoded with the local
        // 8-bit encoding.
        say(QStringLiteral("Erro: falha inesperada: %1").arg(QString::fromLocal8Bit(e.what())));
        return Failure;
    }
}

} // namespace diads::cli
