/*
 * A 100 ms timer, started when the application object starts, polls the active modal widget. When
 * the same widget has stayed up past limitMs, it is rejected or closed and the running test fails.
 */
#include "ModalWatchdog.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace {

int limitMs = 20000;

void watch()
{
    static QPointer<QWidget> watched;
    static QElapsedTimer since;
    QWidget *modal = QApplication::activeModalWidget();
    // A progress dialog waits for the work, not for an answer: it closes itself.
    if (qobject_cast<QProgressDialog *>(modal))
        modal = nullptr;
    // A new modal, or none, restarts the clock, so the limit counts per window.
    if (!modal || modal != watched) {
        watched = modal;
        since.restart();
        return;
    }
    if (since.elapsed() < limitMs)
        return;
    const QByteArray what = "a modal window nobody answered was closed: " + modal->windowTitle().toUtf8();
    watched = nullptr;
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
    QTest::qFail(what.constData(), __FILE__, __LINE__);
}

void start()
{
    // Without a widget application there are no modal windows, so no timer is started.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, &watch);
    timer->start(100);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)

namespace ModalWatchdog {

void setLimit(int milliseconds)
{
    limitMs = milliseconds;
}

} // namespace ModalWatchdog
