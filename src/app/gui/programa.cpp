/*
 * Starts the GUI program. Help and version requests are answered with only a QCoreApplication.
 * Otherwise it builds the QApplication, parses the options, prepares the data root, locks it
 * against a second instance, and shows a splash while the data folder and schema are made ready.
 * Then it reads the configuration into the global configuracao(), builds the main window with its
 * menus, and runs the event loop. Each failure step returns its own exit code: 2 for bad options
 * or a data folder that cannot be made, 1 for a refused instance.
 */
#include "app/gui/programa.h"
#include "core/titulo.h"

#include "app/gui/idioma.h"
#include "app/gui/menu_principal.h"
#include "core/paths.h"
#include "core/user_error.h"
#include "shell/configuracao.h"
#include "shell/forms/apresent.h"
#include "shell/forms/font_sizing.h"
#include "shell/forms/main_window.h"
#include "shell/inicializacao.h"
#include "shell/instancia_unica.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace diads::gui {

namespace {

// descrever registers this option and executarPrograma reads it back, so both use this one object.
const QCommandLineOption
    kRaiz(QStringLiteral("raiz"),
          QStringLiteral("Raiz dos dados (padrão: $DIADS_ROOT ou $XDG_DATA_HOME/dia-ds)."),
          QStringLiteral("PASTA"));

// Ends as soon as the main window is shown: for timing the start, not for users.
QCommandLineOption sairAoMostrar()
{
    // A new object is built on each call. isSet matches options by name, so the copy made later
    // still finds the one registered in descrever.
    QCommandLineOption opcao(QStringLiteral("sair-ao-mostrar"));
    opcao.setFlags(QCommandLineOption::HiddenFromHelp);
    return opcao;
}

void descrever(QCommandLineParser &parser)
{
    QCoreApplication::setApplicationName(QStringLiteral("dia-ds"));
    QCoreApplication::setApplicationVersion(QLatin1String(kVersao));
    parser.setApplicationDescription(
        QString::fromUtf8(kTituloAplicacao) +
        QStringLiteral(": declarações mensais do ICMS (DIA-ICMS, DS, DS-MEE/EPPE e "
                       "Movimento de Café Cru)."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(kRaiz);
    parser.addOption(sairAoMostrar());
}

// --help and --version answer on the terminal before anything else, with no
// window system needed.
bool pedeAjudaOuVersao(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        // Matching is exact. Any argument equal to one of these, even one meant as the value of
        // --raiz, takes the help path.
        for (const char *pedido : {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], pedido) == 0)
                return true;
        }
    }
    return false;
}

int responderAjudaOuVersao(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    descrever(parser);
    // The return below is reached only if process() does not end the process itself.
    parser.process(app); // prints the help or the version and ends the process
    return 0;
}

} // namespace

int executarPrograma(int argc, char **argv)
{
    if (pedeAjudaOuVersao(argc, argv))
        return responderAjudaOuVersao(argc, argv);

    QApplication app(argc, argv);
    instalarIdioma();
    forms::keepTitlesWhole();
    QCommandLineParser parser;
    descrever(parser);
    // The toolkit's own options (-platform, -stylesheet) were taken by QApplication.
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(parser.errorText()), "Use dia-ds --help.");
        return 2;
    }
    QIcon icone;
    for (int tamanho : {32, 64, 256})
        icone.addFile(QStringLiteral(":/icones/dia-ds-%1.png").arg(tamanho));
    QApplication::setWindowIcon(icone);
    const QString raiz = parser.value(kRaiz);
    // An empty or absent --raiz falls back to the default root. A non-empty return value is a
    // warning to show.
    const QString aviso = shell::prepararRaiz(raiz.isEmpty() ? Paths::defaultRoot() : raiz);
    shell::criarPastaDoPrograma();

    InstanciaUnica instancia;
    // The lock is taken on paths().root(), which is available only after prepararRaiz above.
    if (!instancia.acquire(paths().root())) {
        std::fprintf(stderr, "%s\n", qPrintable(InstanciaUnica::textoRecusa()));
        QMessageBox::critical(nullptr, InstanciaUnica::tituloRecusa(), InstanciaUnica::textoRecusa());
        return 1;
    }

    // The root warning is shown only after the lock is won, so a refused second instance never
    // displays it.
    if (!aviso.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(aviso));
        QMessageBox::warning(nullptr, QStringLiteral("Atenção"), aviso);
    }

    // The splash stays up through folder creation, the schema update and the configuration load.
    // It is destroyed just before the main window appears.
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

    // The configuration is loaded into the global before the main window's callbacks are set,
    // since those callbacks read and write it through configuracao().
    configuracao() = Configuracao::ler();
    mapearUnidadeInicial(configuracao());
    TF_Princip principal;
    principal.definirGravacaoConfiguracao([] { configuracao().gravar(); });
    principal.definirNovidadesAbertura([] { return lerAbertura(); },
                                       [](bool exibir) { configuracao().Abertura = exibir; });
    conectarMenus(principal);

    apresentacao.reset();
    principal.show();
    // A zero-delay timer queues the exit until the event loop has started, so the window is shown
    // first.
    if (parser.isSet(sairAoMostrar()))
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}

} // namespace diads::gui
