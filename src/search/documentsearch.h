#pragma once

#include <QString>
#include <vector>

class QTextDocument;

struct TextMatch
{
    int start = -1;
    int length = 0;

    explicit operator bool() const { return start >= 0; }
    int end() const { return start + length; }
};

// Searches go paragraph by paragraph, each paragraph's text read once, so a search across the
// whole document costs one pass over it. Matches never span a paragraph break.
namespace documentsearch {

// The first match starting at or after from.
TextMatch forward(const QTextDocument& doc, const QString& text, int from, int options);
// The match nearest before `before` that ends at or before it.
TextMatch backward(const QTextDocument& doc, const QString& text, int before, int options);
// Where every match starts, left to right, none overlapping the one before.
std::vector<int> all(const QTextDocument& doc, const QString& text, int options);

// The position after the last character.
int endOf(const QTextDocument& doc);

} // namespace documentsearch
