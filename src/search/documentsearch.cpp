/*
 * Walks the document paragraph by paragraph and lets one TextMatcher look inside each paragraph's
 * normalized text. The offset it finds plus the paragraph's position gives the document position
 * returned. Only the paragraph a search starts in is cut at the start position, which is first
 * clamped to the document.
 */
#include "documentsearch.h"

#include "textmatcher.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace documentsearch {

int endOf(const QTextDocument& doc)
{
    // Qt counts the closing paragraph separator too: an empty document has count 1 and end 0.
    return doc.characterCount() - 1;
}

TextMatch forward(const QTextDocument& doc, const QString& text, int from, int options)
{
    const TextMatcher matcher(text, options);
    from = std::clamp(from, 0, endOf(doc));
    QTextBlock block = doc.findBlock(from);
    for (int offset = from - block.position(); block.isValid(); block = block.next(), offset = 0) {
        const QString para = TextMatcher::normalized(block.text());
        if (const int at = matcher.forward(para, offset); at >= 0)
            return {block.position() + at, matcher.length()};
    }
    return {};
}

TextMatch backward(const QTextDocument& doc, const QString& text, int before, int options)
{
    const TextMatcher matcher(text, options);
    before = std::clamp(before, 0, endOf(doc));
    QTextBlock block = doc.findBlock(before);
    int limit = before - block.position();
    for (; block.isValid(); block = block.previous(), limit = -1) {
        const QString para = TextMatcher::normalized(block.text());
        // -1 stands for the whole paragraph, while 0 is a real limit that leaves no room for a
        // match.
        const int end = limit < 0 ? int(para.size()) : limit;
        // The limit bounds a match's end but the matcher takes a start: limit 10 and length 3
        // allow 7 at the latest.
        if (const int at = matcher.backward(para, end - matcher.length()); at >= 0)
            return {block.position() + at, matcher.length()};
    }
    return {};
}

std::vector<int> all(const QTextDocument& doc, const QString& text, int options)
{
    const TextMatcher matcher(text, options);
    std::vector<int> starts;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString para = TextMatcher::normalized(block.text());
        // "aa" in "aaaa" is found at 0 and 2, not at 1.
        for (int at = matcher.forward(para, 0); at >= 0;
             at = matcher.forward(para, at + matcher.length()))
            starts.push_back(block.position() + at);
    }
    return starts;
}

} // namespace documentsearch
