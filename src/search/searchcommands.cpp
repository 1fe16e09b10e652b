#include "searchcommands.h"

#include "app/frmword.h"
#include "app/pendingcommands.h"

SearchCommands::SearchCommands(frmword& window) : w(window)
{
    disablePending(w, {"Find", "Findnext", "Replace"});
}
