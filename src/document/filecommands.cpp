#include "filecommands.h"

#include "app/frmword.h"
#include "app/pendingcommands.h"
#include "document/windowgeometry.h"

FileCommands::FileCommands(frmword& window) : w(window)
{
    disablePending(w, {"New", "open", "Save", "Saveas", "f1", "f2", "f3", "f4", "exit"});
    w.queryUnload = [this](bool&) { w.windowGeometry().store(); };
}

void FileCommands::LoadRecentFiles() {}
