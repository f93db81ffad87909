#include "app/cli/command.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    // Reports are drawn with QtGui on the offscreen platform; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts and PDF writing need the GUI application object (offscreen, no display).
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return diads::cli::runCli(app.arguments().mid(1), out, err);
}
