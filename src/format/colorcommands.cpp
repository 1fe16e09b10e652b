#include "colorcommands.h"

#include "app/frmword.h"
#include "dialogcancel.h"
#include "editing/undosnapshot.h"
#include "palette.h"
#include "swatch.h"

namespace {
constexpr OleColor kWhite = 16777215;
}

ColorCommands::ColorCommands(frmword& window, Palette& palette_) : w(window), palette(palette_) {}

void ColorCommands::cmdColors_Click()
{
    if (palette.isShown())
        palette.hide();
    else
        palette.show();
    // A selection of several colours has none to show; the swatch keeps its last colour.
    if (const auto color = w.RT->SelColor())
        paintSwatch(*w.Picture1, *color);
}

void ColorCommands::Toolbar2_ButtonClick(int index)
{
    palette.hide();
    const auto color = Palette::color(index);
    if (!color)
        return;
    w.undo().TakeRtfSnapshot();
    w.RT->setSelColor(*color);
    paintSwatch(*w.Picture1, *color);
    w.RT->SetFocus();
}

void ColorCommands::hidePalette()
{
    palette.hide();
}

void ColorCommands::color_Click()
{
    w.undo().TakeRtfSnapshot();
    if (!dialogAccepted([this] { return w.cd.ShowColor(); }))
        return;
    paintSwatch(*w.Picture1, w.cd.Color);
    w.RT->setSelColor(w.cd.Color);
}

void ColorCommands::background_Click()
{
    w.undo().TakeRtfSnapshot();
    w.cd.Color = kWhite;
    if (!dialogAccepted([this] { return w.cd.ShowColor(); }))
        return;
    w.RT->setBackColor(w.cd.Color);
}
