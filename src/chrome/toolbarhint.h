#pragma once

#include <QObject>
#include <functional>

class ActionRegistry;
class QToolBar;
class StatusBar;

// The pointer over the main toolbar: the status bar's second panel shows the toolbar's hint,
// after beforeHint has brought the buttons up to date.
class ToolbarHint : public QObject
{
public:
    ToolbarHint(QToolBar& bar, StatusBar& statusBar, ActionRegistry& actions,
                std::function<void()> beforeHint);

    void Toolbar1_MouseMove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StatusBar& m_statusBar;
    ActionRegistry& m_actions;
    std::function<void()> m_beforeHint;
};
