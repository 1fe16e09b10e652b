#pragma once

#include "opencommands.h"
#include "recentfiles.h"
#include "savecommands.h"

#include <QString>

class ActionRegistry;
class CommonDialog;
class ModalSeam;
class ProgramEnd;
class RichTextControl;
class SettingsStore;
struct SharedState;

// New, Open, Save, Save As, the recent files, Exit and the close request, wired to the
// File menu.
class FileCommands
{
public:
    FileCommands(RichTextControl& RT, CommonDialog& cd, ModalSeam& seam, SharedState& state,
                 SettingsStore& settings, ActionRegistry& actions, ProgramEnd& programEnd,
                 TitleSink setTitle);

    void New_Click() { m_open.New_Click(); }
    void open_Click() { m_open.open_Click(); }
    void Save_Click() { m_save.Save_Click(); }
    void Saveas_Click() { m_save.Saveas_Click(); }
    void exit_Click() { m_save.exit_Click(); }
    void f_Click(int n) { m_open.f_Click(n); }

    SaveResult exit1() { return m_save.exit1(); }
    void exit2() { m_save.exit2(); }
    void Form_QueryUnload(bool& Cancel) { m_save.Form_QueryUnload(Cancel); }

    void AddRecentFile() { m_recent.AddRecentFile(); }
    void LoadRecentFiles() { m_recent.LoadRecentFiles(); }

    // The file named at start-up, opened as Open opens the file chosen in its dialog.
    void openFromCommandLine(const QString& path) { m_open.openFromCommandLine(path); }
    void openDropped(const QString& path) { m_open.openDropped(path); }

private:
    RecentFiles m_recent;
    SaveCommands m_save;
    OpenCommands m_open;
};
