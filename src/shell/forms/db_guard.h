#pragma once

#include "core/user_error.h"

#include <functional>
#include <optional>

namespace diads {
class Prompter;
}

namespace diads::forms {

// The message shown, under the application title, for a failure that is not a
// refusal (a programming error): the user learns the operation stopped, the log
// says why.
extern const char *const kMsgErroInterno;

// Runs a hook and hands back its refusal instead of throwing it: a UserError as
// it is; any other exception is logged (qCritical, with its type and message)
// and handed back as kMsgErroInterno under the application title, never with
// its own (English, technical) text.
std::optional<UserError> catchRefusal(const std::function<void()> &hook);

// Runs a hook at a control's event boundary, so that no exception crosses the
// event loop: the refusal of catchRefusal is shown with its caption and text.
// True when the hook ran through.
bool runGuarded(Prompter &prompter, const std::function<void()> &hook);

} // namespace diads::forms
