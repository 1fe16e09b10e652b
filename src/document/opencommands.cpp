/*
 * Replaces the document with a new, chosen, recent, dropped or start-up file. Apart from the
 * start-up path, each way first gives the user a chance to save, through SaveCommands or the save
 * dialog loop. After a successful load the steps run in a fixed order: take over path and format,
 * then update the recent list. A failed load ends in one message, with the path and format in the
 * shared state not yet changed.
 */
#include "opencommands.h"

#include "documenttexts.h"
#include "platform/commondialog.h"
#include "platform/fixedpaths.h"
#include "platform/modalseam.h"
#include "platform/platformerror.h"
#include "platform/richtextcontrol.h"
#include "platform/sharedstate.h"
#include "recentfiles.h"
#include "savecommands.h"
#include "savedialogloop.h"

#include <QDir>
#include <QFileInfo>

using namespace documenttexts;

namespace {

constexpr OleColor kWhite = 16777215;

} // namespace

OpenCommands::OpenCommands(RichTextControl& rt, CommonDialog& dialog, ModalSeam& modalSeam,
                           SharedState& shared, SaveCommands& savingCommands,
                           RecentFiles& recentFiles, TitleSink titleSink)
    : RT(rt), cd(dialog), seam(modalSeam), state(shared), saving(savingCommands),
      recent(recentFiles), setTitle(std::move(titleSink))
{
}

// The user sees the same short text for each failure; the exception's own detail is passed along
// separately.
void OpenCommands::invalidPath(const std::exception& e)
{
    MsgBox(seam, kInvalidPath, MsgButtons::OK, MsgIcon::Error, kApp, failureDetail(e));
}

void OpenCommands::adoptLoadedFile(const QString& path)
{
    state.CurrentFile = path;
    // The format comes from the control, not from the file's extension, so this must run after
    // LoadFile has succeeded.
    state.CurrentFileType = RT.LoadedFormat();
    setTitle(titles::opened(path));
}

// Asks nothing and leaves CurrentFile alone; New_Click does the asking before and the clearing
// after.
void OpenCommands::startNewDocument()
{
    RT.setBackColor(kWhite);
    try {
        RT.LoadFile(fixedpaths::map(kUntitledPath));
    } catch (const std::exception&) {
        // Without its fixed file New still starts a document: an empty one.
        RT.setText(QString());
    }
    setTitle(titles::opened(kUntitledName));
}

void OpenCommands::New_Click()
{
    // An empty document needs no question and no reload, so only the current file is forgotten.
    if (!RT.Text().isEmpty()) {
        if (!state.CurrentFile.isEmpty()) {
            const int answer = MsgBox(seam, kSavePrompt + state.CurrentFile,
                                      MsgButtons::YesNoCancel, MsgIcon::None, kSaveAsTitle);
            state.LastAnswer = QString::number(answer);
            // Cancel, or any answer but Yes and No, leaves the document as it is.
            if (answer != AnswerYes && answer != AnswerNo)
                return;
            // After Yes the text is dropped only if it really reached its file.
            if (answer == AnswerYes && !saving.writeOwnFile().wrote())
                return;
            startNewDocument();
            cd.FileName = fixedpaths::map(kUntitledPath);
        } else {
            const int answer =
                MsgBox(seam, kSavePrompt, MsgButtons::YesNoCancel, MsgIcon::None, kSaveFileAsTitle);
            if (answer == AnswerYes) {
                const SaveResult saved =
                    runSaveDialogLoop(RT, cd, seam, state, SaveLoopVariant::newDocument());
                // A refused overwrite or a failed write ends New here. Any other end that wrote
                // nothing keeps the text, since only wrote() starts the new document.
                if (saved.end == SaveResult::End::OverwriteCancelled || saved.failed())
                    return;
                if (saved.wrote()) {
                    startNewDocument();
                    cd.FileName = fixedpaths::map(kUntitledPath);
                }
            } else if (answer == AnswerNo) {
                RT.setText(QString());
                startNewDocument();
            } else {
                return;
            }
        }
    }
    // From here on the document has no file, so the next New asks with the prompt that names no
    // path.
    state.CurrentFile.clear();
}

void OpenCommands::open_Click()
{
    // A document that could not be saved is not replaced.
    if (saving.exit1().failed())
        return;
    cd.DialogTitle = kOpenTitle;
    cd.InitDir = fixedpaths::map(kDocumentsFolder);
    cd.Filter = kOpenFilter;
    try {
        // Closing the dialog without a choice keeps the document and the recent list.
        if (!cd.ShowOpen())
            return;
        RT.LoadFile(cd.FileName);
        adoptLoadedFile(cd.FileName);
        recent.AddRecentFile();
        recent.LoadRecentFiles();
    } catch (const std::exception& e) {
        invalidPath(e);
    }
}

void OpenCommands::f_Click(int n)
{
    try {
        // Nothing in the entry's file is worth the document the user chose to keep.
        if (const SaveResult offer = saving.exit1(); offer.failed() || offer.cancelled())
            return;
        // The menu entry's caption is itself the path to load.
        const QString caption = recent.caption(n);
        RT.LoadFile(caption);
        adoptLoadedFile(caption);
        // No dialog ran here, so its FileName is set by hand before the recent list, which was
        // built with that dialog, is updated.
        cd.FileName = caption;
        recent.AddRecentFile();
        recent.LoadRecentFiles();
    } catch (const std::exception& e) {
        invalidPath(e);
    }
}

void OpenCommands::openFromCommandLine(const QString& path)
{
    // A relative path is resolved against the working directory, so the stored path stays valid if
    // that directory changes later.
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    try {
        RT.LoadFile(full);
    } catch (const std::exception& e) {
        invalidPath(e);
        // Without this return the path of a file that did not load would become the current file
        // and enter the recent list.
        return;
    }
    adoptLoadedFile(full);
    cd.FileName = full;
    recent.AddRecentFile();
    recent.LoadRecentFiles();
}

void OpenCommands::openDropped(const QString& path)
{
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    try {
        // The offer stands inside the try, so an exception thrown while saving is reported in the
        // same way as a failed load.
        if (const SaveResult offer = saving.exit1(); offer.failed() || offer.cancelled())
            return;
        RT.LoadFile(full);
        adoptLoadedFile(full);
        cd.FileName = full;
        recent.AddRecentFile();
        recent.LoadRecentFiles();
    } catch (const std::exception& e) {
        invalidPath(e);
    }
}
