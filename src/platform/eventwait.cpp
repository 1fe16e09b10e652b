/*
 * Keeps the event loop turning while work elsewhere finishes, polling done() every 5 ms, and lets
 * a window's close requests be held off meanwhile.
 */
#include "eventwait.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

bool runEventsUntil(const std::function<bool()>& done, int ms)
{
    if (done())
        return true;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || (ms >= 0 && clock.elapsed() >= ms))
            loop.quit();
    });
    tick.start(5);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Asked again, since the loop may have ended on the time limit.
    return done();
}

CloseRequests::CloseRequests(QWidget* window) : m_window(window)
{
    if (m_window)
        m_window->installEventFilter(this);
}

CloseRequests::~CloseRequests()
{
    // The QPointer is null if the window was destroyed first.
    if (m_window)
        m_window->removeEventFilter(this);
}

bool CloseRequests::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Close) {
        event->ignore();
        requested = true;
        return true;
    }
    return false;
}
