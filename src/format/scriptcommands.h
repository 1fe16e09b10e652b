#pragma once

class RichTextControl;
class UndoSnapshot;

// Sub Script, Super Script and Normal: fixed, absolute baseline offsets of the selection.
class ScriptCommands
{
public:
    ScriptCommands(RichTextControl& RT, UndoSnapshot& undo);

    static constexpr int kSubScriptTwips = -48;
    static constexpr int kSuperScriptTwips = 120;
    static constexpr int kNormalTwips = 0;

    void subScript_Click();
    void SuperScript_Click();
    void Normal_Click();

private:
    void setOffset(int twips);

    RichTextControl& RT;
    UndoSnapshot& m_undo;
};
