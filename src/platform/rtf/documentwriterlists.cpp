// The document writer's lists: which list a paragraph joins, its numbers and its indents.

#include "documentwriter.h"
#include "listitems.h"
#include "rtflimits.h"
#include "textformats.h"

#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <limits>

namespace rtf {

namespace {

QTextListFormat::Style listStyle(ListNumbering numbering)
{
    switch (numbering) {
    case ListNumbering::Decimal:
        return QTextListFormat::ListDecimal;
    case ListNumbering::UpperRoman:
        return QTextListFormat::ListUpperRoman;
    case ListNumbering::LowerRoman:
        return QTextListFormat::ListLowerRoman;
    case ListNumbering::UpperAlpha:
        return QTextListFormat::ListUpperAlpha;
    case ListNumbering::LowerAlpha:
        return QTextListFormat::ListLowerAlpha;
    default:
        return QTextListFormat::ListDisc;
    }
}

// A bullet's own character that can be drawn as it stands: not one of a symbol font's, which
// stand in the private use area or read as a code page's letters, nor one Qt has a shape for.
bool ownBullet(const QString& bullet)
{
    if (bullet.size() != 1)
        return false;
    const char16_t c = bullet.at(0).unicode();
    return bullet.at(0).isPrint() && !bullet.at(0).isSpace() && (c < 0xE000 || c > 0xF8FF) &&
           c != u'o' && c != 0x00A7 && c != 0x00B7 && c != 0x2022 && c != 0x25CB && c != 0x25E6 &&
           c != 0x25AA && c != 0x25A0;
}

// The nearest of Qt's bullets to a list's own character.
QTextListFormat::Style bulletStyle(const QString& bullet)
{
    if (bullet.size() != 1)
        return QTextListFormat::ListDisc;
    switch (bullet.at(0).unicode()) {
    case u'o':
    case 0x25CB: // white circle
    case 0x25E6: // white bullet
        return QTextListFormat::ListCircle;
    case 0x25AA: // small black square
    case 0x25A0: // black square
    case 0xF0A7: // Wingdings' square
    case 0xF06E:
    case 0x00A7: // the same byte read in the document's code page
        return QTextListFormat::ListSquare;
    default:
        return QTextListFormat::ListDisc;
    }
}

// The \pn lists share one group number, apart from those of \ls.
constexpr int LegacyListGroup = -1;

} // namespace

void DocumentWriter::joinList(const ListRef& list)
{
    // Ranges of the map, not a walk through it: files with a list table give every list a number
    // of its own, so the map holds thousands of lists and this runs for every paragraph.
    constexpr int Lowest = std::numeric_limits<int>::min();
    if (list.group == 0) {
        // Numbering of the older kind lasts only as long as its paragraphs follow each other.
        m_lists.erase(m_lists.lower_bound({LegacyListGroup, Lowest}),
                      m_lists.lower_bound({LegacyListGroup + 1, Lowest}));
        return;
    }
    // A paragraph at one level ends the lists below it, so they count afresh next time.
    m_lists.erase(m_lists.upper_bound({list.group, list.level}),
                  m_lists.lower_bound({list.group + 1, Lowest}));
    OpenList& open = m_lists[{list.group, list.level}];
    QTextListFormat::Style style = listStyle(list.numbering);
    if (style == QTextListFormat::ListDisc)
        style = bulletStyle(list.suffix);
    const int maxItems = style == QTextListFormat::ListDisc ? limits::MaxBulletListItems
                                                            : limits::MaxNumberedListItems;
    if (open.list && open.list->format().style() == style &&
        open.list->format().stringProperty(ListBulletText) ==
            (style == QTextListFormat::ListDisc && ownBullet(list.suffix) ? list.suffix
                                                                          : QString()) &&
        open.items < maxItems) {
        open.list->add(m_cursor.block());
        ++open.items;
        return;
    }
    QTextListFormat format;
    format.setStyle(style);
    format.setIndent(0);
    format.setProperty(ListLevelProperty, list.level);
    if (list.start != 1)
        format.setProperty(ListStartProperty, list.start);
    if (list.override >= 0)
        format.setProperty(ListOverrideProperty, list.override);
    if (style == QTextListFormat::ListDisc && ownBullet(list.suffix))
        format.setProperty(ListBulletText, list.suffix);
    if (style < QTextListFormat::ListSquare && !list.suffix.isNull()) {
        format.setNumberPrefix(numberPrefix(list));
        format.setNumberSuffix(list.suffix);
    }
    open.list = m_cursor.createList(format);
    open.items = 1;
}

// The prefix with the numbers the items above this level stand at now: a list of this level
// starts afresh under each of them.
QString DocumentWriter::numberPrefix(const ListRef& list) const
{
    QString prefix;
    for (QChar c : list.prefix) {
        if (c.unicode() > 8) {
            prefix += c;
            continue;
        }
        const auto open = m_lists.find({list.group, int(c.unicode())});
        if (open == m_lists.end() || !open->second.list) {
            prefix += u'1';
            continue;
        }
        const QTextListFormat format = open->second.list->format();
        const int start =
            format.hasProperty(ListStartProperty) ? format.intProperty(ListStartProperty) : 1;
        prefix += listNumberText(start + open->second.items - 1, format.style());
    }
    return prefix;
}

// RTF measures a list item's indent from the margin, its marker's room included, and so does
// the block's margin, as its list adds none; the marker hangs in the first line's indent,
// which the text itself does not take.
QTextBlockFormat DocumentWriter::listItemFormat(const Paragraph& paragraph) const
{
    QTextBlockFormat format = paragraph.format;
    format.clearProperty(QTextFormat::TextIndent);
    return format;
}

} // namespace rtf
