/*
 * Shows dialogs through the modal seam, with the public fields as both input and result. An
 * accepted answer is written back to the fields, while a cancel goes through cancelled() and
 * leaves them as they were, so one dialog starts from what the last one left. The printer is the
 * exception: its dialog works directly on the object held here.
 */
#include "commondialog.h"

#include "platformerror.h"

#include <QFileInfo>
#include <QPrinter>

CommonDialog::CommonDialog(ModalSeam& seam) : m_seam(seam) {}

CommonDialog::~CommonDialog() = default;

bool CommonDialog::cancelled()
{
    // The throw leaves the calling Show method too, so with CancelError set a caller sees no false
    // return on a cancel.
    if (CancelError)
        throw PlatformError(errors::CancelSelected, QStringLiteral("Cancel was selected."));
    return false;
}

bool CommonDialog::showFileDialog(FileDialogKind kind)
{
    FileDialogRequest request;
    request.kind = kind;
    request.title = DialogTitle;
    request.filter = Filter;
    request.filterIndex = FilterIndex;
    request.initDir = InitDir;
    request.fileName = FileName;
    // Only a save can ask about overwriting, and only with the flag set; opening ignores the flag.
    request.overwritePrompt = kind == FileDialogKind::Save && (Flags & OFN_OVERWRITEPROMPT);
    const auto result = m_seam.fileDialog(request);
    if (!result)
        return cancelled();
    FileName = result->fileName;
    FilterIndex = result->filterIndex;
    return true;
}

bool CommonDialog::ShowOpen()
{
    return showFileDialog(FileDialogKind::Open);
}

bool CommonDialog::ShowSave()
{
    return showFileDialog(FileDialogKind::Save);
}

bool CommonDialog::ShowColor()
{
    const auto chosen = m_seam.colorDialog(kColorTitle, Color);
    if (!chosen)
        return cancelled();
    Color = *chosen;
    return true;
}

bool CommonDialog::ShowFont()
{
    const FontChoice initial{FontName,      FontSize,       FontBold, FontItalic,
                             FontUnderline, FontStrikethru, Color};
    const auto chosen = m_seam.fontDialog(kFontTitle, initial, Flags);
    if (!chosen)
        return cancelled();
    FontName = chosen->name;
    FontSize = chosen->size;
    FontBold = chosen->bold;
    FontItalic = chosen->italic;
    FontUnderline = chosen->underline;
    FontStrikethru = chosen->strikethru;
    // Without the effects flag the dialog's colour is dropped, and Color keeps its earlier value.
    if (Flags & CF_EFFECTS)
        Color = chosen->color;
    return true;
}

bool CommonDialog::ShowPrinter()
{
    if (!m_seam.printerDialog({kPrinterTitle, Flags}, *PrinterDC()))
        return cancelled();
    return true;
}

bool CommonDialog::ShowPageSetup()
{
    const auto chosen = m_seam.pageSetupDialog(kPageSetupTitle, PageSetup);
    if (!chosen)
        return cancelled();
    PageSetup = *chosen;
    return true;
}

void CommonDialog::ShowHelp()
{
    if (!QFileInfo(HelpFile).isFile())
        throw PlatformError(errors::FileNotFound,
                            QStringLiteral("The help file %1 cannot be found.").arg(HelpFile));
    m_seam.showHelp(HelpFile, HelpCommand);
}

// Made at first use: setting up a printer costs as much as a third of start-up.
QPrinter* CommonDialog::PrinterDC() const
{
    // Callers get a borrowed pointer; later calls return the same printer, which lives as long as
    // this object.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}
