#include "casecommands.h"

#include "editing/undosnapshot.h"
#include "platform/richtextcontrol.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

QString toLetterCase(const QString& text, LetterCase letterCase)
{
    QString out;
    out.reserve(text.size());
    // By code point, so letters outside the basic plane convert as well. Not through
    // QString::fromUcs4, which takes a lone U+FEFF for a byte order mark and drops it.
    for (const char32_t c : text.toUcs4())
        out.append(QChar::fromUcs4(letterCase == LetterCase::Upper ? QChar::toUpper(c)
                                                                   : QChar::toLower(c)));
    return out;
}

CaseCommands::CaseCommands(RichTextControl& rt, UndoSnapshot& undo) : RT(rt), m_undo(undo) {}

void CaseCommands::Uppercase_Click()
{
    changeCase(LetterCase::Upper);
}

void CaseCommands::LowerCase_Click()
{
    changeCase(LetterCase::Lower);
}

// Letter by letter in place, a run at a time, so that every character keeps its format and
// pictures and paragraphs stay as they are.
void CaseCommands::changeCase(LetterCase letterCase)
{
    m_undo.TakeTextSnapshot();
    RichTextControl& rt = RT;
    const QTextCursor selection = rt.textCursor();
    if (!selection.hasSelection())
        return;
    const int start = selection.selectionStart();
    int end = selection.selectionEnd();

    struct Run
    {
        int position;
        int length;
        QTextCharFormat format;
    };
    QList<Run> runs;
    for (QTextBlock b = rt.document()->findBlock(start); b.isValid() && b.position() < end;
         b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = std::max(start, f.position());
            const int to = std::min(end, f.position() + f.length());
            if (from >= to || f.charFormat().isImageFormat() ||
                f.charFormat().objectType() != QTextFormat::NoObject)
                continue;
            runs.append({from, to - from, f.charFormat()});
        }
    }

    bool changedAny = false;
    {
        // The change handler would give a selection of several sizes the size box's one.
        const QSignalBlocker quiet(&rt);
        QTextCursor c(rt.document());
        c.beginEditBlock();
        // From the last run back, so the positions of the runs before stay valid.
        for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
            c.setPosition(run->position);
            c.setPosition(run->position + run->length, QTextCursor::KeepAnchor);
            const QString text = c.selectedText();
            const QString changed = toLetterCase(text, letterCase);
            if (changed == text)
                continue;
            c.insertText(changed, run->format);
            end += int(changed.size() - text.size());
            changedAny = true;
        }
        c.endEditBlock();
        c.setPosition(end);
        rt.setTextCursor(c);
    }
    if (changedAny)
        emit rt.Change();
}
