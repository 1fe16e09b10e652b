#include "editcommands.h"

#include "clipboardtext.h"
#include "generaldate.h"
#include "platform/actionregistry.h"
#include "platform/resumenext.h"
#include "platform/richtextcontrol.h"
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
#include <utility>

EditCommands::EditCommands(RichTextControl& rt, ActionRegistry& actions, UndoSnapshot& undo,
                           QComboBox& sizeBox)
    : RT(rt), m_actions(actions), m_undo(undo), m_sizeBox(sizeBox)
{
    m_actions.on(QStringLiteral("cut"), [this] { cut_Click(); });
    m_actions.on(QStringLiteral("copy"), [this] { copy_Click(); });
    m_actions.on(QStringLiteral("paste"), [this] { paste_Click(); });
    m_actions.on(QStringLiteral("Delete"), [this] { Delete_Click(); });
    m_actions.on(QStringLiteral("selectall"), [this] { selectall_Click(); });
    m_actions.on(QStringLiteral("datetime"), [this] { datetime_Click(); });
    m_actions.on(QStringLiteral("goto"), [this] { goto_Click(); });
    // The desktop's other keys for the clipboard run the same commands.
    addShortcut("cut", QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    addShortcut("copy", QKeySequence(Qt::CTRL | Qt::Key_Insert));
    addShortcut("paste", QKeySequence(Qt::SHIFT | Qt::Key_Insert));

    connect(m_actions.menu(QStringLiteral("edit")), &QMenu::aboutToShow, this,
            [this] { m_actions.run(QStringLiteral("edit_Click"), [this] { edit_Click(); }); });
    connect(&RT, &RichTextControl::Change, this,
            [this] { m_actions.run(QStringLiteral("RT_Change"), [this] { RT_Change(); }); });
    connect(&RT, &RichTextControl::KeyDown, this, [this](int& KeyCode, int Shift) {
        m_actions.run(QStringLiteral("RT_KeyDown"), [&] { RT_KeyDown(KeyCode, Shift); });
    });
    // A drop or a middle-click paste is a change like a key press.
    connect(&RT, &RichTextControl::aboutToChangeFromPointer, this, [this] {
        m_actions.run(QStringLiteral("RT_PointerChange"), [this] { m_undo.TakeTextSnapshot(); });
    });
    connect(&RT, &QTextEdit::selectionChanged, this, &EditCommands::enableSelectionEntries);
    RT.installEventFilter(this);
    enableSelectionEntries();
}

void EditCommands::addShortcut(const char* action, const QKeySequence& key)
{
    QAction* a = m_actions.action(QString::fromLatin1(action));
    a->setShortcuts(a->shortcuts() << key);
}

void EditCommands::cut_Click()
{
    QGuiApplication::clipboard()->setText(clipboardText(RT.SelText()));
    m_undo.TakeRtfSnapshot();
    RT.setSelText(QString());
}

void EditCommands::copy_Click()
{
    QGuiApplication::clipboard()->setText(clipboardText(RT.SelText()));
}

void EditCommands::paste_Click()
{
    const QString text = pastedText(QGuiApplication::clipboard()->text());
    // Without text on the clipboard there is nothing to put in the selection's place.
    if (text.isEmpty())
        return;
    m_undo.TakeRtfSnapshot();
    RT.setSelText(text);
}

void EditCommands::Delete_Click()
{
    m_undo.TakeRtfSnapshot();
    RT.setSelText(QString());
}

void EditCommands::selectall_Click()
{
    RT.setSelStart(0);
    RT.setSelLength(int(RT.Text().size()));
}

void EditCommands::datetime_Click()
{
    m_undo.TakeRtfSnapshot();
    RT.setSelText(generalDateTime(QDateTime::currentDateTime(), QLocale::system()));
}

// The entry is never shown, and its command does nothing by design.
void EditCommands::goto_Click()
{
    // The entry is never shown, and going to a place was never part of it.
}

// Del with nothing selected reaches the document.
void EditCommands::enableSelectionEntries()
{
    const bool selected = RT.textCursor().hasSelection();
    for (const char* name : {"cut", "copy", "Delete"})
        m_actions.action(QString::fromLatin1(name))->setEnabled(selected);
}

void EditCommands::edit_Click()
{
    resumeNext([&] { enableSelectionEntries(); });
    resumeNext([&] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        m_actions.action(QStringLiteral("PasteSpecial"))->setEnabled(data && data->hasImage());
    });
}

void EditCommands::RT_Change()
{
    RichTextControl& rt = RT;
    resumeNext([&] {
        // A selection of several sizes has no one size to show; the box keeps its text.
        if (const auto size = rt.SelFontSize()) {
            const QString text = QString::number(*size);
            if (m_sizeBox.currentText() != text)
                m_sizeBox.setEditText(text);
        }
    });
    resumeNext([&] {
        // Writing back the size the selection already has would change nothing, yet cost a
        // pass over the paragraph on every key.
        const QString box = m_sizeBox.currentText();
        if (const auto size = rt.SelFontSize(); size && box == QString::number(*size))
            return;
        rt.setSelFontSize(box);
    });
    resumeNext([&] { enableSelectionEntries(); });
}

void EditCommands::RT_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == 93)
        m_actions.menu(QStringLiteral("edit"))->exec(QCursor::pos());
    if (std::exchange(m_keyChanges, false))
        m_undo.TakeTextSnapshot();
}

bool EditCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &RT) {
        if (event->type() == QEvent::KeyPress) {
            m_keyChanges = keyChangesDocument(*static_cast<QKeyEvent*>(event), RT.textCursor());
        } else if (event->type() == QEvent::InputMethod &&
                   !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty()) {
            // Composed text arrives without a key press of its own.
            m_undo.TakeTextSnapshot();
        }
    }
    return QObject::eventFilter(watched, event);
}
