/*
 * Sets the selection's text colour from a palette block or the colour dialog, and its background
 * from the dialog. Each of these commands takes an undo snapshot before it writes to the control.
 * A new text colour is painted on the swatch too; a background leaves the swatch alone.
 */
#include "colorcommands.h"

#include "dialogcancel.h"
#include "editing/undosnapshot.h"
#include "palette.h"
#include "platform/commondialog.h"
#include "platform/richtextcontrol.h"
#include "swatch.h"

namespace {
constexpr OleColor kWhite = 16777215;
}

ColorCommands::ColorCommands(RichTextControl& rt, CommonDialog& dialog, UndoSnapshot& undo,
                             QFrame& swatch, Palette& palette_)
    : RT(rt), cd(dialog), m_undo(undo), m_swatch(swatch), palette(palette_)
{
}

void ColorCommands::cmdColors_Click()
{
    if (palette.isShown())
        palette.hide();
    else
        palette.show();
    // A selection of several colours has none to show; the swatch keeps its last colour.
    if (const auto color = RT.SelColor())
        paintSwatch(m_swatch, *color);
}

void ColorCommands::Toolbar2_ButtonClick(int index)
{
    palette.hide();
    const auto color = Palette::color(index);
    // An index outside the palette stops here, before the snapshot, so the earlier undo mark
    // survives.
    if (!color)
        return;
    m_undo.TakeRtfSnapshot();
    RT.setSelColor(*color);
    paintSwatch(m_swatch, *color);
    RT.SetFocus();
}

void ColorCommands::hidePalette()
{
    palette.hide();
}

void ColorCommands::color_Click()
{
    m_undo.TakeRtfSnapshot();
    if (!dialogAccepted([this] { return cd.ShowColor(); }))
        return;
    paintSwatch(m_swatch, cd.Color);
    RT.setSelColor(cd.Color);
}

void ColorCommands::background_Click()
{
    m_undo.TakeRtfSnapshot();
    // cd may still hold a text colour from an earlier command, so it is reset first.
    cd.Color = kWhite;
    if (!dialogAccepted([this] { return cd.ShowColor(); }))
        return;
    RT.setBackColor(cd.Color);
}
