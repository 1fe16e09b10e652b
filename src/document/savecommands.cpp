#include "savecommands.h"

#include "app/frmword.h"
#include "document/windowgeometry.h"
#include "documentsaver.h"
#include "documenttexts.h"
#include "platform/modalseam.h"
#include "recentfiles.h"
#include "savedialogloop.h"

using namespace documenttexts;

SaveCommands::SaveCommands(frmword& window, RecentFiles& recentFiles)
    : w(window), recent(recentFiles)
{
}

SaveResult SaveCommands::writeOwnFile()
{
    const QString path = w.state.CurrentFile;
    if (!writeDocument(*w.RT, w.seam, path, w.state.CurrentFileType))
        return {SaveResult::End::WriteFailed, {}};
    return {SaveResult::End::Written, path};
}

SaveResult SaveCommands::exit1()
{
    if (w.RT->Text().isEmpty())
        return {};
    if (!w.state.CurrentFile.isEmpty()) {
        const int answer = MsgBox(w.seam, kSavePrompt + w.state.CurrentFile,
                                  MsgButtons::YesNoCancel, MsgIcon::None, kSaveAsTitle);
        if (answer == AnswerYes)
            return writeOwnFile();
        return answer == AnswerNo ? SaveResult{} : SaveResult{SaveResult::End::Cancelled, {}};
    }
    return runSaveDialogLoop(w, SaveLoopVariant::exit1());
}

void SaveCommands::exit2()
{
    if (w.RT->Text().isEmpty()) {
        w.EndProgram();
        return;
    }
    const bool hasFile = !w.state.CurrentFile.isEmpty();
    const int answer =
        hasFile ? MsgBox(w.seam, kQuitPrompt + w.state.CurrentFile, MsgButtons::YesNoCancel,
                         MsgIcon::None, kSaveAsTitle)
                : MsgBox(w.seam, kSavePrompt, MsgButtons::YesNoCancel, MsgIcon::None, kSaveAsTitle);
    if (answer == AnswerNo) {
        w.EndProgram();
        return;
    }
    if (answer == AnswerYes) {
        const SaveResult saved =
            hasFile ? writeOwnFile() : runSaveDialogLoop(w, SaveLoopVariant::exit2());
        // Quitting is only safe once the document is on disk.
        if (saved.wrote()) {
            w.EndProgram();
            return;
        }
    }
    w.state.CancelClose = true;
}

void SaveCommands::Save_Click()
{
    const SaveResult saved = w.state.CurrentFile.isEmpty() ? exit1() : writeOwnFile();
    if (saved.failed())
        return;
    // Save As names the file it writes itself.
    if (w.RT->Text().isEmpty() && saveAs().wrote()) {
        recent.LoadRecentFiles();
        return;
    }
    if (!saved.wrote())
        return;
    w.setWindowTitle(titles::saved(saved.path));
    recent.AddRecentFile(saved.path);
    recent.LoadRecentFiles();
}

SaveResult SaveCommands::saveAs()
{
    const SaveResult saved = runSaveDialogLoop(w, SaveLoopVariant::saveAs());
    if (saved.wrote()) {
        w.setWindowTitle(titles::saved(saved.path));
        // The menu shows it after its next refill.
        recent.AddRecentFile(saved.path);
    }
    return saved;
}

void SaveCommands::Saveas_Click()
{
    saveAs();
}

void SaveCommands::exit_Click()
{
    exit2();
}

void SaveCommands::Form_QueryUnload(bool& Cancel)
{
    w.windowGeometry().store();
    // Each close asks afresh: an earlier Cancel must not refuse this one.
    w.state.CancelClose = false;
    // Should the prompt fail unexpectedly, the window stays rather than lose the document.
    Cancel = true;
    exit2();
    if (w.ended())
        return;
    Cancel = w.state.CancelClose;
}
