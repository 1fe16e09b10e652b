#include "printhelpcommands.h"

#include "editing/undosnapshot.h"
#include "platform/actionregistry.h"
#include "platform/commondialog.h"
#include "platform/fixedpaths.h"
#include "platform/modalseam.h"
#include "platform/pagelayout.h"
#include "platform/paging/pagegeometry.h"
#include "platform/resumenext.h"
#include "platform/richtextcontrol.h"
#include "platform/rtf/pagesetup.h"
#include "platform/sharedstate.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>

namespace {

constexpr int PD_RETURNDC = 0x100;
constexpr int HELP_FINDER = 11;

} // namespace

PrintHelpCommands::PrintHelpCommands(RichTextControl& rt, CommonDialog& dialog,
                                     ModalSeam& modalSeam, const SharedState& shared,
                                     UndoSnapshot& undo, ActionRegistry& actions)
    : RT(rt), cd(dialog), seam(modalSeam), state(shared), m_undo(undo)
{
    actions.on(QStringLiteral("print"), [this] { print_Click(); });
    actions.on(QStringLiteral("pagesetup"), [this] { pagesetup_Click(); });
    actions.on(QStringLiteral("Helptopics"), [this] { Helptopics_Click(); });
    actions.on(QStringLiteral("About"), [this] { About_Click(); });
    // The toolbar's help button shows the same notice as About.
    actions.on(QStringLiteral("Toolbar1_14"), [this] { About_Click(); });
}

// Every step that fails is passed over; only a cancelled dialog stops the printing.
void PrintHelpCommands::print_Click()
{
    int lastError = 0;
    auto step = [&lastError](auto&& body) {
        if (const int error = resumeNext(body))
            lastError = error;
    };
    step([&] { cd.DialogTitle = QStringLiteral("Print"); });
    step([&] { cd.CancelError = true; });
    step([&] { cd.Flags = CommonDialog::PD_NOPAGENUMS | PD_RETURNDC; });
    // Printing to a file proposes a name after the document.
    step([&] {
        const QString name = QFileInfo(state.CurrentFile).completeBaseName();
        cd.PrinterDC()->setDocName(name.isEmpty() ? QStringLiteral("untitled") : name);
    });
    step([&] { cd.ShowPrinter(); });
    if (lastError == errors::CancelSelected)
        return;
    step([&] { RT.SelPrint(cd.PrinterDC()); });
}

// The choice becomes the document's own page: the next Print lays it out so, and Save
// writes it. A cancel, like any failing step, passes in silence.
void PrintHelpCommands::pagesetup_Click()
{
    resumeNext([&] { m_undo.TakeRtfSnapshot(); });
    resumeNext([&] { cd.DialogTitle = QStringLiteral("Page Setup"); });
    resumeNext([&] { cd.CancelError = true; });
    QTextDocument& doc = *RT.document();
    resumeNext([&] {
        // A document without a page of its own starts from the one Print would use.
        cd.PageSetup = rtf::pageSetup(doc).value_or(
            fromPageLayout(pageLayoutFor(doc, cd.PrinterDC()->pageLayout())));
        if (cd.ShowPageSetup())
            rtf::setPageSetup(doc, cd.PageSetup);
    });
}

void PrintHelpCommands::Helptopics_Click()
{
    showHelp(fixedpaths::map(QStringLiteral("D:\\TOLDEV\\TOLVANPAD.HLP")));
}

void PrintHelpCommands::showHelp(const QString& helpFile)
{
    cd.HelpCommand = HELP_FINDER;
    cd.HelpFile = helpFile;
    cd.ShowHelp();
}

QString PrintHelpCommands::aboutText()
{
    return QStringLiteral("TOLVANPAD WORD PROCESSOR") + QStringLiteral("\r\n") +
           QStringLiteral("VERSION ") + QStringLiteral(TOLVANPAD_VERSION);
}

void PrintHelpCommands::About_Click()
{
    MsgBox(seam, aboutText(), MsgButtons::OKCancel, MsgIcon::Information,
           QStringLiteral("INFORMATION"));
}
