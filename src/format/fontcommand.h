#pragma once

#include "formatbuttons.h"

class CommonDialog;
class RichTextControl;
class UndoSnapshot;

// F&ont: every character attribute of the selection from the font dialog at once.
class FontCommand
{
public:
    FontCommand(RichTextControl& RT, CommonDialog& cd, UndoSnapshot& undo,
                const FormatBarWidgets& bar);

    // Screen and printer fonts, with the effects: strike-through, underline and colour.
    static constexpr int kFlags = 0x1 | 0x2 | 0x100;

    void font_Click();

private:
    RichTextControl& RT;
    CommonDialog& cd;
    UndoSnapshot& m_undo;
    const FormatBarWidgets& m_bar;
};
