#pragma once

class CommonDialog;
class Palette;
class QFrame;
class RichTextControl;
class UndoSnapshot;

// Text colour from the palette and the colour dialog, background from the colour dialog.
class ColorCommands
{
public:
    ColorCommands(RichTextControl& RT, CommonDialog& cd, UndoSnapshot& undo, QFrame& swatch,
                  Palette& palette);

    void cmdColors_Click();
    void Toolbar2_ButtonClick(int index);
    // A click on the window or on the document.
    void hidePalette();
    void color_Click();
    void background_Click();

private:
    RichTextControl& RT;
    CommonDialog& cd;
    UndoSnapshot& m_undo;
    QFrame& m_swatch;
    Palette& palette;
};
