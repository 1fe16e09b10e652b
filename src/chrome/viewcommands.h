#pragma once

class ActionRegistry;
class QStatusBar;
class QToolBar;
class RichTextControl;

// The View entries that hide and show the bars, and the Edit menu popped up by the right
// mouse button.
class ViewCommands
{
public:
    ViewCommands(ActionRegistry& actions, QToolBar& toolBar, QToolBar& formatBar,
                 QStatusBar& statusBar, RichTextControl& RT);

    void toolBar_Click();
    void Formatbar_Click();
    void StatusBar_Click();
    void MouseDown(int Button);

private:
    void toggleBar(const char* entry, QToolBar* bar);

    ActionRegistry& m_actions;
    QToolBar& m_toolBar;
    QToolBar& m_formatBar;
    QStatusBar& m_statusBar;
};
