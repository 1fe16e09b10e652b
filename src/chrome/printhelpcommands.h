#pragma once

#include <QString>

class ActionRegistry;
class CommonDialog;
class ModalSeam;
class RichTextControl;
class UndoSnapshot;
struct SharedState;

// Print, Page Setup, Help Topics and About. There is no LinkOpen: DDE has no counterpart on
// this platform, so no other program can open a link with the window.
class PrintHelpCommands
{
public:
    PrintHelpCommands(RichTextControl& RT, CommonDialog& cd, ModalSeam& seam,
                      const SharedState& state, UndoSnapshot& undo, ActionRegistry& actions);

    void print_Click();
    void pagesetup_Click();
    void Helptopics_Click();
    void About_Click();

    // Opens a help file at its contents; Help Topics gives it the installed guide.
    void showHelp(const QString& helpFile);

    static QString aboutText();

private:
    RichTextControl& RT;
    CommonDialog& cd;
    ModalSeam& seam;
    const SharedState& state;
    UndoSnapshot& m_undo;
};
