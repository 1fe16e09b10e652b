/*
 * Finds the runs in a stretch of a block that need the fallback font and returns formats for them.
 * overrides() clips fragments to the stretch and asks drawnAsNamed(), which remembers its verdict
 * per family list, so a list gets the same answer on later calls; fallback() is resolved once.
 */
#include "drawnfonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTextBlock>
#include <algorithm>

bool DrawnFonts::drawnAsNamed(const QStringList& families)
{
    const auto found = m_asNamed.constFind(families);
    if (found != m_asNamed.constEnd())
        return *found;
    bool asNamed = std::any_of(families.begin(), families.end(),
                               [](const QString& f) { return QFontDatabase::hasFamily(f); });
    // The first 256 uninstalled lists count as drawn as named; the 257th distinct one gets false.
    // The cache keeps a list from being counted twice.
    if (!asNamed && m_substituted < kSubstituted) {
        ++m_substituted;
        asNamed = true;
    }
    m_asNamed.insert(families, asNamed);
    return asNamed;
}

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
    const int start = block.position() + from;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        // With start 110 and length 20, a fragment from 105 to 120 clips to 110 to 120, giving
        // range start 0 and length 10.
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
        // A run that names no family has nothing to substitute, so it gets no override.
        if (families.isEmpty() || drawnAsNamed(families))
            continue;
        QTextLayout::FormatRange range;
        range.start = a - start;
        range.length = b - a;
        range.format = fallback();
        ranges.append(range);
    }
    return ranges;
}
