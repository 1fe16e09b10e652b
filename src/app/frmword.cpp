/*
 * Builds the main window around one rich text control and passes its events on to command objects
 * that do the work. The constructor makes the controls first, then the command objects that hold
 * references to them, and ends with Form_Load, which fills in the starting state. Most events go
 * through m_actions.run under a name, and the command objects share m_state, the undo store and
 * the modal seam. Closing asks queryUnload first and tidies up in Form_Unload only if nothing
 * cancelled it.
 */
#include "frmword.h"

#include "app/windowgeometry.h"
#include "chrome/accessiblenames.h"
#include "chrome/menutree.h"
#include "chrome/printhelpcommands.h"
#include "chrome/statusbar.h"
#include "chrome/toolbarhint.h"
#include "chrome/viewcommands.h"
#include "document/filecommands.h"
#include "editing/editcommands.h"
#include "editing/insertcommands.h"
#include "editing/undosnapshot.h"
#include "format/formatcommands.h"
#include "platform/fontfamilies.h"
#include "platform/modalseam.h"
#include "search/searchcommands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>

// The window keeps references to the seam and the settings and owns neither, so both must outlive
// it.
frmword::frmword(ModalSeam& seam_, SettingsStore& settings_, QWidget* parent)
    : QMainWindow(parent), seam(seam_), settings(settings_), m_actions(seam_), m_cd(seam_)
{
    setObjectName(QStringLiteral("frmword"));
    setWindowTitle(titles::startup());

    RT = new RichTextControl(this);
    RT->setObjectName(QStringLiteral("RT"));
    RT->setProgressSeam(&seam);
    setCentralWidget(RT);
    // The undo store is a document of the undo command's own; only the scratch control for
    // inserting files is a control.
    // The scratch controls have no parent, so that a screen reader never meets them.
    m_scratchText = std::make_unique<RichTextControl>();
    // RT2, like Image1 below, is a plain pointer to a control that a unique_ptr member owns; it
    // must not be deleted through this name.
    RT2 = m_scratchText.get();
    RT2->setObjectName(QStringLiteral("RT2"));
    m_scratchPicture = std::make_unique<QLabel>();
    Image1 = m_scratchPicture.get();
    Image1->setObjectName(QStringLiteral("Image1"));

    buildMenuTree(*this, m_actions);
    // Must precede the command objects below, several of which take references to these bars or to
    // their size box.
    m_bars = buildToolbars(*this, m_actions);
    StatusBar1 = new StatusBar(*RT, this);
    setStatusBar(StatusBar1);

    m_geometry = std::make_unique<WindowGeometry>(*this, settings, m_state);
    // Made before the editing, inserting, formatting, search and print commands, since each of
    // them is handed *m_undo.
    m_undo = std::make_unique<UndoSnapshot>(*RT, m_actions);
    const TitleSink setTitle = [this](const QString& title) { setWindowTitle(title); };
    m_files = std::make_unique<FileCommands>(*RT, m_cd, seam, m_state, settings, m_actions,
                                             m_programEnd, setTitle);
    m_editing = std::make_unique<EditCommands>(*RT, m_actions, *m_undo, *m_bars.format.sizeBox);
    m_inserting =
        std::make_unique<InsertCommands>(*RT, *RT2, *Image1, m_cd, seam, m_actions, *m_undo);
    m_formatting =
        std::make_unique<FormatCommands>(*RT, m_cd, *m_undo, m_actions, *this, m_bars.format);
    m_search = std::make_unique<SearchCommands>(*RT, seam, m_state, *m_undo, m_actions, *this);
    m_printHelp = std::make_unique<PrintHelpCommands>(*RT, m_cd, seam, m_state, *m_undo, m_actions);
    m_view = std::make_unique<ViewCommands>(m_actions, *m_bars.Toolbar1, *m_bars.Toolbar3,
                                            *StatusBar1, *RT);
    m_toolbarHint = std::make_unique<ToolbarHint>(*m_bars.Toolbar1, *StatusBar1, m_actions,
                                                  [this] { m_editing->enableSelectionEntries(); });
    wireWindowEvents();
    nameControlsForScreenReaders(*this);

    // Files dropped on the document or anywhere on the window.
    setAcceptDrops(true);
    connect(RT, &RichTextControl::filesDropped, this,
            [this](const QStringList& paths, int position) { dropFiles(paths, position); });

    // Comes last because it uses the geometry, the file commands and the format bar's boxes, all
    // of which must exist by now.
    Form_Load();
}

// Defined here rather than in the header because deleting what the unique_ptr members hold needs
// the complete types, which this file includes.
frmword::~frmword() = default;

// The window's own mouse and close events, handed to the commands that answer them.
void frmword::wireWindowEvents()
{
    // Only the button number is passed on; the shift state and the position that the signal
    // carries are dropped.
    connect(this, &frmword::MouseDown, this, [this](int button, int, double, double) {
        m_actions.run(QStringLiteral("MouseDown"), [this, button] { m_view->MouseDown(button); });
    });
    connect(this, &frmword::Click, this, [this] { m_formatting->colors().hidePalette(); });
    // Kept as a replaceable function: closeEvent calls whatever is set here and asks nothing if it
    // is empty.
    queryUnload = [this](bool& Cancel) { Form_QueryUnload(Cancel); };
}

// The geometry is stored before the file commands can set Cancel, so it is saved even when the
// window then stays open.
void frmword::Form_QueryUnload(bool& Cancel)
{
    m_geometry->store();
    m_files->Form_QueryUnload(Cancel);
}

// Loaded stays false until the boxes are filled, and turns true as the last step.
void frmword::Form_Load()
{
    m_state.Loaded = false;
    m_geometry->restore();
    m_actions.run(QStringLiteral("LoadRecentFiles"), [this] { m_files->LoadRecentFiles(); });
    m_state.CancelClose = false;
    m_state.LastAnswer = QStringLiteral("2");
    // The document's own font, so that plain text, a new document and an emptied one are
    // 14 points as well.
    QFont font = RT->Font();
    font.setPointSize(14);
    RT->document()->setDefaultFont(font);
    RT->setSelFontSize(14);
    m_state.CurrentFile.clear();

    m_bars.format.sizeBox->clear();
    for (int size = 1; size <= 72; ++size)
        m_bars.format.sizeBox->addItem(QString::number(size));
    // Adding the first item to an empty box makes it current and would leave "1" showing, so the
    // text is set after the list is filled. The font box below follows the same order.
    m_bars.format.sizeBox->setEditText(QStringLiteral("14"));

    m_bars.format.fontBox->addItems(plainFontFamilies());
    m_bars.format.fontBox->setEditText(RT->Font().family());
    m_state.Loaded = true;
}

// Ends in one of three ways: accepted at once when the program has already ended, ignored when the
// query cancels, or accepted and followed by Form_Unload.
void frmword::closeEvent(QCloseEvent* e)
{
    if (m_programEnd.ended()) {
        e->accept();
        return;
    }
    bool cancel = false;
    if (queryUnload)
        m_actions.run(QStringLiteral("Form_QueryUnload"), [&] { queryUnload(cancel); });
    // Asked again because the query itself may have ended the program. In that case the window
    // closes whatever cancel says, and Form_Unload is not run.
    if (m_programEnd.ended()) {
        e->accept();
        return;
    }
    if (cancel) {
        e->ignore();
        return;
    }
    e->accept();
    Form_Unload();
}

// Stores the geometry again, as it stands once the query is over, then closes the other visible
// windows. The scratch controls have no parent and so count as top-level widgets, but they are
// never shown and the visibility test passes over them.
void frmword::Form_Unload()
{
    m_actions.run(QStringLiteral("Form_Unload"), [this] { m_geometry->store(); });
    // The search dialog closes with the main window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isWindow() && w->isVisible())
            w->close();
}

// Form_Resize needs m_geometry, which is null until the constructor has reached it, so a resize
// before then gets only the base class's handling.
void frmword::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // The first resize arrives as the window is first shown: it still belongs to start-up.
    if (m_geometry && e->oldSize().isValid())
        m_actions.run(QStringLiteral("Form_Resize"), [this] { m_geometry->Form_Resize(); });
}

// The frame's size is known only once the window system has put a frame round the window, so the
// adjustment is made here and again on each move.
void frmword::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    m_geometry->adjustForFrame();
}

void frmword::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    m_geometry->adjustForFrame();
}

// MouseDown goes out for any button and always before Click, which follows for button 1 alone. The
// position is in the window's pixels, converted to twips by the document control.
void frmword::mousePressEvent(QMouseEvent* e)
{
    const int button = RichTextControl::buttonNumberOf(e->button());
    emit MouseDown(button, RichTextControl::shiftStateOf(e->modifiers()),
                   RT->pixelsToTwipsX(int(e->position().x())),
                   RT->pixelsToTwipsY(int(e->position().y())));
    if (button == 1)
        emit Click();
    QMainWindow::mousePressEvent(e);
}

// Pictures are inserted at position only if every path is a picture; otherwise the first path
// alone is opened and position is unused. Dropping b.rtf and then a.png opens b.rtf and leaves
// a.png out. An empty list would count as all pictures, so dropEvent returns before calling this
// with one.
void frmword::dropFiles(const QStringList& paths, int position)
{
    m_actions.run(QStringLiteral("frmword_DropFiles"), [&] {
        if (std::all_of(paths.begin(), paths.end(), RichTextControl::IsPictureFile))
            m_inserting->dropPictures(paths, position);
        else
            m_files->openDropped(paths.constFirst());
    });
}

// Qt delivers a drop only if the drag was accepted on entry, so this must use the same test as
// dropEvent.
void frmword::dragEnterEvent(QDragEnterEvent* e)
{
    if (!RichTextControl::DroppableFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void frmword::dropEvent(QDropEvent* e)
{
    const QStringList files = RichTextControl::DroppableFiles(e->mimeData());
    if (files.isEmpty())
        return;
    e->acceptProposedAction();
    // A drop outside the document control has no place in the text, so the caret's position stands
    // in for it.
    dropFiles(files, RT->SelStart());
}
