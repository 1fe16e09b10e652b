/*
 * Puts the program's questions to the user through Qt's widgets and turns the answers back into
 * the program's own types. Most calls build a dialog on the stack over m_parent, fill it from the
 * request and block in a nested event loop until it closes; where a choice is returned, an empty
 * optional means the user cancelled. The help viewer differs: it is made on first use and kept for
 * later calls. m_parent and m_help are guarded pointers that turn null when their widget is
 * destroyed, so a dialog then simply opens without a parent.
 */
#include "qtmodalseam.h"

#include "commondialog.h"
#include "filedialogfit.h"
#include "filefilter.h"
#include "fontdialog.h"
#include "helpviewer.h"
#include "pagelayout.h"

#include <QColorDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>

QtModalSeam::QtModalSeam(QWidget* parent) : m_parent(parent) {}

// A box as narrow as its text would cut its title short, and break a path in its detail
// over several lines; it takes their width, as far as the screen allows.
void fitMessageBox(QMessageBox& box)
{
    // The width is forced through a row added to the grid, so a box with any other layout is left
    // as it is.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QFontMetrics metrics = box.fontMetrics();
    int width = metrics.horizontalAdvance(box.windowTitle()) + 120;
    const QStringList lines =
        (box.text() + QLatin1Char('\n') + box.informativeText()).split(QLatin1Char('\n'));
    // The informative text is measured in the box's font along with the main text, and both stand
    // beside the icon, so its width counts for every line.
    const int iconRoom = box.iconPixmap().isNull() ? 0 : box.iconPixmap().width() + 24;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line) + iconRoom + 48);
    // No wider than the box itself would grow on this screen.
    if (const QScreen* s = box.screen()) {
        // A screen 1000 wide allows 900, one 1280 wide allows 800, and from 1480 up the limit
        // stays at 1000.
        const int screen = s->availableGeometry().width();
        width = std::min(width, screen <= 1024 ? screen * 9 / 10 : std::min(screen - 480, 1000));
    }
    // An empty row across all columns holds the layout open. Resizing the box would not last,
    // because QMessageBox fixes its own size from its layout when shown.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

QtModalSeam::~QtModalSeam()
{
    // The viewer is created without a parent, so nothing else owns it. If it is already gone the
    // pointer is null and the delete does nothing.
    delete m_help;
}

int QtModalSeam::messageBox(const MessageBoxRequest& request)
{
    QMessageBox box(m_parent);
    box.setText(request.text);
    if (!request.detail.isEmpty())
        box.setInformativeText(request.detail);
    box.setWindowTitle(request.title.isEmpty() ? defaultMessageBoxTitle() : request.title);
    switch (request.icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    switch (request.buttons) {
    case MsgButtons::OK:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OKCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // This comes after the title, texts and icon are set, since the width is measured from them.
    fitMessageBox(box);
    const int answer = box.exec();
    switch (answer) {
    case QMessageBox::Ok:
        return AnswerOK;
    case QMessageBox::Yes:
        return AnswerYes;
    case QMessageBox::No:
        return AnswerNo;
    default:
        // Escape or the close box answer as the box's Cancel, or as OK/No where it has none.
        if (request.buttons == MsgButtons::OK)
            return AnswerOK;
        if (request.buttons == MsgButtons::YesNo)
            return AnswerNo;
        return AnswerCancel;
    }
}

std::optional<FileDialogResult> QtModalSeam::fileDialog(const FileDialogRequest& request)
{
    QFileDialog dialog(m_parent, request.title);
    // Qt's own dialog behaves the same on every desktop, which scripted use relies on.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.kind == FileDialogKind::Save ? QFileDialog::AcceptSave
                                                              : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.kind == FileDialogKind::Save ? QFileDialog::AnyFile
                                                            : QFileDialog::ExistingFile);
    if (!request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QList<NameFilter> filters = nameFiltersFromPairs(request.filter);
    if (!filters.isEmpty()) {
        // The list reads as its labels; the patterns behind them match any letter case.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
        QStringList nameFilters;
        for (const NameFilter& f : filters)
            nameFilters << f.filter;
        dialog.setNameFilters(nameFilters);
        // The request counts filters from 1, and an index out of range goes to the nearest end:
        // with three filters, 0 selects the first and 9 the third.
        const int index = std::clamp(request.filterIndex, 1, int(filters.size()));
        dialog.selectNameFilter(filters[index - 1].filter);
    }
    if (!request.initDir.isEmpty())
        dialog.setDirectory(request.initDir);
    if (!request.fileName.isEmpty()) {
        // An absolute name without a starting folder supplies both: /home/docs/a.rtf opens
        // /home/docs and proposes a.rtf. If a folder is given, it decides where the dialog opens
        // and the name is passed on unchanged.
        const QFileInfo proposed(request.fileName);
        if (proposed.isAbsolute() && request.initDir.isEmpty())
            dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.isAbsolute() && request.initDir.isEmpty() ? proposed.fileName()
                                                                             : request.fileName);
    }
    showColumnsWhole(dialog);
    // Accepting without any file selected counts as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileDialogResult result;
    result.fileName = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    // The dialog names the chosen entry by what it shows: the label.
    const QString chosen = dialog.selectedNameFilter();
    // Either form of the name is accepted. Of two filters with the same label the first is
    // reported, and without a match the index is 1, so the result is a valid position whenever
    // there are filters.
    const auto entry = std::find_if(filters.cbegin(), filters.cend(), [&](const NameFilter& f) {
        return f.label == chosen || f.filter == chosen;
    });
    result.filterIndex = entry == filters.cend() ? 1 : int(entry - filters.cbegin()) + 1;
    return result;
}

std::optional<OleColor> QtModalSeam::colorDialog(const QString& title, OleColor initial)
{
    // Qt reports a cancelled colour dialog as an invalid colour.
    const QColor chosen = QColorDialog::getColor(toQColor(initial), m_parent, title);
    if (!chosen.isValid())
        return std::nullopt;
    return fromQColor(chosen);
}

std::optional<FontChoice> QtModalSeam::fontDialog(const QString& title, const FontChoice& initial,
                                                  int flags)
{
    // Only the effects bit of the flags is used here.
    FontDialog dialog(initial, flags & CommonDialog::CF_EFFECTS, m_parent);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

bool QtModalSeam::printerDialog(const PrinterDialogRequest& request, QPrinter& printer)
{
    // The dialog works on the caller's printer and writes the accepted settings into it, so the
    // return value only has to say whether to go on.
    QPrintDialog dialog(&printer, m_parent);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    if (request.flags & CommonDialog::PD_NOPAGENUMS)
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<rtf::PageSetup> QtModalSeam::pageSetupDialog(const QString& title,
                                                           const rtf::PageSetup& initial)
{
    // The dialog edits a printer's page; without a printer it offers the common papers.
    QPrinter printer(QPrinter::HighResolution);
    if (QPrinterInfo::availablePrinters().isEmpty())
        printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(toPageLayout(initial));
    QPageSetupDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // On acceptance the dialog has stored the new page in the local printer, and it is read back
    // from there.
    return fromPageLayout(printer.pageLayout(), initial);
}

void QtModalSeam::showHelp(const QString& helpFile, int command)
{
    // The pointer is also null after the viewer has been destroyed, in which case a new one is
    // made.
    if (!m_help)
        m_help = new HelpViewer();
    m_help->openAt(helpFile, command);
}

bool QtModalSeam::waitWithProgress(const ProgressRequest& request)
{
    // Checks the work every 50 ms until it is finished or the user cancels. The request itself is
    // not told of a cancel: the caller learns of it from the false returned and has to stop the
    // work. A cancel counts even if the work finished in the meantime.
    QProgressDialog box(request.text, QStringLiteral("Cancel"), 0, 1000, m_parent);
    box.setWindowTitle(defaultMessageBoxTitle());
    // Modal, so that nothing else is started while the work goes on; setValue then runs the
    // event loop itself.
    box.setWindowModality(Qt::ApplicationModal);
    // Without this the box would wait to judge whether the work takes long enough to be worth
    // showing.
    box.setMinimumDuration(0);
    // Reaching the maximum would otherwise reset and hide the box, though a fraction of 1 can come
    // before finished() is true.
    box.setAutoClose(false);
    box.setAutoReset(false);
    box.show();
    QEventLoop loop;
    QTimer tick;
    // The bar has 1000 steps, so a fraction of 0.25 sets it to 250.
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (request.finished() || box.wasCanceled())
            loop.quit();
        else
            box.setValue(int(request.fraction() * 1000));
    });
    // A cancel ends the loop at once instead of at the next tick.
    QObject::connect(&box, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    tick.start(50);
    // Work that is already done skips the loop, which would otherwise run until the first tick.
    if (!request.finished())
        loop.exec();
    return !box.wasCanceled();
}
