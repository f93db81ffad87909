#pragma once

#include "app/cli/command.h"

#include <QTextStream>

namespace diads::test {

// One run of dia-ds-cli in the test's process: its exit status and what it wrote.
struct CliRun
{
    int status;
    QString out;
    QString err;
};

inline CliRun runCli(const QStringList &args)
{
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int status = cli::runCli(args, o, e);
    o.flush();
    e.flush();
    return {status, out, err};
}

} // namespace diads::test
