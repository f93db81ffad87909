#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace diads::test {

// Answers the next modal window of a widget test: polls on the event loop until
// a modal window is up (bounded), makes it the active window and hands it to
// `answer`, which must close it (a window left open is closed after it).
inline void whenModal(std::function<void(QWidget *)> answer, int attempts = 500)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    auto remaining = std::make_shared<int>(attempts);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer), remaining] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            // The answer types into the modal window: it must be active, or focus
            // changes inside it send no focus events and typed values are never
            // taken (the offscreen platform can leave the window below active).
            QApplication::setActiveWindow(modal);
            answer(modal);
            // A check that failed inside the answer returned before closing the
            // window: closing it here lets the test report the failure instead
            // of waiting in the modal loop forever.
            if (QApplication::activeModalWidget() == modal)
                modal->close();
        } else if (--*remaining <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace diads::test
