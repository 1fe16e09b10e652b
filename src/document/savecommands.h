#pragma once

#include "saveresult.h"

class RecentFiles;
class frmword;

// The offers to save the document, Save and Save As, Exit and the close request.
class SaveCommands
{
public:
    SaveCommands(frmword& w, RecentFiles& recent);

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

    frmword& w;
    RecentFiles& recent;
};
