#include "frmword.h"

#include "chrome/accessiblenames.h"
#include "chrome/menutree.h"
#include "chrome/printhelpcommands.h"
#include "chrome/statusbar.h"
#include "chrome/toolbars.h"
#include "chrome/viewcommands.h"
#include "document/filecommands.h"
#include "document/windowgeometry.h"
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
    : QMainWindow(parent), seam(seam_), settings(settings_), dispatcher(seam_), cd(seam_)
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

    buildMenuTree(*this);
    buildToolbars(*this);
    StatusBar1 = new StatusBar(*RT, this);
    setStatusBar(StatusBar1);

    m_geometry = std::make_unique<WindowGeometry>(*this);
    m_undo = std::make_unique<UndoSnapshot>(*this);
    m_files = std::make_unique<FileCommands>(*this);
    m_editing = std::make_unique<EditCommands>(*this);
    m_formatting = std::make_unique<FormatCommands>(*this);
    m_search = std::make_unique<SearchCommands>(*this);
    m_printHelp = std::make_unique<PrintHelpCommands>(*this);
    m_view = std::make_unique<ViewCommands>(*this);
    nameControlsForScreenReaders(*this);

    // Files dropped on the document or anywhere on the window.
    setAcceptDrops(true);
    connect(RT, &RichTextControl::filesDropped, this,
            [this](const QStringList& paths, int position) { dropFiles(paths, position); });

    Form_Load();
}

frmword::~frmword() = default;

QAction* frmword::action(const QString& name) const
{
    return m_actions.value(name);
}

QMenu* frmword::menu(const QString& name) const
{
    return m_menus.value(name);
}

void frmword::registerAction(QAction* a)
{
    m_actions.insert(a->objectName(), a);
}

void frmword::registerMenu(QMenu* m)
{
    m_menus.insert(m->objectName(), m);
}

QAction* frmword::Toolbar1Button(int index) const
{
    return index >= 1 && index <= toolbar1Buttons.size() ? toolbar1Buttons[index - 1] : nullptr;
}

QAction* frmword::Toolbar3Button(int index) const
{
    return index >= 1 && index <= toolbar3Buttons.size() ? toolbar3Buttons[index - 1] : nullptr;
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

void frmword::on(const QString& actionName, std::function<void()> handler)
{
    QAction* a = action(actionName);
    Q_ASSERT_X(a, "frmword::on", qPrintable(actionName));
    if (a)
        dispatcher.connect(a, actionName + QStringLiteral("_Click"), std::move(handler));
}

void frmword::EndProgram()
{
    m_ended = true;
    if (endProgramHook)
        endProgramHook();
    else
        QCoreApplication::exit(0);
}

void frmword::Form_Load()
{
    state.Loaded = false;
    m_geometry->restore();
    dispatcher.run(QStringLiteral("LoadRecentFiles"), [this] { m_files->LoadRecentFiles(); });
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
    if (m_ended) {
        e->accept();
        return;
    }
    bool cancel = false;
    if (queryUnload)
        dispatcher.run(QStringLiteral("Form_QueryUnload"), [&] { queryUnload(cancel); });
    if (m_ended) {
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
    dispatcher.run(QStringLiteral("Form_Unload"), [this] { m_geometry->store(); });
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
        dispatcher.run(QStringLiteral("Form_Resize"), [this] { m_geometry->Form_Resize(); });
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
    dispatcher.run(QStringLiteral("frmword_DropFiles"), [&] {
        if (std::all_of(paths.begin(), paths.end(), RichTextControl::IsPictureFile))
            m_editing->inserting().dropPictures(paths, position);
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
