#include "editcommands.h"

#include "app/frmword.h"
#include "chrome/resumenext.h"
#include "chrome/statusbar.h"
#include "clipboardtext.h"
#include "generaldate.h"
#include "insertcommands.h"
#include "typingkeys.h"
#include "undosnapshot.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QToolBar>
#include <utility>

EditCommands::EditCommands(frmword& window)
    : w(window), m_insert(std::make_unique<InsertCommands>(window))
{
    w.on(QStringLiteral("cut"), [this] { cut_Click(); });
    w.on(QStringLiteral("copy"), [this] { copy_Click(); });
    w.on(QStringLiteral("paste"), [this] { paste_Click(); });
    w.on(QStringLiteral("Delete"), [this] { Delete_Click(); });
    w.on(QStringLiteral("selectall"), [this] { selectall_Click(); });
    w.on(QStringLiteral("datetime"), [this] { datetime_Click(); });
    w.on(QStringLiteral("goto"), [this] { goto_Click(); });
    // The desktop's other keys for the clipboard run the same commands.
    addShortcut("cut", QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    addShortcut("copy", QKeySequence(Qt::CTRL | Qt::Key_Insert));
    addShortcut("paste", QKeySequence(Qt::SHIFT | Qt::Key_Insert));

    connect(w.menu(QStringLiteral("edit")), &QMenu::aboutToShow, this,
            [this] { w.dispatcher.run(QStringLiteral("edit_Click"), [this] { edit_Click(); }); });
    connect(w.RT, &RichTextControl::Change, this,
            [this] { w.dispatcher.run(QStringLiteral("RT_Change"), [this] { RT_Change(); }); });
    connect(w.RT, &RichTextControl::KeyDown, this, [this](int& KeyCode, int Shift) {
        w.dispatcher.run(QStringLiteral("RT_KeyDown"), [&] { RT_KeyDown(KeyCode, Shift); });
    });
    // A drop or a middle-click paste is a change like a key press.
    connect(w.RT, &RichTextControl::aboutToChangeFromPointer, this, [this] {
        w.dispatcher.run(QStringLiteral("RT_PointerChange"),
                         [this] { w.undo().TakeTextSnapshot(); });
    });
    connect(w.RT, &QTextEdit::selectionChanged, this, &EditCommands::enableSelectionEntries);
    w.RT->installEventFilter(this);
    watchToolbar();
    enableSelectionEntries();
}

EditCommands::~EditCommands() = default;

void EditCommands::addShortcut(const char* action, const QKeySequence& key)
{
    QAction* a = w.action(QString::fromLatin1(action));
    a->setShortcuts(a->shortcuts() << key);
}

void EditCommands::cut_Click()
{
    QGuiApplication::clipboard()->setText(clipboardText(w.RT->SelText()));
    w.undo().TakeRtfSnapshot();
    w.RT->setSelText(QString());
}

void EditCommands::copy_Click()
{
    QGuiApplication::clipboard()->setText(clipboardText(w.RT->SelText()));
}

void EditCommands::paste_Click()
{
    const QString text = pastedText(QGuiApplication::clipboard()->text());
    // Without text on the clipboard there is nothing to put in the selection's place.
    if (text.isEmpty())
        return;
    w.undo().TakeRtfSnapshot();
    w.RT->setSelText(text);
}

void EditCommands::Delete_Click()
{
    w.undo().TakeRtfSnapshot();
    w.RT->setSelText(QString());
}

void EditCommands::selectall_Click()
{
    w.RT->setSelStart(0);
    w.RT->setSelLength(int(w.RT->Text().size()));
}

void EditCommands::datetime_Click()
{
    w.undo().TakeRtfSnapshot();
    w.RT->setSelText(generalDateTime(QDateTime::currentDateTime(), QLocale::system()));
}

void EditCommands::goto_Click() {}

// Cut, Copy and Delete are there exactly while text is selected, so Del with nothing
// selected reaches the document.
void EditCommands::enableSelectionEntries()
{
    const bool selected = w.RT->textCursor().hasSelection();
    for (const char* name : {"cut", "copy", "Delete"})
        w.action(QString::fromLatin1(name))->setEnabled(selected);
}

void EditCommands::edit_Click()
{
    resumeNext([&] { enableSelectionEntries(); });
    resumeNext([&] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        w.action(QStringLiteral("PasteSpecial"))->setEnabled(data && data->hasImage());
    });
}

void EditCommands::RT_Change()
{
    RichTextControl& rt = *w.RT;
    resumeNext([&] {
        // A selection of several sizes has no one size to show; the box keeps its text.
        if (const auto size = rt.SelFontSize()) {
            const QString text = QString::number(*size);
            if (w.Combo1->currentText() != text)
                w.Combo1->setEditText(text);
        }
    });
    resumeNext([&] {
        // Writing back the size the selection already has would change nothing, yet cost a
        // pass over the paragraph on every key.
        const QString box = w.Combo1->currentText();
        if (const auto size = rt.SelFontSize(); size && box == QString::number(*size))
            return;
        rt.setSelFontSize(box);
    });
    resumeNext([&] { enableSelectionEntries(); });
}

void EditCommands::Toolbar1_MouseMove()
{
    enableSelectionEntries();
    w.StatusBar1->setPanelText(2, QStringLiteral("Opens a new document"));
}

void EditCommands::RT_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == 93)
        w.menu(QStringLiteral("edit"))->exec(QCursor::pos());
    if (std::exchange(m_keyChanges, false))
        w.undo().TakeTextSnapshot();
}

void EditCommands::watchToolbar()
{
    w.Toolbar1->setMouseTracking(true);
    w.Toolbar1->installEventFilter(this);
    for (QWidget* button : w.Toolbar1->findChildren<QWidget*>()) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
}

bool EditCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == w.RT) {
        if (event->type() == QEvent::KeyPress) {
            m_keyChanges = keyChangesDocument(*static_cast<QKeyEvent*>(event), w.RT->textCursor());
        } else if (event->type() == QEvent::InputMethod &&
                   !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty()) {
            // Composed text arrives without a key press of its own.
            w.undo().TakeTextSnapshot();
        }
    } else if (event->type() == QEvent::MouseMove) {
        w.dispatcher.run(QStringLiteral("Toolbar1_MouseMove"), [this] { Toolbar1_MouseMove(); });
    }
    return QObject::eventFilter(watched, event);
}
