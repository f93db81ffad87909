#include "app/gui/idioma.h"
#include "app/gui/janelas_screenshot.h"
#include "shell/forms/font_sizing.h"
#include "shell/inicializacao.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>
#include <cstring>
#include <optional>

// Renders each top-level window (or those whose name starts with PREFIXO) to
// OUTDIR/<name>.png on the offscreen platform, in a temporary root with a fresh
// data folder. Qt's own options apply: -stylesheet big.qss renders with a style sheet.
// With --tela LxA each window is rendered as it shows on a screen of that size:
// a document maximised in the main window, any other window within the screen.
int main(int argc, char **argv)
{
    // The offscreen screen takes the size asked for, so windows open as on that screen.
    QTemporaryFile telaJson;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i + 1 < argc; ++i) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(QString::fromLocal8Bit(argv[i + 1]));
        if (std::strcmp(argv[i], "--tela") == 0 && m.hasMatch() && telaJson.open()) {
            telaJson.write(
                QStringLiteral("{\"screens\": [{\"name\": \"tela\", \"x\": 0, \"y\": 0, \"width\": %1, "
                               "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                    .arg(m.captured(1), m.captured(2))
                    .toUtf8());
            telaJson.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(telaJson.fileName()));
        }
    }
    QApplication app(argc, argv);
    diads::gui::instalarIdioma();
    diads::forms::keepTitlesWhole();
    QStringList argumentos = app.arguments().mid(1);
    std::optional<QSize> tela;
    if (const qsizetype i = argumentos.indexOf(QStringLiteral("--tela"));
        i >= 0 && i + 1 < argumentos.size()) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(argumentos.at(i + 1));
        if (m.hasMatch())
            tela = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        argumentos.remove(i, 2);
    }
    if (argumentos.size() != 1 && argumentos.size() != 2) {
        std::fprintf(stderr, "Uso: dia-ds-screenshots [--tela LARGURAxALTURA] PASTA [PREFIXO]\n");
        return 2;
    }
    const QString outdir = argumentos.at(0);
    const QString prefixo = argumentos.value(1);
    QDir().mkpath(outdir);
    QTemporaryDir root;
    diads::shell::prepararRaiz(root.path());
    diads::shell::criarPastaDoPrograma();
    diads::shell::criarPastaDeDados();
    for (const auto &janela : diads::gui::janelasScreenshot()) {
        if (!janela.nome.startsWith(prefixo))
            continue;
        const QString file = QDir(outdir).filePath(janela.nome + QStringLiteral(".png"));
        bool gravado = false;
        if (tela) {
            diads::gui::JanelaNaTela naTela(janela.criar(), *tela);
            gravado = naTela.visivel()->grab().save(file);
        } else {
            std::unique_ptr<QWidget> window = janela.criar();
            window->show();
            QApplication::processEvents();
            gravado = window->grab().save(file);
        }
        if (!gravado) {
            std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
