// The caret keys in a paragraph shown in pieces. Qt's view moves by lines through the
// paragraph's own layout, empty there, and by characters and words through its text as a
// whole, which after every edit costs a pass over all of it: here both look only near the caret.

#include "lazydocumentlayout.h"
#include "longparagraph.h"
#include "longparagraphview.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextEdit>
#include <algorithm>

namespace {

enum class Step { Character, Word, Line, LineStart, LineEnd, Page };

struct Key
{
    QKeySequence::StandardKey key;
    Step step;
    int direction;
    bool select;
};

constexpr Key kKeys[] = {
    {QKeySequence::MoveToNextChar, Step::Character, 1, false},
    {QKeySequence::MoveToPreviousChar, Step::Character, -1, false},
    {QKeySequence::SelectNextChar, Step::Character, 1, true},
    {QKeySequence::SelectPreviousChar, Step::Character, -1, true},
    {QKeySequence::MoveToNextWord, Step::Word, 1, false},
    {QKeySequence::MoveToPreviousWord, Step::Word, -1, false},
    {QKeySequence::SelectNextWord, Step::Word, 1, true},
    {QKeySequence::SelectPreviousWord, Step::Word, -1, true},
    {QKeySequence::MoveToNextLine, Step::Line, 1, false},
    {QKeySequence::MoveToPreviousLine, Step::Line, -1, false},
    {QKeySequence::SelectNextLine, Step::Line, 1, true},
    {QKeySequence::SelectPreviousLine, Step::Line, -1, true},
    {QKeySequence::MoveToStartOfLine, Step::LineStart, -1, false},
    {QKeySequence::SelectStartOfLine, Step::LineStart, -1, true},
    {QKeySequence::MoveToEndOfLine, Step::LineEnd, 1, false},
    {QKeySequence::SelectEndOfLine, Step::LineEnd, 1, true},
    {QKeySequence::MoveToNextPage, Step::Page, 1, false},
    {QKeySequence::MoveToPreviousPage, Step::Page, -1, false},
    {QKeySequence::SelectNextPage, Step::Page, 1, true},
    {QKeySequence::SelectPreviousPage, Step::Page, -1, true},
};

// A grapheme is never this long; a word that is stops at the window's edge.
constexpr int kGraphemeWindow = 32;
constexpr int kWordWindow = 256;

QString textBetween(QTextDocument* document, int from, int to)
{
    return charactersOf(*document, from, to - from);
}

int nextCharacter(QTextDocument* document, int position, int direction, int start, int end)
{
    const int from = std::max(start, position - kGraphemeWindow);
    const int to = std::min(end, position + kGraphemeWindow);
    const QString text = textBetween(document, from, to);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position - from);
    const qsizetype at = direction > 0 ? finder.toNextBoundary() : finder.toPreviousBoundary();
    return at < 0 ? position + direction : from + int(at);
}

// As Qt's word keys go: forward to the next word's start, back to this or the last word's.
int nextWord(QTextDocument* document, int position, int direction, int start, int end)
{
    const int from = std::max(start, position - kWordWindow);
    const int to = std::min(end, position + kWordWindow);
    const QString text = textBetween(document, from, to);
    int at = position - from;
    const int last = int(text.size());
    if (direction > 0) {
        while (at < last && !text.at(at).isSpace())
            ++at;
        while (at < last && text.at(at).isSpace())
            ++at;
    } else {
        while (at > 0 && text.at(at - 1).isSpace())
            --at;
        while (at > 0 && !text.at(at - 1).isSpace())
            --at;
    }
    return from + at;
}

} // namespace

bool LongParagraphView::moveKey(QTextEdit& view, QKeyEvent* e)
{
    auto* layout = qobject_cast<LazyDocumentLayout*>(view.document()->documentLayout());
    if (!layout)
        return false;
    const Key* key = nullptr;
    for (const Key& k : kKeys)
        if (e->matches(k.key))
            key = &k;
    if (!key)
        return false;
    QTextCursor cursor = view.textCursor();
    const int position = cursor.position();
    const QTextBlock block = cursor.block();
    const bool here = layout->inLongParagraph(position);
    // By lines, the caret may also come into such a paragraph from the one next to it.
    const QTextBlock neighbour = key->direction < 0 ? block.previous() : block.next();
    const bool byLines = key->step == Step::Line || key->step == Step::Page;
    if (!here && !(byLines && neighbour.isValid() && layout->inLongParagraph(neighbour.position())))
        return false;

    QTextDocument* document = view.document();
    const int start = block.position();
    const int end = start + block.length() - 1;
    int target = position;
    switch (key->step) {
    case Step::Character:
    case Step::Word:
        // As Qt's: a step by a character out of a selection goes to its edge.
        if (key->step == Step::Character && !key->select && cursor.hasSelection()) {
            target = key->direction < 0 ? cursor.selectionStart() : cursor.selectionEnd();
            break;
        }
        // Out of the paragraph Qt's own step is cheap.
        if ((key->direction > 0 && position >= end) || (key->direction < 0 && position <= start))
            return false;
        target = key->step == Step::Character
                     ? nextCharacter(document, position, key->direction, start, end)
                     : nextWord(document, position, key->direction, start, end);
        break;
    case Step::LineStart:
        target = layout->lineAt(position).first;
        break;
    case Step::LineEnd:
        target = layout->lineAt(position).second;
        break;
    case Step::Line:
    case Step::Page: {
        const QRectF caret = layout->caretRect(position);
        const double page = key->step == Step::Page ? view.viewport()->height() : 0;
        const double y = key->direction < 0 ? caret.top() - 1 - page : caret.bottom() + 1 + page;
        const double height = layout->documentSize().height();
        if (y < 0 || y >= height) {
            if (key->step == Step::Line)
                break;
            target = y < 0 ? 0 : document->characterCount() - 1;
        } else {
            target = layout->hitTest(QPointF(caret.left(), y), Qt::FuzzyHit);
        }
        if (key->step == Step::Page) {
            QScrollBar* bar = view.verticalScrollBar();
            bar->setValue(bar->value() + key->direction * int(page));
        }
        break;
    }
    }
    cursor.setPosition(std::max(0, target),
                       key->select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    view.setTextCursor(cursor);
    e->accept();
    return true;
}

bool LongParagraphView::typeKey(QTextEdit& view, QKeyEvent* e)
{
    auto* layout = qobject_cast<LazyDocumentLayout*>(view.document()->documentLayout());
    const QString text = e->text();
    const bool commands =
        e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool backspace = e->key() == Qt::Key_Backspace && !commands;
    const bool typed = !text.isEmpty() && text.at(0).isPrint() && !commands;
    if (!layout || view.isReadOnly() || (!typed && !backspace))
        return false;
    QTextCursor cursor = view.textCursor();
    const QTextBlock block = cursor.block();
    // Over a selection Qt's own way also tells the window that the selection went.
    if (cursor.hasSelection() || !layout->inLongParagraph(cursor.position()) ||
        (backspace && cursor.atBlockStart()))
        return false;
    // Within an edit block the cursor leaves the caret's line to be found when it is asked.
    // The view's own caret moves with the text.
    cursor.beginEditBlock();
    if (backspace) {
        // One character, as Qt's Backspace takes: a pair of surrogates is one.
        int from = cursor.position() - 1;
        QTextDocument* document = view.document();
        if (from > block.position() && document->characterAt(from).isLowSurrogate() &&
            document->characterAt(from - 1).isHighSurrogate())
            --from;
        cursor.setPosition(from, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        const int end = block.position() + block.length() - 1;
        if (view.overwriteMode() && cursor.position() < end)
            cursor.setPosition(
                nextCharacter(view.document(), cursor.position(), 1, block.position(), end),
                QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }
    cursor.endEditBlock();
    if (auto* self = view.findChild<LongParagraphView*>(QString(), Qt::FindDirectChildrenOnly))
        self->ensureVisible(QRectF());
    e->accept();
    return true;
}
