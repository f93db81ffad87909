#pragma once

#include "core/user_error.h"

#include <functional>
#include <optional>

namespace diads {
class Prompter;
}

namespace diads::forms {

// Runs a hook and hands back its refusal instead of throwing it: a UserError as
// it is, any other exception as a UserError under the application title.
std::optional<UserError> catchRefusal(const std::function<void()> &hook);

// Runs a hook at a control's event boundary, so that no exception crosses the
// event loop: a UserError is shown with its caption and text, any other
// exception under the application title. True when the hook ran through.
bool runGuarded(Prompter &prompter, const std::function<void()> &hook);

} // namespace diads::forms
