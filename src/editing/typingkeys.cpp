#include "typingkeys.h"

#include "platform/richtextcontrol.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Follows the test the control makes before it inserts a key's text.
bool insertsText(const QKeyEvent& key)
{
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    if (RichTextControl::altTypesNothing(key))
        return false;
    const Qt::KeyboardModifiers m = key.modifiers() & ~Qt::KeypadModifier;
    if (m == Qt::ControlModifier || m == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return c.isPrint() || c == u'\t' || c.category() == QChar::Other_PrivateUse ||
           c.isHighSurrogate();
}

} // namespace

bool keyChangesDocument(const QKeyEvent& key, const QTextCursor& c)
{
    const bool selected = c.hasSelection();
    // The control leaves the clipboard keys to the window's commands.
    if (key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
        key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Copy) ||
        key.matches(QKeySequence::Paste))
        return false;
    if (key.matches(QKeySequence::DeleteEndOfLine) || key.matches(QKeySequence::DeleteCompleteLine))
        return selected || !c.atEnd() || !c.atBlockStart();
    switch (key.key()) {
    case Qt::Key_Backspace:
        // At the very start only a list or an indent is left to take away.
        return selected || !c.atStart() || c.currentList() || c.blockFormat().indent() > 0;
    case Qt::Key_Delete:
        return selected || !c.atEnd();
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return insertsText(key);
    }
}
