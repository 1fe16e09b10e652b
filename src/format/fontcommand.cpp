#include "fontcommand.h"

#include "app/frmword.h"
#include "dialogcancel.h"
#include "editing/undosnapshot.h"
#include "swatch.h"

#include <QAction>
#include <QComboBox>

FontCommand::FontCommand(frmword& window) : w(window) {}

void FontCommand::font_Click()
{
    w.undo().TakeRtfSnapshot();
    CommonDialog& cd = w.cd;
    cd.Flags = kFlags;
    // Nothing is preset from the selection: the dialog opens on its own last values.
    if (!dialogAccepted([&cd] { return cd.ShowFont(); }))
        return;

    RichTextControl& rt = *w.RT;
    rt.setSelStrikeThru(cd.FontStrikethru);
    // A dialog left without a size names none; the text keeps its own rather than failing
    // halfway through the writes.
    if (cd.FontSize > 0)
        rt.setSelFontSize(cd.FontSize);
    rt.setSelUnderline(cd.FontUnderline);
    rt.setSelColor(cd.Color);
    rt.setSelBold(cd.FontBold);
    rt.setSelItalic(cd.FontItalic);
    paintSwatch(*w.Picture1, cd.Color);
    if (!cd.FontName.isEmpty()) {
        rt.setSelFontName(cd.FontName);
        w.cmbFonts->setEditText(cd.FontName);
    }
    w.Toolbar3Button(10)->setChecked(cd.FontBold);
    w.Toolbar3Button(11)->setChecked(cd.FontItalic);
    w.Toolbar3Button(12)->setChecked(cd.FontUnderline);
}
