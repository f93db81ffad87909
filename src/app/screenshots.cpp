#include "app/gui/janelas_screenshot.h"
#include "shell/inicializacao.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

// Renders each top-level window (or those whose name starts with PREFIXO) to
// OUTDIR/<name>.png on the offscreen platform, in a temporary root with a fresh
// data folder. Qt's own options apply: -stylesheet big.qss renders with a style sheet.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (app.arguments().size() != 2 && app.arguments().size() != 3) {
        std::fprintf(stderr, "Uso: dia-ds-screenshots PASTA [PREFIXO]\n");
        return 2;
    }
    const QString outdir = app.arguments().at(1);
    const QString prefixo = app.arguments().value(2);
    QDir().mkpath(outdir);
    QTemporaryDir root;
    diads::shell::prepararRaiz(root.path());
    diads::shell::criarPastaDoPrograma();
    diads::shell::criarPastaDeDados();
    for (const auto &janela : diads::gui::janelasScreenshot()) {
        if (!janela.nome.startsWith(prefixo))
            continue;
        std::unique_ptr<QWidget> window = janela.criar();
        window->show();
        QApplication::processEvents();
        const QString file = QDir(outdir).filePath(janela.nome + QStringLiteral(".png"));
        if (!window->grab().save(file)) {
            std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
