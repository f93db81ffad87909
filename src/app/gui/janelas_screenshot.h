#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace diads {
class TF_Princip;
}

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

// The height a window's title bar takes from a screen.
inline constexpr int kBarraDeTitulo = 30;

// A window on a screen of size `tela`, as its user sees it: a document form
// maximised in a main window that fills the screen, any other window at its own
// size within the screen (never below its minimum size).
class JanelaNaTela
{
public:
    JanelaNaTela(std::unique_ptr<QWidget> janela, QSize tela);
    ~JanelaNaTela();

    QWidget *janela() const { return m_janela.get(); }
    // What is on screen: the main window around a document, else the window itself.
    QWidget *visivel() const;
    // The main window around a document; null for any other window.
    TF_Princip *principal() const { return m_principal.get(); }

private:
    std::unique_ptr<TF_Princip> m_principal; // freed after the window it holds
    std::unique_ptr<QWidget> m_janela;
};

} // namespace diads::gui
