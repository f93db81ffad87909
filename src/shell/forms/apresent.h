#pragma once

#include <QWidget>

namespace diads {

// F_Apresent: the splash shown while the program starts (no border, on top,
// centred); the program entry frees it once the main window exists.
class TF_Apresent : public QWidget
{
    Q_OBJECT
public:
    explicit TF_Apresent(QWidget *parent = nullptr);

    // Shows the window and paints it at once, before the start-up work begins.
    void exibir();
};

} // namespace diads
