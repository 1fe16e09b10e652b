/*
 * Each command hands a fixed baseline offset in twips to setOffset, which takes the undo snapshot
 * before touching the selection, so the snapshot holds the earlier state.
 */
#include "scriptcommands.h"

#include "editing/undosnapshot.h"
#include "platform/richtextcontrol.h"

ScriptCommands::ScriptCommands(RichTextControl& rt, UndoSnapshot& undo) : RT(rt), m_undo(undo) {}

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
    m_undo.TakeRtfSnapshot();
    RT.setSelBaselineOffset(twips);
}
