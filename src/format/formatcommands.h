#pragma once

#include "casecommands.h"
#include "colorcommands.h"
#include "fontcommand.h"
#include "formatbar.h"
#include "palette.h"
#include "scriptcommands.h"
#include "wordwrap.h"

class ActionRegistry;
class CommonDialog;
class QMainWindow;
class RichTextControl;
class UndoSnapshot;

// The format bar, the font dialog, colours and the palette, case, offsets and word wrap,
// wired to their menu entries, buttons and boxes.
class FormatCommands
{
public:
    FormatCommands(RichTextControl& RT, CommonDialog& cd, UndoSnapshot& undo,
                   ActionRegistry& actions, QMainWindow& window, const FormatBarWidgets& bar);

    CaseCommands& cases() { return m_cases; }
    ScriptCommands& scripts() { return m_scripts; }
    WordWrap& wordWrap() { return m_wordWrap; }
    FormatBar& bar() { return m_bar; }
    FontCommand& font() { return m_font; }
    Palette& palette() { return m_palette; }
    ColorCommands& colors() { return m_colors; }

private:
    CaseCommands m_cases;
    ScriptCommands m_scripts;
    WordWrap m_wordWrap;
    FormatBar m_bar;
    FontCommand m_font;
    Palette m_palette;
    ColorCommands m_colors;
};
