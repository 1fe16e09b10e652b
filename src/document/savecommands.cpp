/*
 * Decides whether the document is written to its own file, through the save dialog or not at all,
 * and acts on the outcome. An empty CurrentFile in the shared state means the document has no file
 * yet, which sends the save to the dialog loop. Results travel back as SaveResult, so callers can
 * tell a declined offer from a cancelled or failed one. Closing the window and the exit command
 * share exit2, which either ends the program or sets CancelClose.
 */
#include "savecommands.h"

#include "documentsaver.h"
#include "documenttexts.h"
#include "platform/modalseam.h"
#include "platform/programend.h"
#include "platform/sharedstate.h"
#include "recentfiles.h"
#include "savedialogloop.h"

using namespace documenttexts;

SaveCommands::SaveCommands(RichTextControl& rt, CommonDialog& dialog, ModalSeam& modalSeam,
                           SharedState& shared, RecentFiles& recentFiles, TitleSink titleSink,
                           ProgramEnd& end)
    : RT(rt), cd(dialog), seam(modalSeam), state(shared), recent(recentFiles),
      setTitle(std::move(titleSink)), programEnd(end)
{
}

SaveResult SaveCommands::saveDialogLoop(const SaveLoopVariant& variant)
{
    return runSaveDialogLoop(RT, cd, seam, state, variant);
}

SaveResult SaveCommands::writeOwnFile()
{
    const QString path = state.CurrentFile;
    if (!writeDocument(RT, seam, path, state.CurrentFileType))
        return {SaveResult::End::WriteFailed, {}};
    return {SaveResult::End::Written, path};
}

SaveResult SaveCommands::exit1()
{
    // An empty document is not offered for saving; the default result, NothingWritten, counts
    // neither as cancelled nor as failed.
    if (RT.Text().isEmpty())
        return {};
    if (!state.CurrentFile.isEmpty()) {
        const int answer = MsgBox(seam, kSavePrompt + state.CurrentFile, MsgButtons::YesNoCancel,
                                  MsgIcon::None, kSaveAsTitle);
        if (answer == AnswerYes)
            return writeOwnFile();
        // No gives NothingWritten and any other answer Cancelled, so a caller can go on after the
        // first and stop after the second.
        return answer == AnswerNo ? SaveResult{} : SaveResult{SaveResult::End::Cancelled, {}};
    }
    return saveDialogLoop(SaveLoopVariant::exit1());
}

void SaveCommands::exit2()
{
    if (RT.Text().isEmpty()) {
        programEnd.end();
        return;
    }
    const bool hasFile = !state.CurrentFile.isEmpty();
    const int answer =
        hasFile ? MsgBox(seam, kQuitPrompt + state.CurrentFile, MsgButtons::YesNoCancel,
                         MsgIcon::None, kSaveAsTitle)
                : MsgBox(seam, kSavePrompt, MsgButtons::YesNoCancel, MsgIcon::None, kSaveAsTitle);
    if (answer == AnswerNo) {
        programEnd.end();
        return;
    }
    // A Yes whose save is cancelled or fails falls through to the end, just as Cancel does, and
    // the program keeps running.
    if (answer == AnswerYes) {
        const SaveResult saved =
            hasFile ? writeOwnFile() : saveDialogLoop(SaveLoopVariant::exit2());
        // Quitting is only safe once the document is on disk.
        if (saved.wrote()) {
            programEnd.end();
            return;
        }
    }
    state.CancelClose = true;
}

void SaveCommands::Save_Click()
{
    // With no file of its own the document goes through exit1, which then skips its prompt and
    // opens the save dialog directly, or returns NothingWritten when there is no text.
    const SaveResult saved = state.CurrentFile.isEmpty() ? exit1() : writeOwnFile();
    if (saved.failed())
        return;
    // Save As names the file it writes itself.
    if (RT.Text().isEmpty() && saveAs().wrote()) {
        recent.LoadRecentFiles();
        return;
    }
    if (!saved.wrote())
        return;
    setTitle(titles::saved(saved.path));
    recent.AddRecentFile(saved.path);
    recent.LoadRecentFiles();
}

SaveResult SaveCommands::saveAs()
{
    const SaveResult saved = saveDialogLoop(SaveLoopVariant::saveAs());
    if (saved.wrote()) {
        setTitle(titles::saved(saved.path));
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
    // Each close asks afresh: an earlier Cancel must not refuse this one.
    state.CancelClose = false;
    // Should the prompt fail unexpectedly, the window stays rather than lose the document.
    Cancel = true;
    exit2();
    // Once the program has ended, CancelClose says nothing about this close, so Cancel keeps the
    // value set above.
    if (programEnd.ended())
        return;
    Cancel = state.CancelClose;
}
