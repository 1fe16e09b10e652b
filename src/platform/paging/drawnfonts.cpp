/*
 * Finds the runs of text to be drawn in the fallback family instead of the families they name, and
 * gives formats that say so. Verdicts on family lists are cached for as long as the object lives,
 * so an object kept across blocks judges a list once and counts its substitutions against a single
 * limit. The formats come either as ranges to lay over part of a block or merged into a copy of
 * the document.
 */
#include "drawnfonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

DrawnFonts::Drawn DrawnFonts::drawnAs(const QStringList& families)
{
    const auto found = m_drawn.constFind(families);
    if (found != m_drawn.constEnd())
        return *found;
    Drawn drawn = std::any_of(families.begin(), families.end(),
                              [](const QString& f) { return QFontDatabase::hasFamily(f); })
                      ? Drawn::AsNamed
                      : Drawn::InFallback;
    // Only a list not met before gets here, so distinct lists are counted: the 256th is still
    // looked up, while the 257th stays in the fallback without Qt being asked for a substitute.
    if (drawn == Drawn::InFallback && m_substituted < kSubstituted) {
        ++m_substituted;
        const QString substitute = QFontInfo(QFont(families)).family();
        drawn = QFontDatabase::writingSystems(substitute).contains(QFontDatabase::Symbol)
                    ? Drawn::SymbolsOnly
                    : Drawn::AsNamed;
    }
    m_drawn.insert(families, drawn);
    return drawn;
}

namespace {

// A symbol font's own codes, as a file gives a dingbat; read a character at a time, as the run
// may be a long paragraph's.
bool symbolCodes(const QTextDocument& document, int from, int to)
{
    for (int i = from; i < to; ++i) {
        const QChar c = document.characterAt(i);
        if ((c.unicode() < 0xF020 || c.unicode() > 0xF0FF) && !c.isSpace())
            return false;
    }
    return true;
}

} // namespace

QTextCharFormat DrawnFonts::fallback()
{
    if (!m_haveFallback) {
        // What Qt draws a family it does not know in.
        const QString family =
            QFontInfo(QFont(QStringList{QStringLiteral("Tolvanpad no such family")})).family();
        // Both, as the reader sets both: the list is what Qt 6.4 draws.
        m_fallback.setProperty(QTextFormat::FontFamilies, QStringList{family});
        m_fallback.setProperty(QTextFormat::FontFamily, family);
        m_haveFallback = true;
    }
    return m_fallback;
}

QList<QTextLayout::FormatRange> DrawnFonts::overrides(const QTextBlock& block, int from, int length)
{
    QList<QTextLayout::FormatRange> ranges;
    // Fragments carry document positions. With the block at 100, from 10 and length 20, the window
    // is [110, 130), and a fragment over [105, 115) gives a range that starts at 0 and is 5 long.
    const int start = block.position() + from;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const int a = std::max(f.position(), start);
        const int b = std::min(f.position() + f.length(), start + length);
        if (b <= a) {
            if (f.position() >= start + length)
                break;
            continue;
        }
        const QTextCharFormat format = f.charFormat();
        QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
        if (families.isEmpty() && format.hasProperty(QTextFormat::FontFamily))
            families = QStringList{format.stringProperty(QTextFormat::FontFamily)};
        if (families.isEmpty())
            continue;
        const Drawn drawn = drawnAs(families);
        if (drawn == Drawn::AsNamed ||
            (drawn == Drawn::SymbolsOnly && symbolCodes(*block.document(), a, b)))
            continue;
        QTextLayout::FormatRange range;
        range.start = a - start;
        range.length = b - a;
        // This sets the family alone, so the run keeps its size, weight and colour.
        range.format = fallback();
        ranges.append(range);
    }
    return ranges;
}

void DrawnFonts::applyTo(QTextDocument& copy)
{
    QTextCursor cursor(&copy);
    // A block's ranges are complete before its first merge, and merging changes no text, so
    // fragments split on the way cannot upset the positions.
    for (QTextBlock b = copy.begin(); b.isValid(); b = b.next())
        for (const QTextLayout::FormatRange& r : overrides(b, 0, b.length())) {
            cursor.setPosition(b.position() + r.start);
            cursor.setPosition(b.position() + r.start + r.length, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(r.format);
        }
}
