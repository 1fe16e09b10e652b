#include "editcommands.h"

#include "app/frmword.h"
#include "app/pendingcommands.h"

EditCommands::EditCommands(frmword& window) : w(window)
{
    disablePending(w, {"cut", "copy", "paste", "PasteSpecial", "Delete", "selectall", "datetime",
                       "FromFile", "FromFilePicture", "fromClipboard"});
}
