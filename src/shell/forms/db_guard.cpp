#include "shell/forms/db_guard.h"

#include "core/prompter.h"
#include "core/user_error.h"

namespace diads::forms {

bool runGuarded(Prompter &prompter, const std::function<void()> &hook)
{
    try {
        hook();
        return true;
    } catch (const UserError &e) {
        prompter.error(e.caption(), e.text());
    } catch (const std::exception &e) {
        prompter.error(QStringLiteral("DIA/DS/CAFÉ"), QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace diads::forms
