#include "app/gui/programa.h"
#include "core/titulo.h"

#include "app/gui/menu_principal.h"
#include "core/paths.h"
#include "core/user_error.h"
#include "shell/configuracao.h"
#include "shell/forms/apresent.h"
#include "shell/forms/main_window.h"
#include "shell/inicializacao.h"
#include "shell/instancia_unica.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace diads::gui {

namespace {

QString opcao(const QStringList &args, const QString &nome)
{
    const int at = int(args.indexOf(nome));
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
}

} // namespace

int executarPrograma(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString raiz = opcao(args, QStringLiteral("--raiz"));
    const QString aviso = shell::prepararRaiz(raiz.isEmpty() ? Paths::defaultRoot() : raiz);
    shell::criarPastaDoPrograma();

    InstanciaUnica instancia;
    if (!instancia.acquire(paths().root())) {
        std::fprintf(stderr, "%s\n", qPrintable(InstanciaUnica::textoRecusa()));
        QMessageBox::critical(nullptr, InstanciaUnica::tituloRecusa(), InstanciaUnica::textoRecusa());
        return 1;
    }

    if (!aviso.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(aviso));
        QMessageBox::warning(nullptr, QStringLiteral("Atenção"), aviso);
    }

    auto apresentacao = std::make_unique<TF_Apresent>();
    apresentacao->exibir();

    try {
        if (!shell::pastaDeDadosExiste())
            shell::criarPastaDeDados();
    } catch (const UserError &e) {
        QMessageBox::critical(nullptr, e.caption(), e.text());
        return 2;
    }
    shell::atualizarEsquema();
    QApplication::setApplicationDisplayName(QString::fromUtf8(kTituloAplicacao));

    configuracao() = Configuracao::ler();
    TF_Princip principal;
    principal.setGravarConfiguracao([] { configuracao().gravar(); });
    principal.setNovidadesAbertura([] { return lerAbertura(); },
                                   [](bool exibir) { configuracao().Abertura = exibir; });
    conectarMenus(principal);

    apresentacao.reset();
    principal.show();
    if (args.contains(QStringLiteral("--sair-ao-mostrar")))
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}

} // namespace diads::gui
