#pragma once

#include "core/prompter.h"

namespace diads::bench {

// A Prompter that says nothing and accepts everything: the benchmarks time the
// rules, not the messages.
class PrompterSilencioso : public Prompter
{
public:
    void information(const QString &, const QString &) override {}
    void warning(const QString &, const QString &) override {}
    void error(const QString &, const QString &) override {}
    bool question(const QString &, const QString &) override { return true; }
    std::optional<QDate> confirmTodaysDate(const QDate &today) override { return today; }
    bool pendingReport(const QString &, const QStringList &, bool) override { return true; }
};

} // namespace diads::bench
