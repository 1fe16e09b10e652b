#pragma once

#include <QHash>
#include <QStringList>
#include <QTextLayout>
#include <cstdint>

class QTextBlock;
class QTextDocument;

// The families the view draws runs in. A family not installed is drawn in what the system
// substitutes for it, as Qt's layout and the printed pages draw it: Times New Roman in its
// metric twin, not in a sans. But Qt's font cache keeps a font for each distinct family list
// and its upkeep costs time in the number it holds, so a file naming thousands of fonts made
// each one cost as much as all before it (16,000 fonts in a paragraph: 9 s). Past the first
// kSubstituted lists none of whose families is installed, such runs are drawn in the family
// Qt falls back to for an unknown one, as are runs of letters whose substitute is a symbol
// font. The document keeps its families, to be saved as read.
class DrawnFonts
{
public:
    // Formats to lay over a block's own from its position from on, for length characters,
    // relative to from: one for each run drawn in the fallback.
    QList<QTextLayout::FormatRange> overrides(const QTextBlock& block, int from, int length);
    // Gives a copy that Qt's layout lays out (a table's, the pages') the families its runs
    // are drawn in, so that it shows what the view does.
    void applyTo(QTextDocument& copy);

private:
    static constexpr int kSubstituted = 256;

    // A symbol font given in place of one not installed (Standard Symbols for Symbol,
    // D050000L for Zapf Dingbats) holds its glyphs at its own codes, which a file's dingbats
    // keep, not at the Unicode characters the reader makes of the Symbol font's letters; and
    // Qt does not fall back from it. Drawn in it, Greek letters and bullets were blank.
    enum class Drawn : std::uint8_t { AsNamed, SymbolsOnly, InFallback };
    Drawn drawnAs(const QStringList& families);
    QTextCharFormat fallback();

    QHash<QStringList, Drawn> m_drawn;
    int m_substituted = 0;
    QTextCharFormat m_fallback;
    bool m_haveFallback = false;
};
