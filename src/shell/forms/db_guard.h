#pragma once

#include <functional>

namespace diads {
class Prompter;
}

namespace diads::forms {

// Runs a hook at a control's event boundary, so that no exception crosses the
// event loop: a UserError is shown with its caption and text, any other
// exception under the application title. True when the hook ran through.
bool runGuarded(Prompter &prompter, const std::function<void()> &hook);

} // namespace diads::forms
