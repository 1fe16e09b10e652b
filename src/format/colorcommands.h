#pragma once

class frmword;
class Palette;

// Text colour from the palette and the colour dialog, background from the colour dialog.
class ColorCommands
{
public:
    ColorCommands(frmword& w, Palette& palette);

    void cmdColors_Click();
    void Toolbar2_ButtonClick(int index);
    // A click on the window or on the document.
    void hidePalette();
    void color_Click();
    void background_Click();

private:
    frmword& w;
    Palette& palette;
};
