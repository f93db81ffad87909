#pragma once

#include "app/cli/cli_context.h"

#include <functional>

namespace diads::cli {

struct Command
{
    QString name;
    QString usage;   // arguments, as shown by --help
    QString summary; // one line
    bool needsDataFolder = true;
    std::function<int(CliContext &)> run;
};

// Every command of dia-ds-cli, in the order --help lists them. Each group of
// commands adds itself in its own file (see commands.cpp).
const QList<Command> &commands();

// Runs dia-ds-cli with `arguments` (without the program name); returns the exit status.
int runCli(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace diads::cli
