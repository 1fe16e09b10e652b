// The builder's formats: group state to Qt's character, block and list formats.

#include "picture.h"
#include "rtfbuilder.h"
#include "rtflimits.h"

namespace rtf {

namespace {

// The \pn lists share one group number, apart from those of \ls.
constexpr int LegacyListGroup = -1;

} // namespace

std::size_t CharStateHash::operator()(const CharState& chars) const noexcept
{
    std::size_t hash = std::size_t(chars.font) * 1000003u;
    for (int value : {chars.halfPoints, chars.colour, chars.background, chars.offsetHalfPoints,
                      chars.link, int(chars.underline), int(chars.vertical), int(chars.caps),
                      chars.bold | chars.italic << 1 | chars.strike << 2 | chars.hidden << 3})
        hash = (hash ^ std::size_t(value)) * 0x100000001b3u;
    return hash;
}

// Files switch between a handful of formats thousands of times; each is made once.
const QTextCharFormat& RtfBuilder::charFormat(const CharState& chars)
{
    if (m_formatValid && m_formatState == chars)
        return m_format;
    auto found = m_charFormats.find(chars);
    if (found == m_charFormats.end()) {
        if (m_charFormats.size() >= size_t(limits::MaxCachedFormats))
            m_charFormats.clear();
        found = m_charFormats.emplace(chars, makeCharFormat(chars)).first;
    }
    m_format = found->second;
    m_formatState = chars;
    m_formatValid = true;
    return m_format;
}

void RtfBuilder::forgetFormats()
{
    m_charFormats.clear();
    m_formatValid = false;
}

QTextCharFormat RtfBuilder::makeCharFormat(const CharState& chars) const
{
    QTextCharFormat format;
    const auto font = m_fonts.find(chars.font);
    if (font != m_fonts.end() && !font->second.name.isEmpty())
        format.setFontFamilies({font->second.name});
    format.setFontPointSize(chars.halfPoints / 2.0);
    if (chars.bold)
        format.setFontWeight(QFont::Bold);
    if (chars.italic)
        format.setFontItalic(true);
    if (chars.underline != QTextCharFormat::NoUnderline)
        format.setUnderlineStyle(QTextCharFormat::UnderlineStyle(chars.underline));
    if (chars.strike)
        format.setFontStrikeOut(true);
    if (chars.colour >= 0 && size_t(chars.colour) < m_colours.size() &&
        m_colours[size_t(chars.colour)])
        format.setForeground(*m_colours[size_t(chars.colour)]);
    if (chars.background >= 0 && size_t(chars.background) < m_colours.size() &&
        m_colours[size_t(chars.background)])
        format.setBackground(*m_colours[size_t(chars.background)]);
    if (chars.vertical == 1)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (chars.vertical == 2)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (chars.offsetHalfPoints != 0)
        setBaselineOffsetTwips(format, chars.offsetHalfPoints * 10);
    if (chars.caps == 1)
        format.setFontCapitalization(QFont::AllUppercase);
    else if (chars.caps == 2)
        format.setFontCapitalization(QFont::SmallCaps);
    if (chars.link >= 0 && size_t(chars.link) < m_links.size()) {
        format.setAnchor(true);
        format.setAnchorHref(m_links[size_t(chars.link)]);
    }
    return format;
}

const QTextBlockFormat& RtfBuilder::blockFormat(const ParaState& para)
{
    // Paragraphs in a row mostly share their properties.
    if (m_blockFormatValid && m_blockFormatState == para)
        return m_blockFormat;
    m_blockFormat = makeBlockFormat(para);
    m_blockFormatState = para;
    m_blockFormatValid = true;
    return m_blockFormat;
}

QTextBlockFormat RtfBuilder::makeBlockFormat(const ParaState& para)
{
    QTextBlockFormat format;
    switch (para.alignment) {
    case 1:
        format.setAlignment(Qt::AlignRight);
        break;
    case 2:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case 3:
        format.setAlignment(Qt::AlignJustify);
        break;
    default:
        break;
    }
    if (para.left != 0)
        format.setLeftMargin(para.left / 20.0);
    if (para.right != 0)
        format.setRightMargin(para.right / 20.0);
    if (para.first != 0)
        format.setTextIndent(para.first / 20.0);
    if (para.before != 0)
        format.setTopMargin(para.before / 20.0);
    if (para.after != 0)
        format.setBottomMargin(para.after / 20.0);
    if (para.lineSpacing != 0) {
        // \slmult1: a multiple of single spacing, 240 being one; otherwise at least (positive)
        // or exactly (negative) that many twips.
        if (para.lineMultiple && para.lineSpacing > 0)
            format.setLineHeight(para.lineSpacing * 100.0 / 240.0,
                                 QTextBlockFormat::ProportionalHeight);
        else if (para.lineSpacing > 0)
            format.setLineHeight(para.lineSpacing / 20.0, QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(-para.lineSpacing / 20.0, QTextBlockFormat::FixedHeight);
    }
    return format;
}

ListRef RtfBuilder::listRef(const ParaState& para) const
{
    ListRef list;
    if (para.listOverride > 0) {
        list.numbering = m_lists.numbering(para.listOverride, para.listLevel);
        if (list.numbering == ListNumbering::None)
            return {};
        list.group = para.listOverride;
        list.level = para.listLevel;
    } else if (para.pnNumbering != ListNumbering::None) {
        list.group = LegacyListGroup;
        list.level = para.pnLevel;
        list.numbering = para.pnNumbering;
        list.start = para.pnStart;
    }
    return list;
}

} // namespace rtf
