/*
 * Turns exceptions from hooks into refusals at event boundaries. catchRefusal returns a caught
 * UserError as it is, logs any other exception and returns the internal-error refusal in its
 * place, and returns nothing when the hook completes. runGuarded shows any refusal through the
 * prompter and reports whether the hook ran through.
 */
#include "shell/forms/db_guard.h"

#include "core/prompter.h"
#include "core/titulo.h"

#include <QDebug>

#include <typeinfo>

namespace diads::forms {

const char *const kMsgErroInterno = "Ocorreu um erro interno no programa e a operação foi interrompida.";

namespace {

UserError erroInterno()
{
    return UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(kMsgErroInterno));
}

} // namespace

std::optional<UserError> catchRefusal(const std::function<void()> &hook)
{
    try {
        hook();
    } catch (const UserError &e) {
        // Caught first, so a UserError keeps its own caption and text.
        return e;
    } catch (const std::exception &e) {
        qCritical().nospace() << "Unexpected " << typeid(e).name()
                              << " at a window's event boundary: " << e.what();
        return erroInterno();
    } catch (...) {
        qCritical() << "Unexpected exception of unknown type at a window's event boundary";
        return erroInterno();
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
