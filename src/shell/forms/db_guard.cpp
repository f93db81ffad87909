#include "shell/forms/db_guard.h"
#include "core/titulo.h"

#include "core/prompter.h"

namespace diads::forms {

std::optional<UserError> catchRefusal(const std::function<void()> &hook)
{
    try {
        hook();
    } catch (const UserError &e) {
        return e;
    } catch (const std::exception &e) {
        return UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

bool runGuarded(Prompter &prompter, const std::function<void()> &hook)
{
    const std::optional<UserError> refusal = catchRefusal(hook);
    if (refusal)
        prompter.error(refusal->caption(), refusal->text());
    return !refusal;
}

} // namespace diads::forms
