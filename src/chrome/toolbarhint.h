#pragma once

#include <QObject>
#include <functional>

class ActionRegistry;
class QAction;
class QToolBar;
class StatusBar;

// The pointer over the main toolbar: the status bar's second panel tells what the button under
// it does, after beforeHint has brought the buttons up to date.
class ToolbarHint : public QObject
{
public:
    ToolbarHint(QToolBar& bar, StatusBar& statusBar, ActionRegistry& actions,
                std::function<void()> beforeHint);

    // button: the one under the pointer, or none over a gap of the bar.
    void Toolbar1_MouseMove(const QAction* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolBar& m_bar;
    StatusBar& m_statusBar;
    ActionRegistry& m_actions;
    std::function<void()> m_beforeHint;
};
