#include "opencommands.h"

#include "app/frmword.h"
#include "documenttexts.h"
#include "platform/fixedpaths.h"
#include "platform/modalseam.h"
#include "platform/platformerror.h"
#include "recentfiles.h"
#include "savecommands.h"
#include "savedialogloop.h"

#include <QDir>
#include <QFileInfo>

using namespace documenttexts;

namespace {

constexpr OleColor kWhite = 16777215;

} // namespace

OpenCommands::OpenCommands(frmword& window, SaveCommands& savingCommands, RecentFiles& recentFiles)
    : w(window), saving(savingCommands), recent(recentFiles)
{
}

void OpenCommands::invalidPath(const std::exception& e)
{
    MsgBox(w.seam, kInvalidPath, MsgButtons::OK, MsgIcon::Error, kApp, failureDetail(e));
}

void OpenCommands::adoptLoadedFile(const QString& path)
{
    w.state.CurrentFile = path;
    w.state.CurrentFileType = w.RT->LoadedFormat();
    w.setWindowTitle(titles::opened(path));
}

void OpenCommands::startNewDocument()
{
    w.RT->setBackColor(kWhite);
    try {
        w.RT->LoadFile(fixedpaths::map(kUntitledPath));
    } catch (const std::exception&) {
        // Without its fixed file New still starts a document: an empty one.
        w.RT->setText(QString());
    }
    w.setWindowTitle(titles::opened(kUntitledName));
}

void OpenCommands::New_Click()
{
    if (!w.RT->Text().isEmpty()) {
        if (!w.state.CurrentFile.isEmpty()) {
            const int answer = MsgBox(w.seam, kSavePrompt + w.state.CurrentFile,
                                      MsgButtons::YesNoCancel, MsgIcon::None, kSaveAsTitle);
            w.state.LastAnswer = QString::number(answer);
            if (answer != AnswerYes && answer != AnswerNo)
                return;
            if (answer == AnswerYes && !saving.writeOwnFile().wrote())
                return;
            startNewDocument();
            w.cd.FileName = fixedpaths::map(kUntitledPath);
        } else {
            const int answer = MsgBox(w.seam, kSavePrompt, MsgButtons::YesNoCancel, MsgIcon::None,
                                      kSaveFileAsTitle);
            if (answer == AnswerYes) {
                const SaveResult saved = runSaveDialogLoop(w, SaveLoopVariant::newDocument());
                if (saved.end == SaveResult::End::OverwriteCancelled || saved.failed())
                    return;
                if (saved.wrote()) {
                    startNewDocument();
                    w.cd.FileName = fixedpaths::map(kUntitledPath);
                }
            } else if (answer == AnswerNo) {
                w.RT->setText(QString());
                startNewDocument();
            } else {
                return;
            }
        }
    }
    w.state.CurrentFile.clear();
}

void OpenCommands::open_Click()
{
    // A document that could not be saved is not replaced.
    if (saving.exit1().failed())
        return;
    w.cd.DialogTitle = kOpenTitle;
    w.cd.InitDir = fixedpaths::map(kDocumentsFolder);
    w.cd.Filter = kOpenFilter;
    try {
        if (!w.cd.ShowOpen())
            return;
        w.RT->LoadFile(w.cd.FileName);
        adoptLoadedFile(w.cd.FileName);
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
        const QString caption = recent.caption(n);
        w.RT->LoadFile(caption);
        adoptLoadedFile(caption);
        w.cd.FileName = caption;
        recent.AddRecentFile();
        recent.LoadRecentFiles();
    } catch (const std::exception& e) {
        invalidPath(e);
    }
}

void OpenCommands::openFromCommandLine(const QString& path)
{
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    try {
        w.RT->LoadFile(full);
    } catch (const std::exception& e) {
        invalidPath(e);
        return;
    }
    adoptLoadedFile(full);
    w.cd.FileName = full;
    recent.AddRecentFile();
    recent.LoadRecentFiles();
}

void OpenCommands::openDropped(const QString& path)
{
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    try {
        if (const SaveResult offer = saving.exit1(); offer.failed() || offer.cancelled())
            return;
        w.RT->LoadFile(full);
        adoptLoadedFile(full);
        w.cd.FileName = full;
        recent.AddRecentFile();
        recent.LoadRecentFiles();
    } catch (const std::exception& e) {
        invalidPath(e);
    }
}
