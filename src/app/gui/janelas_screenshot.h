#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace diads::gui {

// A top-level window to render without a display: its file name and how to make
// it (with whatever sample data it needs in the current root).
struct JanelaScreenshot
{
    QString nome;
    std::function<std::unique_ptr<QWidget>()> criar;
};

// Every window built so far; add new windows here.
QList<JanelaScreenshot> janelasScreenshot();

} // namespace diads::gui
