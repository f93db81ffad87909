#include "app/gui/janelas_screenshot.h"

#include "app/gui/menu_principal.h"
#include "core/prompter.h"
#include "shell/configuracao.h"
#include "shell/forms/apresent.h"
#include "shell/forms/config_internet_form.h"
#include "shell/forms/data.h"
#include "shell/forms/main_window.h"
#include "shell/forms/novidades_abertura.h"
#include "shell/forms/novidades_internet.h"
#include "shell/forms/pesquisa.h"
#include "shell/forms/prog.h"
#include "shell/forms/sobre.h"

namespace diads::gui {

namespace {

// Screenshots answer nothing: no message is shown while rendering.
class SemMensagens : public Prompter
{
public:
    void information(const QString &, const QString &) override {}
    void warning(const QString &, const QString &) override {}
    void error(const QString &, const QString &) override {}
    bool question(const QString &, const QString &) override { return false; }
    std::optional<QDate> confirmTodaysDate(const QDate &) override { return std::nullopt; }
};

template <typename Window>
JanelaScreenshot simples(const char *nome)
{
    return {QString::fromLatin1(nome), [] { return std::unique_ptr<QWidget>(new Window); }};
}

} // namespace

QList<JanelaScreenshot> janelasScreenshot()
{
    return {
        {QStringLiteral("F_Princip"),
         [] {
             auto window = std::make_unique<TF_Princip>();
             conectarMenus(*window);
             return std::unique_ptr<QWidget>(std::move(window));
         }},
        simples<TF_Apresent>("F_Apresent"),
        simples<TF_Sobre>("F_Sobre"),
        simples<TF_Prog>("F_Prog"),
        simples<TF_Data>("F_Data"),
        simples<TF_Pesquisa>("F_Pesquisa"),
        simples<TF_NovidadesAbertura>("F_NovidadesAbertura"),
        simples<TF_NovidadesInterNet>("F_NovidadesInterNet"),
        {QStringLiteral("F_ConfigInternet"),
         [] {
             static SemMensagens prompter;
             return std::unique_ptr<QWidget>(new TF_ConfigInternet(configuracao(), prompter));
         }},
    };
}

} // namespace diads::gui
