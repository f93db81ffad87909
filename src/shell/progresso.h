#pragma once

#include <QString>

namespace diads {

// Progress of a long operation (index rebuild, diskette generation, backup,
// import). The main program shows it in the progress window; the command line
// tool may print it or ignore it. Operations set the text and the maximum, step
// once per unit of work and finish at the end, also when they fail.
class Progresso
{
public:
    virtual ~Progresso() = default;

    // Shows the text of the current step.
    virtual void setLabel(const QString &text) = 0;
    // Starts counting again from zero towards `maximum`.
    virtual void setMaximum(int maximum) = 0;
    // One unit done; pending window events run here so the program stays responsive.
    virtual void step() = 0;
    // The operation ended: hides the progress and puts the default text back.
    virtual void finish() = 0;
};

} // namespace diads
