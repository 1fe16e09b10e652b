#include "formatcommands.h"

#include "app/frmword.h"
#include "app/pendingcommands.h"

FormatCommands::FormatCommands(frmword& window) : w(window)
{
    disablePending(w, {"font", "Uppercase", "LowerCase", "subScript", "SuperScript", "Normal",
                       "background", "color", "WordWarp"});
    for (int i = 3; i <= 16; ++i)
        disablePending(w, {QStringLiteral("Toolbar3_%1").arg(i)});
}
