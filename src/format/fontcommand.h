#pragma once

class frmword;

// F&ont: every character attribute of the selection from the font dialog at once.
class FontCommand
{
public:
    explicit FontCommand(frmword& w);

    // Screen and printer fonts, with the effects: strike-through, underline and colour.
    static constexpr int kFlags = 0x1 | 0x2 | 0x100;

    void font_Click();

private:
    frmword& w;
};
