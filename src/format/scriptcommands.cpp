#include "scriptcommands.h"

#include "app/frmword.h"
#include "editing/undosnapshot.h"

ScriptCommands::ScriptCommands(frmword& window) : w(window) {}

void ScriptCommands::subScript_Click()
{
    setOffset(kSubScriptTwips);
}

void ScriptCommands::SuperScript_Click()
{
    setOffset(kSuperScriptTwips);
}

void ScriptCommands::Normal_Click()
{
    setOffset(kNormalTwips);
}

void ScriptCommands::setOffset(int twips)
{
    w.undo().TakeRtfSnapshot();
    w.RT->setSelBaselineOffset(twips);
}
