#pragma once

#include <QTabWidget>

#include <functional>

namespace diads::dia {

// TN_Doc: a notebook that asks before it changes page, as the declaration's page
// rule runs while the old page is still shown. A click on another tab, the arrow
// keys on the tab bar and Ctrl+Tab ask the guard; a refused change leaves the
// page as it was. setCurrentIndex() does not ask.
class NotebookDia : public QTabWidget
{
    Q_OBJECT
public:
    // True to let the notebook go from page `de` to page `para`.
    using Guarda = std::function<bool(int de, int para)>;

    explicit NotebookDia(QWidget *parent = nullptr);

    void setGuarda(Guarda guarda) { m_guarda = std::move(guarda); }
    // Goes to `pagina` when the guard lets it; false when refused.
    bool mudarPara(int pagina);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The next visible and enabled page from the current one in `passo` direction; -1 for none.
    int vizinha(int passo, bool circular) const;

    Guarda m_guarda;
};

} // namespace diads::dia
