#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Runs the event loop, holding back the user's input, until done() or ms milliseconds have
// passed (ms < 0: no limit). Returns done().
bool runEventsUntil(const std::function<bool()>& done, int ms);

// While it lives, a request to close the window is refused and remembered, so that work under
// way can stop first.
class CloseRequests : public QObject
{
public:
    explicit CloseRequests(QWidget* window);
    ~CloseRequests() override;
    bool requested = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
};
