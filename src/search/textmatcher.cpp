/*
 * Searches one paragraph's text for a pattern, stepping past hits that fail the whole-word test
 * until one stands alone or the text runs out. The pattern is normalized on construction; callers
 * pass text through normalized() themselves, or its no-break spaces will not match.
 */
#include "textmatcher.h"

TextMatcher::TextMatcher(const QString& pattern, int options)
    : m_pattern(normalized(pattern)), m_wholeWord(options & 2),
      m_case(options & 4 ? Qt::CaseSensitive : Qt::CaseInsensitive)
{
}

QString TextMatcher::normalized(QString text)
{
    // One character for one, so offsets in the result are offsets in the original text too.
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return text;
}

bool TextMatcher::standsAlone(QStringView text, int at) const
{
    const int end = at + length();
    // An underscore is neither letter nor number, so "cat" stands alone in "cat_1" but not in
    // "cats".
    return (at == 0 || !text[at - 1].isLetterOrNumber()) &&
           (end == text.size() || !text[end].isLetterOrNumber());
}

int TextMatcher::forward(QStringView text, int from) const
{
    if (m_pattern.isEmpty())
        return -1;
    while (from >= 0 && from + length() <= text.size()) {
        const int at = int(text.indexOf(m_pattern, from, m_case));
        if (at < 0 || !m_wholeWord || standsAlone(text, at))
            return at;
        // One character on, not past the rejected match: a match may begin inside it.
        from = at + 1;
    }
    return -1;
}

int TextMatcher::backward(QStringView text, int lastStart) const
{
    if (m_pattern.isEmpty())
        return -1;
    // Keeps the match inside the text; a pattern longer than the text gives a negative start and
    // so -1.
    lastStart = std::min(lastStart, int(text.size()) - length());
    // A negative start would make lastIndexOf count from the end.
    while (lastStart >= 0) {
        const int at = int(text.lastIndexOf(m_pattern, lastStart, m_case));
        if (at < 0 || !m_wholeWord || standsAlone(text, at))
            return at;
        // A rejected match at 0 makes this -1, which ends the loop.
        lastStart = at - 1;
    }
    return -1;
}
