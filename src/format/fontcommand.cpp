#include "fontcommand.h"

#include "dialogcancel.h"
#include "editing/undosnapshot.h"
#include "platform/commondialog.h"
#include "platform/platformerror.h"
#include "platform/richtextcontrol.h"
#include "swatch.h"

#include <QAction>
#include <QComboBox>

FontCommand::FontCommand(RichTextControl& rt, CommonDialog& dialog, UndoSnapshot& undo,
                         const FormatBarWidgets& bar)
    : RT(rt), cd(dialog), m_undo(undo), m_bar(bar)
{
}

void FontCommand::font_Click()
{
    m_undo.TakeRtfSnapshot();
    cd.Flags = kFlags;
    // Nothing is preset from the selection: the dialog opens on its own last values.
    if (!dialogAccepted([this] { return cd.ShowFont(); }))
        return;

    // A size the text cannot take fails before the first write: the strike-through alone
    // was given, and the dialog's other choices were lost.
    if (cd.FontSize > 0 && !RichTextControl::IsFontSize(cd.FontSize))
        throw PlatformError(errors::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    RichTextControl& rt = RT;
    rt.setSelStrikeThru(cd.FontStrikethru);
    // A dialog left without a size names none; the text keeps its own rather than failing
    // halfway through the writes.
    if (cd.FontSize > 0)
        rt.setSelFontSize(cd.FontSize);
    rt.setSelUnderline(cd.FontUnderline);
    rt.setSelColor(cd.Color);
    rt.setSelBold(cd.FontBold);
    rt.setSelItalic(cd.FontItalic);
    paintSwatch(*m_bar.swatch, cd.Color);
    if (!cd.FontName.isEmpty()) {
        rt.setSelFontName(cd.FontName);
        m_bar.fontBox->setEditText(cd.FontName);
    }
    m_bar.button(FormatButton::Bold)->setChecked(cd.FontBold);
    m_bar.button(FormatButton::Italic)->setChecked(cd.FontItalic);
    m_bar.button(FormatButton::Underline)->setChecked(cd.FontUnderline);
}
