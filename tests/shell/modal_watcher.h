#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace diads::test {

// Answers the next modal window of a widget test: polls on the event loop until
// a modal window is up (bounded), then hands it to `answer`, which must close it.
inline void whenModal(std::function<void(QWidget *)> answer, int attempts = 500)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    auto remaining = std::make_shared<int>(attempts);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer), remaining] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        } else if (--*remaining <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace diads::test
