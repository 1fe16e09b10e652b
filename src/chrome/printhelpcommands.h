#pragma once

#include <QString>

class frmword;

// Print, Page Setup, Help Topics and About. There is no LinkOpen: DDE has no counterpart on
// this platform, so no other program can open a link with the window.
class PrintHelpCommands
{
public:
    explicit PrintHelpCommands(frmword& w);

    void print_Click();
    void pagesetup_Click();
    void Helptopics_Click();
    void About_Click();

    // Opens a help file at its contents; Help Topics gives it the installed guide.
    void showHelp(const QString& helpFile);

    static QString aboutText();

private:
    frmword& w;
};
