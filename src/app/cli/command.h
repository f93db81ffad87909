#pragma once

#include "app/cli/cli_context.h"

#include <functional>

namespace diads::cli {

// What a command needs before it runs. Only "iniciar" may create anything under
// a root; the others leave a root that does not exist untouched.
enum class Needs
{
    Nothing,
    Root,
    DataFolder
};

struct Command
{
    QString name;
    QString usage;   // arguments, as shown by --help
    QString summary; // one line
    Needs needs = Needs::DataFolder;
    std::function<int(CliContext &)> run;
};

// Every command of dia-ds-cli, in the order --help lists them. Each group of
// commands adds itself in its own file (see commands.cpp).
const QList<Command> &commands();

// Runs dia-ds-cli with `arguments` (without the program name); returns the exit status.
int runCli(const QStringList &arguments, QTextStream &out, QTextStream &err);
// The same over another list of commands (tests give commands of their own).
int runCli(const QList<Command> &available, const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace diads::cli
