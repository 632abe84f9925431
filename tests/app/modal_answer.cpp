/*
 * Polls every 20 ms for a visible active modal window with a given object name and hands it to a
 * test's action once. It also offers two helpers: clicking a button by caption and waiting on a
 * condition while events are handled.
 */
#include "modal_answer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace caskwell::testing {

QPointer<QTimer> whenModal(const QString& objectName, std::function<void(QWidget&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, objectName, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != objectName || !modal->isVisible())
            return;
        // The timer is stopped and scheduled for deletion before the action runs, so the action
        // fires at most once and the returned QPointer turns null after deletion.
        timer->stop();
        timer->deleteLater();
        act(*modal);
    });
    timer->start();
    return timer;
}

void clickButton(QWidget& window, const QString& caption) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->text() == caption) {
            button->click();
            return;
        }
    QFAIL(qPrintable("no button " + caption + " in " + window.objectName()));
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

} // namespace caskwell::testing
