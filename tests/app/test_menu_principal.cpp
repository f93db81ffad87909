#include "../shell/modal_watcher.h"
#include "app/gui/menu_principal.h"
#include "shell/forms/main_window.h"
#include "support/temp_root.h"

#include <QAction>
#include <QTest>

using namespace diads;
using diads::test::whenModal;

// The main window's items as the program wires them.
class TestMenuPrincipal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // F1 in the import window opens the import's own help.
    void importarUsaSuaAjuda()
    {
        test::TempRoot raiz;
        raiz.createDataFolder();
        TF_Princip principal;
        gui::conectarMenus(principal);
        principal.show();
        QString ajudaNaJanela;
        whenModal([&](QWidget *janela) {
            QCOMPARE(janela->objectName(), QStringLiteral("F_Import"));
            ajudaNaJanela = principal.ajuda().arquivo();
            janela->close();
        });
        principal.acao(AcaoPrincipal::ImportarDocumentos)->trigger();
        QCOMPARE(ajudaNaJanela, QStringLiteral("Help\\IMPORTAR.HLP"));
    }
};

QTEST_MAIN(TestMenuPrincipal)
#include "test_menu_principal.moc"
