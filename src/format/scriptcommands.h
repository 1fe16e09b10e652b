#pragma once

class frmword;

// Sub Script, Super Script and Normal: fixed, absolute baseline offsets of the selection.
class ScriptCommands
{
public:
    explicit ScriptCommands(frmword& w);

    static constexpr int kSubScriptTwips = -48;
    static constexpr int kSuperScriptTwips = 120;
    static constexpr int kNormalTwips = 0;

    void subScript_Click();
    void SuperScript_Click();
    void Normal_Click();

private:
    void setOffset(int twips);

    frmword& w;
};
