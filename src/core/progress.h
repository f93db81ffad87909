#pragma once

#include <QString>

namespace diads {

// How long operations report their progress. The program shows it in the
// progress window (processing pending window events at each step); dia-ds-cli
// and tests ignore it.
class Progress
{
public:
    virtual ~Progress() = default;

    // Shows the progress at 0 of `maximum` with `label`.
    virtual void start(const QString &label, int maximum) = 0;
    // One step further (never past the maximum).
    virtual void step() = 0;
    // Lets the user interface breathe between steps without advancing.
    virtual void idle() {}
    // Hides the progress and puts its label back to "Progresso...".
    virtual void finish() = 0;
};

class NoProgress : public Progress
{
public:
    void start(const QString &, int) override {}
    void step() override {}
    void finish() override {}
};

} // namespace diads
