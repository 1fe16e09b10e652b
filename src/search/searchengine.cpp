/*
 * Turns a request into a document search and its result into a selection, or into one edit for
 * Replace All. FindTxt and replaceAll record text, options, direction and outcome in SearchState.
 * FindTxt reads the last outcome back to decide whether to start over, and findNextFromWindow
 * repeats the recorded text and options without changing the state.
 */
#include "searchengine.h"

#include "documentsearch.h"
#include "platform/richtextcontrol.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

void select(RichTextControl& RT, const TextMatch& m)
{
    QTextCursor c(RT.document());
    c.setPosition(m.start);
    c.setPosition(m.end(), QTextCursor::KeepAnchor);
    RT.setTextCursor(c);
}

} // namespace

StepResult FindTxt(RichTextControl& RT, SearchState& s, const SearchRequest& r, StepFrom from)
{
    // Recorded even when blank, so the main window's Find Next then finds nothing either;
    // LastFound and lastStepUp keep their values on a blank step.
    s.Strr = r.text;
    s.Options = findOptions(r.wholeWord, r.matchCase);
    if (isBlank(r.text))
        return StepResult::Blank;

    const QTextDocument& doc = *RT.document();
    const QTextCursor sel = RT.textCursor();
    const bool up = r.direction == SearchDirection::Up;
    // A miss going down does not make a following step up start over: that one still goes from the
    // selection.
    const bool startOver = s.LastFound == -1 && s.lastStepUp == up;
    TextMatch m;
    if (up) {
        // With 10 to 13 selected, a step up takes matches ending by 10, or by 13 when the selected
        // match itself may be found again.
        const int before = startOver                     ? documentsearch::endOf(doc)
                           : from == StepFrom::Selection ? sel.selectionEnd()
                                                         : sel.selectionStart();
        m = documentsearch::backward(doc, r.text, before, s.Options);
    } else {
        const int after = startOver                     ? 0
                          : from == StepFrom::Selection ? sel.selectionStart()
                                                        : sel.selectionEnd();
        m = documentsearch::forward(doc, r.text, after, s.Options);
    }
    s.lastStepUp = up;
    s.LastFound = m ? m.start : -1;
    if (!m)
        return StepResult::NotFound;
    select(RT, m);
    return StepResult::Found;
}

int replaceAll(RichTextControl& RT, SearchState& s, const SearchRequest& r,
               const QString& replacement, const std::function<void()>& beforeChange)
{
    s.Strr = r.text;
    s.Options = findOptions(r.wholeWord, r.matchCase);
    s.lastStepUp = r.direction == SearchDirection::Up;
    const std::vector<int> starts = isBlank(r.text)
                                        ? std::vector<int>{}
                                        : documentsearch::all(*RT.document(), r.text, s.Options);
    if (starts.empty()) {
        s.LastFound = -1;
        return 0;
    }
    // Called while the document is still untouched, so that a snapshot taken here holds the text
    // before the first replacement.
    if (beforeChange)
        beforeChange();

    // One cursor and one edit block: the view and the change handlers see a single change, and
    // each replacement costs only its own edit.
    const int length = int(r.text.size());
    const int shift = int(replacement.size()) - length;
    QTextCursor c(RT.document());
    c.beginEditBlock();
    int moved = 0;
    for (const int found : starts) {
        const int at = found + moved;
        // charFormat gives the format of the character before the cursor, hence one past the
        // match's start. It must be read before insertText removes the match.
        c.setPosition(at + 1);
        const QTextCharFormat format = c.charFormat(); // the match's first character
        c.setPosition(at);
        c.setPosition(at + length, QTextCursor::KeepAnchor);
        c.insertText(replacement, format);
        // The starts were found in the unchanged text. Replacing "cat" by "cats" at 0 and 4 has
        // shift 1, so the second match is edited at 5.
        moved += shift;
    }
    c.endEditBlock();
    RT.setTextCursor(c);
    // moved already includes the last replacement's own shift, which does not move its start: 4 +
    // 2 - 1 gives 5.
    s.LastFound = starts.back() + moved - shift;
    return int(starts.size());
}

int findNextFromWindow(RichTextControl& RT, const SearchState& s, int FindPos)
{
    if (isBlank(s.Strr))
        return -1;
    const int from = FindPos == -1 ? 0 : RT.textCursor().selectionEnd();
    const TextMatch m = documentsearch::forward(*RT.document(), s.Strr, from, s.Options);
    if (!m)
        return -1;
    select(RT, m);
    return m.start;
}
