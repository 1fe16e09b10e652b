#pragma once

#include "windowtitles.h"

#include <QString>
#include <exception>

class CommonDialog;
class ModalSeam;
class RecentFiles;
class RichTextControl;
class SaveCommands;
struct SharedState;

// The commands that replace the document: New, Open, the recent-file entries, and the file
// named on the command line.
class OpenCommands
{
public:
    OpenCommands(RichTextControl& RT, CommonDialog& cd, ModalSeam& seam, SharedState& state,
                 SaveCommands& saving, RecentFiles& recent, TitleSink setTitle);

    void New_Click();
    void open_Click();
    // n from 1 to 4: the entry fn.
    void f_Click(int n);
    void openFromCommandLine(const QString& path);
    // A file dropped on the window is opened as a recent entry opens its file.
    void openDropped(const QString& path);

private:
    void startNewDocument();
    // The file just loaded becomes the document's own, written back as it was read.
    void adoptLoadedFile(const QString& path);
    void invalidPath(const std::exception& e);

    RichTextControl& RT;
    CommonDialog& cd;
    ModalSeam& seam;
    SharedState& state;
    SaveCommands& saving;
    RecentFiles& recent;
    TitleSink setTitle;
};
