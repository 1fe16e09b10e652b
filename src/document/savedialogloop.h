#pragma once

#include "saveresult.h"

#include <QString>
#include <optional>

class CommonDialog;
class ModalSeam;
class RichTextControl;
struct SharedState;

// What tells the callers' save-dialog loops apart.
struct SaveLoopVariant
{
    // What follows a dialog that reported an error (a Cancel while CancelError is on).
    enum class DialogFailure {
        AskAgain, // the save-again box
        CarryOn,  // go on with the name the dialog had; the save-again box replaces the write
        EndLoop,
    };

    std::optional<QString> dialogTitle; // none: the dialog keeps the last title it was given
    QString overwriteTitle;             // empty: the application's default title
    DialogFailure onDialogFailure = DialogFailure::AskAgain;
    bool adoptsFile = true; // the file written becomes the document's own

    static SaveLoopVariant exit1();
    static SaveLoopVariant exit2();
    static SaveLoopVariant saveAs();
    static SaveLoopVariant newDocument();
};

// Asks for a name in the save dialog until the document is written or the user gives up.
// A cancelled dialog writes nothing.
SaveResult runSaveDialogLoop(RichTextControl& RT, CommonDialog& cd, ModalSeam& seam,
                             SharedState& state, const SaveLoopVariant& variant);
