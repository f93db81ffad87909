/*
 * Implements the guarded notebook: a click on the tab bar, the arrow keys there and Ctrl+Tab or
 * Ctrl+PageUp/PageDown on the widget all go through mudarPara, which asks m_guarda with the
 * current and the wanted page before switching. vizinha finds the next selectable page, stopping
 * at the ends for the arrow keys and wrapping around for Ctrl+Tab.
 */
#include "dia/forms/notebook_dia.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>

namespace diads::dia {

NotebookDia::NotebookDia(QWidget *parent) : QTabWidget(parent)
{
    // The filter on the tab bar sees clicks, keys and the wheel before QTabBar can change the page
    // by itself.
    tabBar()->installEventFilter(this);
}

bool NotebookDia::mudarPara(int pagina)
{
    // Staying on the same page succeeds without asking the guard.
    if (pagina == currentIndex())
        return true;
    // An index out of range, or a hidden or disabled page, is refused without asking the guard.
    if (pagina < 0 || pagina >= count() || !isTabVisible(pagina) || !isTabEnabled(pagina))
        return false;
    if (m_guarda && !m_guarda(currentIndex(), pagina))
        return false;
    setCurrentIndex(pagina);
    return true;
}

int NotebookDia::vizinha(int passo, bool circular) const
{
    for (int i = 1; i < count(); ++i) {
        int pagina = currentIndex() + passo * i;
        // Wrapping example: 3 pages, current 2, passo 1, i 1 gives 3, and (3+3)%3 is 0; the loop
        // takes count()-1 steps, so it never lands back on the current page.
        if (circular)
            pagina = (pagina + count()) % count();
        if (pagina < 0 || pagina >= count())
            return -1;
        if (isTabVisible(pagina) && isTabEnabled(pagina))
            return pagina;
    }
    return -1;
}

bool NotebookDia::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != tabBar())
        return QTabWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int pagina = tabBar()->tabAt(mouse->position().toPoint());
        // Consumed so that QTabBar does not switch by itself; other buttons, misses and clicks on
        // the current tab go on to the tab bar.
        if (mouse->button() == Qt::LeftButton && pagina >= 0 && pagina != currentIndex()) {
            mudarPara(pagina);
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            if (const int pagina = vizinha(key == Qt::Key_Left ? -1 : 1, false); pagina >= 0)
                mudarPara(pagina);
            // The arrow keys are consumed even when there is no page to go to, so QTabBar never
            // moves on its own.
            return true;
        }
        return false;
    }
    case QEvent::Wheel:
        // The wheel over the tabs would change page without the rule.
        return true;
    default:
        return false;
    }
}

void NotebookDia::keyPressEvent(QKeyEvent *event)
{
    const bool proxima = event->key() == Qt::Key_Tab || event->key() == Qt::Key_PageDown;
    const bool anterior = event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageUp;
    if ((event->modifiers() & Qt::ControlModifier) && (proxima || anterior)) {
        if (const int pagina = vizinha(proxima ? 1 : -1, true); pagina >= 0)
            mudarPara(pagina);
        event->accept();
        return;
    }
    QTabWidget::keyPressEvent(event);
}

} // namespace diads::dia
