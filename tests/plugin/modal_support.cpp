/*
 * Polls every 10 ms with a heap timer for an active modal window other than except, runs act on it
 * once, then deletes the timer; after 500 polls, about five seconds, it fails the test and closes
 * any modal window so the waiting loop can return.
 */
#include "modal_support.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace impora::testing {

void OnNextModal(std::function<void(QWidget*)> act, QWidget* except)
{
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, act = std::move(act), except] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != except) {
            // The timer stops before act runs, so act runs only once even if it opens an event
            // loop.
            timer->stop();
            timer->deleteLater();
            act(modal);
        } else if (++*ticks > 500) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window appeared";
            if (modal)
                modal->close();
        }
    });
    timer->start(10);
}

} // namespace impora::testing
