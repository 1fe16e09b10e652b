#pragma once

#include "saveresult.h"
#include "windowtitles.h"

class CommonDialog;
class ModalSeam;
class ProgramEnd;
class RecentFiles;
class RichTextControl;
struct SaveLoopVariant;
struct SharedState;

// The offers to save the document, Save and Save As, Exit and the close request.
class SaveCommands
{
public:
    SaveCommands(RichTextControl& RT, CommonDialog& cd, ModalSeam& seam, SharedState& state,
                 RecentFiles& recent, TitleSink setTitle, ProgramEnd& programEnd);

    // Offers to save before a command replaces the document. A failed write keeps the
    // document; a cancelled offer also stops the commands that would load at once.
    SaveResult exit1();
    // Offers to save before quitting; ends the program unless the user cancels or the
    // document could not be written.
    void exit2();
    // Writes the document back to its own file in its own format.
    SaveResult writeOwnFile();

    void Save_Click();
    void Saveas_Click();
    void exit_Click();
    void Form_QueryUnload(bool& Cancel);

private:
    SaveResult saveAs();
    SaveResult saveDialogLoop(const SaveLoopVariant& variant);

    RichTextControl& RT;
    CommonDialog& cd;
    ModalSeam& seam;
    SharedState& state;
    RecentFiles& recent;
    TitleSink setTitle;
    ProgramEnd& programEnd;
};
