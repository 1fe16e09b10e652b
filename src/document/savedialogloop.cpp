/*
 * Runs the save dialog, the overwrite question and the write as one loop, with a SaveLoopVariant
 * supplying the points where callers differ. A refused overwrite or an accepted save-again box
 * starts another round; every other outcome returns. The dialog object carries its name and filter
 * entry between rounds, while the shared state changes only after a successful write.
 */
#include "savedialogloop.h"

#include "documentsaver.h"
#include "documenttexts.h"
#include "platform/commondialog.h"
#include "platform/modalseam.h"
#include "platform/platformerror.h"
#include "platform/sharedstate.h"

#include <QFileInfo>

using namespace documenttexts;

SaveLoopVariant SaveLoopVariant::exit1()
{
    return {kSaveFileAsTitle, kOverwriteTitle, DialogFailure::AskAgain, true};
}

SaveLoopVariant SaveLoopVariant::exit2()
{
    return {std::nullopt, kOverwriteTitle, DialogFailure::CarryOn, true};
}

SaveLoopVariant SaveLoopVariant::saveAs()
{
    return {std::nullopt, QString(), DialogFailure::AskAgain, true};
}

SaveLoopVariant SaveLoopVariant::newDocument()
{
    // New keeps the file it writes apart from the document.
    return {kNewLoopTitle, kOverwriteTitle, DialogFailure::EndLoop, false};
}

namespace {

bool saveAgain(ModalSeam& seam)
{
    return MsgBox(seam, kSaveAgain, MsgButtons::OKCancel, MsgIcon::Error, kSaveAgainTitle) ==
           AnswerOK;
}

} // namespace

SaveResult runSaveDialogLoop(RichTextControl& RT, CommonDialog& cd, ModalSeam& seam,
                             SharedState& state, const SaveLoopVariant& variant)
{
    using End = SaveResult::End;
    using Failure = SaveLoopVariant::DialogFailure;
    for (;;) {
        if (variant.dialogTitle)
            cd.DialogTitle = *variant.dialogTitle;
        cd.Filter = kSaveFilter;
        // Remembered because the next line replaces the entry with one chosen for the document's
        // current format; a round that is not accepted puts it back.
        const int carried = cd.FilterIndex;
        cd.FilterIndex = startingSaveEntry(carried, state.CurrentFileType);
        bool accepted = false;
        bool dialogFailed = false;
        try {
            accepted = cd.ShowSave();
        } catch (const PlatformError&) {
            dialogFailed = true;
        }
        // Only a dialog the user accepted moves the entry the next one starts on.
        if (!accepted)
            cd.FilterIndex = carried;
        // ShowSave returned false without throwing: a plain cancel, which ends the loop whatever
        // the variant says about failures.
        if (!accepted && !dialogFailed)
            return {End::Cancelled, {}};
        if (dialogFailed && variant.onDialogFailure == Failure::EndLoop)
            return {End::Cancelled, {}};
        if (dialogFailed && variant.onDialogFailure == Failure::AskAgain) {
            if (saveAgain(seam))
                continue;
            return {End::Cancelled, {}};
        }

        // After a failed dialog under CarryOn this is the name the dialog already held. If it is
        // "a.rtf" and exists, the overwrite question still comes up, but even a Yes leads to the
        // save-again box and not to a write.
        const QString name = cd.FileName;
        if (name.isEmpty())
            return {End::Cancelled, {}};
        const FileFormat format = formatForSaveEntry(cd.FilterIndex);
        if (QFileInfo::exists(name)) {
            const int answer = MsgBox(seam, name + kOverwriteSuffix, MsgButtons::YesNoCancel,
                                      MsgIcon::Error, variant.overwriteTitle);
            // No means another name, so the dialog opens again; Cancel gives up the whole save.
            if (answer == AnswerNo)
                continue;
            if (answer != AnswerYes)
                return {End::OverwriteCancelled, {}};
        }
        // The name is still the one from before the failed dialog: the user never chose it.
        if (dialogFailed) {
            if (saveAgain(seam))
                continue;
            return {End::Cancelled, {}};
        }
        if (!writeDocument(RT, seam, name, format))
            return {End::WriteFailed, {}};
        // Comes after the write so that a failed one leaves the document tied to its former file
        // and format.
        if (variant.adoptsFile) {
            state.CurrentFile = name;
            state.CurrentFileType = format;
        }
        return {End::Written, name};
    }
}
