#include "app/gui/menu_principal.h"

#include "core/paths.h"
#include "shell/configuracao.h"
#include "shell/forms/config_internet_form.h"
#include "shell/forms/main_window.h"
#include "shell/forms/prog.h"
#include "store/index_rebuild.h"

namespace diads::gui {

void conectarMenus(TF_Princip &principal)
{
    principal.conectar(QStringLiteral("Configuracaoes1"), [&principal] {
        // Created on first use and kept for the rest of the run.
        static TF_ConfigInternet *dialogo = nullptr;
        if (!dialogo)
            dialogo = new TF_ConfigInternet(configuracao(), principal.prompter(), &principal);
        dialogo->exec();
    });

    principal.conectar(
        QStringLiteral("Reorganizarndices1"),
        [&principal] { store::IndexRebuild(paths().dataFolder(), principal.prompter(), principal.progresso()).run(); },
        TF_Princip::Guarda::SemDocumento);
}

} // namespace diads::gui
