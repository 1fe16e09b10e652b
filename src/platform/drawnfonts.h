#pragma once

#include <QHash>
#include <QStringList>
#include <QTextLayout>

class QTextBlock;

// The families the view draws runs in. Qt's font cache keeps a font for each distinct family
// list and its upkeep costs time in the number it holds, so a file naming thousands of fonts
// made each one cost as much as all before it (16,000 fonts in a paragraph: 9 s). A run whose
// families are none of them installed is drawn in the family Qt falls back to for them anyway;
// the document keeps its families, to be saved as they were read.
class DrawnFonts
{
public:
    // Formats to lay over a block's own from its position from on, for length characters,
    // relative to from: one for each run drawn in the fallback.
    QList<QTextLayout::FormatRange> overrides(const QTextBlock& block, int from, int length);

private:
    bool anyInstalled(const QStringList& families);
    QTextCharFormat fallback();

    QHash<QStringList, bool> m_installed;
    QTextCharFormat m_fallback;
    bool m_haveFallback = false;
};
