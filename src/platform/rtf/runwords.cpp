#include "runwords.h"

#include "outputtables.h"
#include "rtfstate.h"
#include "textformats.h"

#include <QTextCharFormat>
#include <QUrl>

namespace rtf {
namespace {

// How other readers decode a font's 8-bit text.
TextBytes textBytes(const QString& family, const FontTraits& traits)
{
    if (traits.charset == SymbolCharset)
        return family.compare(u"Symbol", Qt::CaseInsensitive) == 0 ? TextBytes::SymbolFont
                                                                   : TextBytes::SymbolCharset;
    // 0 is ANSI. The default set (1) some readers take as the document's own and others as no
    // set at all, in which no byte beyond ASCII reads as a character: such text goes as \u.
    return traits.charset == 0 ? TextBytes::Windows1252 : TextBytes::Unicode;
}

// What the run's styles turn on and the run has off: other readers would show the style's.
QByteArray styleOffWords(const QTextCharFormat& format)
{
    const int on = format.intProperty(StyleOnProperties);
    if (on == 0)
        return {};
    QByteArray p;
    const auto off = [&](int bit, bool isOff, const char* word) {
        if ((on & bit) && isOff)
            p += word;
    };
    off(CharBold, format.fontWeight() < QFont::DemiBold, "\\b0");
    off(CharItalic, !format.fontItalic(), "\\i0");
    off(CharUnderline,
        !format.fontUnderline() && format.underlineStyle() == QTextCharFormat::NoUnderline,
        "\\ulnone");
    off(CharStrike, !format.fontStrikeOut(), "\\strike0");
    off(CharCaps, format.fontCapitalization() == QFont::MixedCase, "\\caps0\\scaps0");
    off(CharColour, format.foreground().style() == Qt::NoBrush, "\\cf0");
    off(CharBackground, format.background().style() == Qt::NoBrush, "\\chcbpat0");
    off(CharVertical, format.verticalAlignment() == QTextCharFormat::AlignNormal, "\\nosupersub");
    off(CharOffset, format.intProperty(BaselineOffsetTwips) == 0, "\\up0");
    off(CharHidden, true, "\\v0");
    return p;
}

// The word of Qt's style that a kind shows as.
QByteArray underlineStyleWord(UnderlineKind kind)
{
    switch (kind) {
    case UnderlineKind::ThickDotted:
        return "\\uld";
    case UnderlineKind::ThickDash:
    case UnderlineKind::LongDash:
    case UnderlineKind::ThickLongDash:
        return "\\uldash";
    case UnderlineKind::ThickDashDot:
        return "\\uldashd";
    case UnderlineKind::ThickDashDotDot:
        return "\\uldashdd";
    case UnderlineKind::HeavyWave:
    case UnderlineKind::DoubleWave:
        return "\\ulwave";
    default:
        return "\\ul";
    }
}

QByteArray underlineWord(const QTextCharFormat& format)
{
    const QTextCharFormat::UnderlineStyle style = format.underlineStyle();
    // The file's finer kind, while the underline still has the style it showed as.
    if (format.hasProperty(UnderlineKindProperty)) {
        const auto kind = UnderlineKind(format.intProperty(UnderlineKindProperty));
        QTextCharFormat plain;
        plain.setUnderlineStyle(style);
        if (underlineWord(plain) == underlineStyleWord(kind))
            return underlineKindWord(kind);
    }
    switch (style) {
    case QTextCharFormat::DashUnderline:
        return "\\uldash";
    case QTextCharFormat::DotLine:
        return "\\uld";
    case QTextCharFormat::DashDotLine:
        return "\\uldashd";
    case QTextCharFormat::DashDotDotLine:
        return "\\uldashdd";
    case QTextCharFormat::WaveUnderline:
        return "\\ulwave";
    default:
        return "\\ul";
    }
}

} // namespace

RunWords::RunWords(const QList<QTextFormat>& formats, OutputTables& tables, int defaultFont,
                   double defaultPointSize)
    : m_formats(formats), m_tables(tables), m_defaultFont(defaultFont),
      m_defaultPointSize(defaultPointSize)
{
}

const CharInfo& RunWords::of(int index)
{
    auto found = m_infos.constFind(index);
    if (found != m_infos.constEnd())
        return *found;
    return *m_infos.insert(index, make(m_formats.value(index).toCharFormat()));
}

CharInfo RunWords::make(const QTextCharFormat& format)
{
    CharInfo info;
    info.image = format.isImageFormat();
    if (format.isAnchor())
        info.href = format.anchorHref();

    QByteArray style;
    if (format.hasProperty(CharacterStyle))
        style = "\\cs" + QByteArray::number(format.intProperty(CharacterStyle));
    // The slots as other readers take them: \af after \rtlch for complex scripts, after
    // \dbch for East Asian text, and \loch\f for the rest, which also sets how the
    // text's bytes are read.
    QByteArray complexWords, asianWords;
    const QString complex = format.stringProperty(ComplexFontFamily);
    if (!complex.isEmpty()) {
        const auto traits = FontTraits::unpacked(format.intProperty(ComplexFontTraits));
        complexWords =
            "\\rtlch\\af" + QByteArray::number(m_tables.fontIndex(complex, traits)) + "\\ltrch";
    }
    const QString asian = format.stringProperty(AsianFontFamily);
    if (!asian.isEmpty()) {
        const auto traits = FontTraits::unpacked(format.intProperty(AsianFontTraits));
        asianWords =
            "\\dbch\\af" + QByteArray::number(m_tables.fontIndex(asian, traits)) + "\\loch";
    }
    QByteArray p;
    const QString family = fontFamily(format);
    if (!family.isEmpty()) {
        const auto traits = FontTraits::unpacked(format.intProperty(FontTraitsProperty));
        const int font = m_tables.fontIndex(family, traits);
        p += "\\f" + QByteArray::number(font);
        info.bytes = textBytes(family, m_tables.fontTraits(font));
    } else if (m_defaultFont >= 0) {
        p += "\\f" + QByteArray::number(m_defaultFont);
    }
    const double size = format.fontPointSize() > 0 ? format.fontPointSize() : m_defaultPointSize;
    p += "\\fs" + QByteArray::number(qMax(1, qRound(size * 2)));
    if (format.fontWeight() >= QFont::DemiBold)
        p += "\\b";
    if (format.fontItalic())
        p += "\\i";
    if (format.fontUnderline() || format.underlineStyle() != QTextCharFormat::NoUnderline) {
        p += underlineWord(format);
        if (format.underlineColor().isValid())
            p += "\\ulc" + QByteArray::number(m_tables.colourIndex(format.underlineColor()));
    }
    if (format.fontStrikeOut())
        p += "\\strike";
    if (format.fontCapitalization() == QFont::AllUppercase)
        p += "\\caps";
    else if (format.fontCapitalization() == QFont::SmallCaps)
        p += "\\scaps";
    if (format.foreground().style() != Qt::NoBrush)
        p += "\\cf" + QByteArray::number(m_tables.colourIndex(format.foreground().color()));
    if (format.background().style() != Qt::NoBrush) {
        // Shading for readers that take any colour (LibreOffice keeps it in HTML), the
        // highlight for those that know only that.
        const QByteArray index =
            QByteArray::number(m_tables.colourIndex(format.background().color()));
        p += "\\chcbpat" + index + "\\highlight" + index;
    }
    p += styleOffWords(format);
    if (format.hasProperty(KeptCharacterWords))
        p += format.stringProperty(KeptCharacterWords).toLatin1();
    QByteArray raised;
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        raised = "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        raised = "\\sub";
    // \up and \dn count half-points.
    const int offset = format.intProperty(BaselineOffsetTwips);
    const int halfPoints = qRound(qAbs(offset) / 10.0);
    if (halfPoints != 0)
        raised += (offset > 0 ? "\\up" : "\\dn") + QByteArray::number(halfPoints);
    const QByteArray slotWords = complexWords + asianWords;
    info.markAttributes = style + slotWords + p + ' ';
    info.open = '{' + style + slotWords + p + raised + ' ';
    // Slot words that the paragraph's style gives anyway are left out there.
    if (format.hasProperty(SlotFontsFromStyle)) {
        const int value = format.intProperty(SlotFontsFromStyle);
        const QByteArray own =
            (value & 2 ? QByteArray() : complexWords) + (value & 1 ? QByteArray() : asianWords);
        info.slotStyle = value >> 2;
        info.markInStyle = style + own + p + ' ';
        info.openInStyle = '{' + style + own + p + raised + ' ';
    }
    // Written, and their fonts and colours numbered, where they stand in the text: the
    // tables then number alike however the runs are split.
    info.field = KeptRtf::fromFormat(format, FieldInstruction);
    info.keptBefore = KeptRtf::fromFormat(format, KeptBefore);
    info.keptAfter = KeptRtf::fromFormat(format, KeptAfter);
    info.footnoteMark = format.stringProperty(FootnoteMark);
    return info;
}

QByteArray hyperlinkOpen(const QString& href)
{
    QByteArray target;
    for (char c : QUrl(href).toEncoded()) {
        if (c == '"')
            target += "%22";
        else if (c == '\\')
            target += "\\\\\\\\"; // a backslash escaped for the field, then for RTF
        else if (c == '{' || c == '}')
            target += QByteArray("\\") + c;
        else
            target += c;
    }
    if (target.isEmpty())
        target = RtfOutput::escapedName(href);
    return "{\\field{\\*\\fldinst{HYPERLINK \"" + target + "\"}}{\\fldrslt{";
}

} // namespace rtf
