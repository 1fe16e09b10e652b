/*
 * Builds the RTF words that open a paragraph: style, table depth, list numbering, indents,
 * borders, tabs and line spacing. A prefix is made on the first request for a block format and
 * depth and then reused. Making one can add fonts and colours to the shared output tables, so
 * those tables are to be written out after the paragraphs. The text of a list item's number or
 * bullet is written separately for each item, as it can differ between items of one format.
 */
#include "paragraphwords.h"

#include "borders.h"
#include "listitems.h"
#include "outputtables.h"
#include "rtfoutput.h"
#include "textformats.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>

namespace rtf {
namespace {

// The room a list item's bullet hangs in, in twips.
constexpr int kListIndentTwips = 360;

} // namespace

ParagraphWords::ParagraphWords(const QTextDocument& document, OutputTables& tables, int defaultFont)
    : m_document(document), m_tables(tables), m_defaultFont(defaultFont),
      m_hasListTables(document.rootFrame()->frameFormat().hasProperty(KeptListTables))
{
}

const QByteArray& ParagraphWords::prefix(const QTextBlock& block, int depth)
{
    // The depth is part of the key because the same format needs other table words inside a table
    // than in the body. The reference returned points into the hash, so use it before asking for
    // another prefix.
    const QPair<int, int> key(block.blockFormatIndex(), depth);
    auto found = m_prefixes.constFind(key);
    if (found != m_prefixes.constEnd())
        return *found;
    return *m_prefixes.insert(key, make(block, depth));
}

QByteArray ParagraphWords::make(const QTextBlock& block, int depth)
{
    const QTextBlockFormat format = block.blockFormat();
    QByteArray p = "\\pard\\plain";
    if (format.hasProperty(ParagraphStyle))
        p += "\\s" + QByteArray::number(format.intProperty(ParagraphStyle));
    if (depth > 0)
        p += "\\intbl";
    if (depth > 1)
        p += "\\itap" + QByteArray::number(depth);
    const QTextList* list = block.textList();
    // Both are worked out in twips first, since a list item changes them before they are written.
    int left = twips(format.leftMargin()), first = twips(format.textIndent());
    // Readers that number from the list table give the item its level's indents, unless it
    // gives its own, 0 too.
    bool fromListTable = false;
    if (list) {
        p += listDestination(list->format());
        // The kept list table's list, for the readers that number from it.
        if (m_hasListTables && list->format().hasProperty(ListOverrideProperty)) {
            p += "\\ls" + QByteArray::number(list->format().intProperty(ListOverrideProperty)) +
                 "\\ilvl" + QByteArray::number(listLevel(list->format()));
            fromListTable = true;
        }
        // Qt adds the list's indent to the block's margin; other readers want the whole
        // distance in \li, and the bullet's room as a hanging first line.
        left += twips(m_document.indentWidth() * list->format().indent());
        // The bullet hangs by 360 twips, or by the whole indent if that is smaller: a left of 720
        // gives a first line of -360, a left of 200 gives -200, so the bullet does not start
        // outside the margin.
        first = -qMin(kListIndentTwips, left);
        // Indents kept for the item replace both computed values, so that they are written as they
        // were.
        if (const auto kept = keptListItemIndents(block)) {
            left = kept->left;
            first = kept->first;
        }
    }
    // The mask drops the vertical flags, which would otherwise keep a combined value from matching
    // a case. Left alignment needs no word after \pard.
    switch (format.alignment() &
            (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) {
    case Qt::AlignRight:
        p += "\\qr";
        break;
    case Qt::AlignHCenter:
        p += "\\qc";
        break;
    case Qt::AlignJustify:
        p += "\\qj";
        break;
    default:
        break;
    }
    // Zero is what \pard has already set, so it is left out unless the caller has to override a
    // list level's indent with it.
    const auto number = [&](const char* word, int value, bool evenZero = false) {
        if (value != 0 || evenZero)
            p += word + QByteArray::number(value);
    };
    number("\\li", left, fromListTable);
    number("\\ri", twips(format.rightMargin()));
    number("\\fi", first, fromListTable);
    Borders borders;
    if (format.hasProperty(ParagraphBorders))
        unpackBorders(format.stringProperty(ParagraphBorders), borders.data(), int(borders.size()));
    // The room the border takes is subtracted from the margin, so \sb and \sa carry only the space
    // beyond it.
    number("\\sb", twips(format.topMargin()) - borderRoomTwips(borders[Top]));
    number("\\sa", twips(format.bottomMargin()) - borderRoomTwips(borders[Bottom]));
    if (format.background().style() != Qt::NoBrush)
        p += "\\cbpat" + QByteArray::number(m_tables.colourIndex(format.background().color()));
    if (format.hasProperty(ParagraphBorders)) {
        p += bordersRtf("\\brdr", borders.data(), int(borders.size()),
                        [this](const QColor& colour) { return m_tables.colourIndex(colour); });
    }
    if (format.hasProperty(KeptParagraphWords))
        p += format.stringProperty(KeptParagraphWords).toLatin1();
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    // One digit for each tab, in tab order. If the lengths differ the digits cannot be matched to
    // tabs, and no leader is written; a digit of 3 gives \tlul.
    const QString leaders = format.stringProperty(TabLeadersProperty);
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        static constexpr const char* kLeaders[] = {"",       "\\tldot", "\\tlhyph", "\\tlul",
                                                   "\\tlth", "\\tleq",  "\\tlmdot"};
        const int leader = leaders.size() == tabs.size() ? leaders[i].unicode() - u'0' : 0;
        if (leader > 0 && leader < int(std::size(kLeaders)))
            p += kLeaders[leader];
        // Leader and alignment words apply to the next \tx, so they have to come before the
        // position.
        switch (tabs[i].type) {
        case QTextOption::RightTab:
            p += "\\tqr";
            break;
        case QTextOption::CenterTab:
            p += "\\tqc";
            break;
        case QTextOption::DelimiterTab:
            p += "\\tqdec";
            break;
        default:
            break;
        }
        p += "\\tx" + QByteArray::number(twips(tabs[i].position));
    }
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // With \slmult1 the value counts in 240ths of a single line, hence 2.4 for each percent:
        // 150 percent gives \sl360. Single spacing is the default and is left out.
        if (qRound(format.lineHeight()) != 100 && format.lineHeight() > 0)
            p += "\\sl" + QByteArray::number(qRound(format.lineHeight() * 2.4)) + "\\slmult1";
        break;
    case QTextBlockFormat::FixedHeight:
        // A negative \sl is an exact height and a positive one a minimum, so the sign alone tells
        // these two cases apart.
        number("\\sl", -twips(format.lineHeight()));
        break;
    case QTextBlockFormat::MinimumHeight:
        number("\\sl", twips(format.lineHeight()));
        break;
    default:
        break;
    }
    // The space ends the last control word; without it, letters or digits at the start of the text
    // would be read as part of that word.
    p += ' ';
    return p;
}

// Lists are written in the older form, which every reader shows, new ones included.
QByteArray ParagraphWords::listDestination(const QTextListFormat& format)
{
    // Bullets leave through the default case, since the start number, prefix and suffix below
    // serve only numbered styles.
    QByteArray p = "{\\*\\pn";
    switch (format.style()) {
    case QTextListFormat::ListDecimal:
        p += "\\pnlvlbody\\pndec";
        break;
    case QTextListFormat::ListLowerAlpha:
        p += "\\pnlvlbody\\pnlcltr";
        break;
    case QTextListFormat::ListUpperAlpha:
        p += "\\pnlvlbody\\pnucltr";
        break;
    case QTextListFormat::ListLowerRoman:
        p += "\\pnlvlbody\\pnlcrm";
        break;
    case QTextListFormat::ListUpperRoman:
        p += "\\pnlvlbody\\pnucrm";
        break;
    default: {
        const Bullet bullet = bulletFor(format.style());
        return p + "\\pnlvlblt\\pnf" + QByteArray::number(bullet.font) + "\\pnindent0{\\pntxtb" +
               bullet.text + "}}";
    }
    }
    if (m_defaultFont >= 0)
        p += "\\pnf" + QByteArray::number(m_defaultFont);
    p += "\\pnindent0\\pnstart" + QByteArray::number(format.hasProperty(ListStartProperty)
                                                         ? format.intProperty(ListStartProperty)
                                                         : 1);
    if (!format.numberPrefix().isEmpty())
        p += "{\\pntxtb " + RtfOutput::escapedName(format.numberPrefix()) + '}';
    // A null suffix means none was set and gives the usual full stop, while an empty one that was
    // set stays empty.
    p += "{\\pntxta " +
         RtfOutput::escapedName(format.numberSuffix().isNull() ? QStringLiteral(".")
                                                               : format.numberSuffix()) +
         "}}";
    return p;
}

// Looking up a bullet also enters its font in the output tables. The character codes only make
// sense in the font they are paired with, so change both together.
ParagraphWords::Bullet ParagraphWords::bulletFor(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListCircle:
        return {m_tables.fontIndex(QStringLiteral("Courier New"), {3, 1, 0}), "o"};
    case QTextListFormat::ListSquare:
        return {m_tables.fontIndex(QStringLiteral("Wingdings"), {0, 2, SymbolCharset}), "\\'a7"};
    default:
        return {m_tables.fontIndex(QStringLiteral("Symbol"), {1, 2, SymbolCharset}), "\\'b7"};
    }
}

// Splits the styles into numbers and bullets just as listDestination does, so both kinds of reader
// show the same marker. A number goes through the output's text method, while a bullet's text is
// already RTF and is added as it is. The space after the font word only ends that word, and the
// tab separates the marker from the paragraph's text.
void ParagraphWords::writeListText(RtfOutput& out, const QTextList* list, const QTextBlock& block)
{
    const QTextListFormat format = list->format();
    out += "{\\pntext";
    switch (format.style()) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        if (m_defaultFont >= 0)
            out += "\\f" + QByteArray::number(m_defaultFont);
        out += ' ';
        out.text(listItemText(block));
        break;
    default: {
        const Bullet bullet = bulletFor(format.style());
        out += "\\f" + QByteArray::number(bullet.font) + ' ' + bullet.text;
    }
    }
    out += "\\tab}";
}

} // namespace rtf
