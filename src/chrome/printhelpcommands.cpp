#include "printhelpcommands.h"

#include "app/frmword.h"
#include "editing/undosnapshot.h"
#include "platform/fixedpaths.h"
#include "platform/modalseam.h"
#include "platform/pagelayout.h"
#include "platform/paging/pagegeometry.h"
#include "platform/rtf/pagesetup.h"
#include "resumenext.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>

namespace {

constexpr int PD_RETURNDC = 0x100;
constexpr int HELP_FINDER = 11;

} // namespace

PrintHelpCommands::PrintHelpCommands(frmword& window) : w(window)
{
    w.on(QStringLiteral("print"), [this] { print_Click(); });
    w.on(QStringLiteral("pagesetup"), [this] { pagesetup_Click(); });
    w.on(QStringLiteral("Helptopics"), [this] { Helptopics_Click(); });
    w.on(QStringLiteral("About"), [this] { About_Click(); });
    // The toolbar's help button shows the same notice as About.
    w.on(QStringLiteral("Toolbar1_14"), [this] { About_Click(); });
}

// Every step that fails is passed over; only a cancelled dialog stops the printing.
void PrintHelpCommands::print_Click()
{
    int lastError = 0;
    auto step = [&lastError](auto&& body) {
        if (const int error = resumeNext(body))
            lastError = error;
    };
    step([&] { w.cd.DialogTitle = QStringLiteral("Print"); });
    step([&] { w.cd.CancelError = true; });
    step([&] { w.cd.Flags = CommonDialog::PD_NOPAGENUMS | PD_RETURNDC; });
    // Printing to a file proposes a name after the document.
    step([&] {
        const QString name = QFileInfo(w.state.CurrentFile).completeBaseName();
        w.cd.PrinterDC()->setDocName(name.isEmpty() ? QStringLiteral("untitled") : name);
    });
    step([&] { w.cd.ShowPrinter(); });
    if (lastError == errors::CancelSelected)
        return;
    step([&] { w.RT->SelPrint(w.cd.PrinterDC()); });
}

// The choice becomes the document's own page: the next Print lays it out so, and Save
// writes it. A cancel, like any failing step, passes in silence.
void PrintHelpCommands::pagesetup_Click()
{
    resumeNext([&] { w.undo().TakeRtfSnapshot(); });
    resumeNext([&] { w.cd.DialogTitle = QStringLiteral("Page Setup"); });
    resumeNext([&] { w.cd.CancelError = true; });
    QTextDocument& doc = *w.RT->document();
    resumeNext([&] {
        // A document without a page of its own starts from the one Print would use.
        w.cd.PageSetup = rtf::pageSetup(doc).value_or(
            fromPageLayout(pageLayoutFor(doc, w.cd.PrinterDC()->pageLayout())));
        if (w.cd.ShowPageSetup())
            rtf::setPageSetup(doc, w.cd.PageSetup);
    });
}

void PrintHelpCommands::Helptopics_Click()
{
    showHelp(fixedpaths::map(QStringLiteral("D:\\TOLDEV\\TOLVANPAD.HLP")));
}

void PrintHelpCommands::showHelp(const QString& helpFile)
{
    w.cd.HelpCommand = HELP_FINDER;
    w.cd.HelpFile = helpFile;
    w.cd.ShowHelp();
}

QString PrintHelpCommands::aboutText()
{
    return QStringLiteral("TOLVANPAD WORD PROCESSOR") + QStringLiteral("\r\n") +
           QStringLiteral("VERSION ") + QStringLiteral(TOLVANPAD_VERSION);
}

void PrintHelpCommands::About_Click()
{
    MsgBox(w.seam, aboutText(), MsgButtons::OKCancel, MsgIcon::Information,
           QStringLiteral("INFORMATION"));
}
