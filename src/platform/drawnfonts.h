#pragma once

#include <QHash>
#include <QStringList>
#include <QTextLayout>

class QTextBlock;

// The families the view draws runs in. A family not installed is drawn in what the system
// substitutes for it, as Qt's layout and the printed pages draw it: Times New Roman in its
// metric twin, not in a sans. But Qt's font cache keeps a font for each distinct family list
// and its upkeep costs time in the number it holds, so a file naming thousands of fonts made
// each one cost as much as all before it (16,000 fonts in a paragraph: 9 s). Past the first
// kSubstituted lists none of whose families is installed, such runs are drawn in the family
// Qt falls back to for an unknown one. The document keeps its families, to be saved as read.
class DrawnFonts
{
public:
    // Formats to lay over a block's own from its position from on, for length characters,
    // relative to from: one for each run drawn in the fallback.
    QList<QTextLayout::FormatRange> overrides(const QTextBlock& block, int from, int length);

private:
    static constexpr int kSubstituted = 256;

    bool drawnAsNamed(const QStringList& families);
    QTextCharFormat fallback();

    QHash<QStringList, bool> m_asNamed;
    int m_substituted = 0;
    QTextCharFormat m_fallback;
    bool m_haveFallback = false;
};
