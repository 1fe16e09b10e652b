#include "printhelpcommands.h"

#include "app/frmword.h"
#include "app/pendingcommands.h"

PrintHelpCommands::PrintHelpCommands(frmword& window) : w(window)
{
    disablePending(w, {"print", "pagesetup", "Helptopics", "About", "Toolbar1_14"});
}
