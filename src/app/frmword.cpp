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

frmword::frmword(ModalSeam& seam_, SettingsStore& settings_, QWidget* parent)
    : QMainWindow(parent), m_actions(seam_), seam(seam_), settings(settings_), cd(seam_),
      dispatcher(m_actions.dispatcher()), toolbar1Buttons(m_bars.toolbar1Buttons),
      toolbar3Buttons(m_bars.format.buttons), endProgramHook(m_programEnd.hook)
{
    setObjectName(QStringLiteral("frmword"));
    setWindowTitle(titles::startup());

    RT = new RichTextControl(this);
    RT->setObjectName(QStringLiteral("RT"));
    setCentralWidget(RT);
    // The undo store is a document of the undo command's own; only the scratch control for
    // inserting files is a control.
    // The scratch controls have no parent, so that a screen reader never meets them.
    m_scratchText = std::make_unique<RichTextControl>();
    RT2 = m_scratchText.get();
    RT2->setObjectName(QStringLiteral("RT2"));
    m_scratchPicture = std::make_unique<QLabel>();
    Image1 = m_scratchPicture.get();
    Image1->setObjectName(QStringLiteral("Image1"));

    buildMenuTree(*this, m_actions);
    m_bars = buildToolbars(*this, m_actions);
    Toolbar1 = m_bars.Toolbar1;
    Toolbar3 = m_bars.Toolbar3;
    Combo1 = m_bars.format.sizeBox;
    cmbFonts = m_bars.format.fontBox;
    cmdColors = m_bars.format.colors;
    Picture1 = m_bars.format.swatch;
    CoolBar1 = m_bars.format.paletteHost;
    StatusBar1 = new StatusBar(*RT, this);
    setStatusBar(StatusBar1);

    m_geometry = std::make_unique<WindowGeometry>(*this, settings, state);
    m_undo = std::make_unique<UndoSnapshot>(*RT, m_actions);
    const TitleSink setTitle = [this](const QString& title) { setWindowTitle(title); };
    m_files = std::make_unique<FileCommands>(*RT, cd, seam, state, settings, m_actions,
                                             m_programEnd, setTitle);
    m_editing = std::make_unique<EditCommands>(*RT, m_actions, *m_undo, *Combo1);
    m_inserting =
        std::make_unique<InsertCommands>(*RT, *RT2, *Image1, cd, seam, m_actions, *m_undo);
    m_formatting =
        std::make_unique<FormatCommands>(*RT, cd, *m_undo, m_actions, *this, m_bars.format);
    m_search = std::make_unique<SearchCommands>(*RT, seam, state, *m_undo, m_actions, *this);
    m_printHelp = std::make_unique<PrintHelpCommands>(*RT, cd, seam, state, *m_undo, m_actions);
    m_view = std::make_unique<ViewCommands>(m_actions, *Toolbar1, *Toolbar3, *StatusBar1, *RT);
    m_toolbarHint = std::make_unique<ToolbarHint>(*Toolbar1, *StatusBar1, m_actions,
                                                  [this] { m_editing->enableSelectionEntries(); });
    wireWindowEvents();
    nameControlsForScreenReaders(*this);

    // Files dropped on the document or anywhere on the window.
    setAcceptDrops(true);
    connect(RT, &RichTextControl::filesDropped, this,
            [this](const QStringList& paths, int position) { dropFiles(paths, position); });

    Form_Load();
}

frmword::~frmword() = default;

// The window's own mouse and close events, handed to the commands that answer them.
void frmword::wireWindowEvents()
{
    connect(this, &frmword::MouseDown, this, [this](int button, int, double, double) {
        m_actions.run(QStringLiteral("MouseDown"), [this, button] { m_view->MouseDown(button); });
    });
    connect(this, &frmword::Click, this, [this] { m_formatting->colors().hidePalette(); });
    queryUnload = [this](bool& Cancel) { Form_QueryUnload(Cancel); };
}

QAction* frmword::Toolbar1Button(int index) const
{
    return m_bars.toolbar1Buttons.value(index - 1);
}

QAction* frmword::Toolbar3Button(int index) const
{
    return m_bars.format.button(FormatButton(index));
}

void frmword::Toolbar1_ButtonClick(int index)
{
    if (QAction* a = Toolbar1Button(index); a && !a->isSeparator() && a->isEnabled())
        a->trigger();
}

void frmword::Toolbar3_ButtonClick(int index)
{
    if (QAction* a = Toolbar3Button(index); a && !a->isSeparator() && a->isEnabled())
        a->trigger();
}

void frmword::Form_QueryUnload(bool& Cancel)
{
    m_geometry->store();
    m_files->Form_QueryUnload(Cancel);
}

void frmword::Form_Load()
{
    state.Loaded = false;
    m_geometry->restore();
    m_actions.run(QStringLiteral("LoadRecentFiles"), [this] { m_files->LoadRecentFiles(); });
    state.CancelClose = false;
    state.LastAnswer = QStringLiteral("2");
    // The document's own font, so that plain text, a new document and an emptied one are
    // 14 points as well.
    QFont font = RT->Font();
    font.setPointSize(14);
    RT->document()->setDefaultFont(font);
    RT->setSelFontSize(14);
    state.CurrentFile.clear();

    Combo1->clear();
    for (int size = 1; size <= 72; ++size)
        Combo1->addItem(QString::number(size));
    Combo1->setEditText(QStringLiteral("14"));

    cmbFonts->addItems(plainFontFamilies());
    cmbFonts->setEditText(RT->Font().family());
    state.Loaded = true;
}

void frmword::closeEvent(QCloseEvent* e)
{
    if (ended()) {
        e->accept();
        return;
    }
    bool cancel = false;
    if (queryUnload)
        m_actions.run(QStringLiteral("Form_QueryUnload"), [&] { queryUnload(cancel); });
    if (ended()) {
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

void frmword::Form_Unload()
{
    m_actions.run(QStringLiteral("Form_Unload"), [this] { m_geometry->store(); });
    // The search dialog closes with the main window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isWindow() && w->isVisible())
            w->close();
}

void frmword::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // The first resize arrives as the window is first shown: it still belongs to start-up.
    if (m_geometry && e->oldSize().isValid())
        m_actions.run(QStringLiteral("Form_Resize"), [this] { m_geometry->Form_Resize(); });
}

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

void frmword::dropFiles(const QStringList& paths, int position)
{
    m_actions.run(QStringLiteral("frmword_DropFiles"), [&] {
        if (std::all_of(paths.begin(), paths.end(), RichTextControl::IsPictureFile))
            m_inserting->dropPictures(paths, position);
        else
            m_files->openDropped(paths.constFirst());
    });
}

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
    dropFiles(files, RT->SelStart());
}
