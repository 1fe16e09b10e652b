#pragma once

class frmword;
class QToolBar;

// The View entries that hide and show the bars, and the Edit menu popped up by the right
// mouse button.
class ViewCommands
{
public:
    explicit ViewCommands(frmword& w);

    void toolBar_Click();
    void Formatbar_Click();
    void StatusBar_Click();
    void MouseDown(int Button);

private:
    void toggleBar(const char* entry, QToolBar* bar);

    frmword& w;
};
