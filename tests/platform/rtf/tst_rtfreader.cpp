// Small RTF snippets, one construct each: the text they give and the formats on it.

#include "platform/rtf/baselineoffset.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/textformats.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

namespace {

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage sampleImage()
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// A metafile header is enough: the reader keeps the bytes and draws a placeholder.
QByteArray emfBytes()
{
    QByteArray bytes(88, '\0');
    bytes[0] = 1;
    bytes.replace(40, 4, " EMF");
    return bytes;
}

QByteArray pict(const QByteArray& kind, const QByteArray& bytes, const QByteArray& sizing = {})
{
    return "{\\pict" + kind + sizing + " " + bytes.toHex() + "}";
}

QByteArray document(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}"
           "{\\f2\\fcharset128 MS Gothic;}{\\f3\\fcharset134 SimSun;}{\\f4\\fcharset129 Gulim;}"
           "{\\f5\\fcharset136 MingLiU;}{\\f6\\fcharset204 Arial Cyr;}{\\f7\\cpg1253 Greek;}"
           "{\\f10\\fcharset2 Symbol;}{\\f11\\fcharset2 Wingdings;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
           "{\\stylesheet{\\s0 Normal;}{\\s1\\qc\\b\\fs32 Heading;}{\\*\\cs2\\i Emphasis;}"
           "{\\s3\\sbasedon1\\i\\li720 Subheading;}{\\*\\cs4\\sbasedon2\\strike Struck;}}" +
           body + "}";
}

const QByteArray BulletList =
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23"
    "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}}{\\listlevel\\levelnfc4"
    "{\\leveltext\\'02\\'01.;}{\\levelnumbers\\'01;}}\\listid7}"
    "{\\list\\listtemplateid2{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}"
    "{\\levelnumbers\\'01;}}\\listid8}"
    "{\\list\\listtemplateid3{\\listlevel\\levelnfc0\\levelstartat5{\\leveltext\\'02\\'00.;}"
    "{\\levelnumbers\\'01;}}\\listid9}}"
    "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid8\\listoverridecount0\\ls2}"
    "{\\listoverride\\listid9\\listoverridecount0\\ls3}}";

// A numbered level with its number in brackets, and a bullet of the circle shape.
const QByteArray ShapedList =
    "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'03(\\'00);}}\\listid1}"
    "{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01o;}}\\listid2}}"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}";

QVariant property(QTextDocument& document, int at, const QString& name)
{
    QTextCursor cursor(&document);
    cursor.setPosition(at + 1);
    const QTextCharFormat chars = cursor.charFormat();
    const QTextBlock block = document.findBlock(at);
    const QTextBlockFormat para = block.blockFormat();
    if (name == "bold")
        return chars.fontWeight() == QFont::Bold;
    if (name == "italic")
        return chars.fontItalic();
    if (name == "underline")
        return int(chars.underlineStyle());
    if (name == "strike")
        return chars.fontStrikeOut();
    if (name == "family")
        return rtf::fontFamily(chars);
    if (name == "asianFamily")
        return chars.stringProperty(rtf::AsianFontFamily);
    if (name == "complexFamily")
        return chars.stringProperty(rtf::ComplexFontFamily);
    if (name == "fontTraits") {
        const auto traits = rtf::FontTraits::unpacked(chars.intProperty(rtf::FontTraitsProperty));
        return QString("%1 %2 %3").arg(traits.kind).arg(traits.pitch).arg(traits.charset);
    }
    if (name == "noDefaultFont")
        return document.rootFrame()->frameFormat().boolProperty(rtf::NoDefaultFont);
    if (name == "size")
        return chars.fontPointSize();
    if (name == "colour")
        return chars.hasProperty(QTextFormat::ForegroundBrush) ? chars.foreground().color().name()
                                                               : QString("auto");
    if (name == "background")
        return chars.hasProperty(QTextFormat::BackgroundBrush) ? chars.background().color().name()
                                                               : QString("none");
    if (name == "vertical")
        return int(chars.verticalAlignment());
    if (name == "offset")
        return rtf::baselineOffsetTwips(chars);
    if (name == "qtOffset")
        return qRound(chars.baselineOffset());
    if (name == "caps")
        return int(chars.fontCapitalization());
    if (name == "href")
        return chars.isAnchor() ? chars.anchorHref() : QString("none");
    if (name == "alignment")
        return int(para.alignment() & Qt::AlignHorizontal_Mask);
    if (name == "margins")
        return QString("%1 %2 %3 %4 %5")
            .arg(para.leftMargin())
            .arg(para.rightMargin())
            .arg(para.textIndent())
            .arg(para.topMargin())
            .arg(para.bottomMargin());
    if (name == "list")
        return block.textList() ? QString("%1/%2")
                                      .arg(int(block.textList()->format().style()))
                                      .arg(block.textList()->format().indent())
                                : QString("none");
    if (name == "shading") {
        const QTextTable* table = QTextCursor(block).currentTable();
        const QBrush cell =
            table ? table->cellAt(block.position()).format().background() : QBrush();
        return QString("%1 %2").arg(
            para.background().style() == Qt::NoBrush ? "none" : para.background().color().name(),
            cell.style() == Qt::NoBrush ? "none" : cell.color().name());
    }
    if (name == "tabs") {
        QStringList tabs;
        for (const QTextOption::Tab& tab : para.tabPositions())
            tabs += QString("%1 %2").arg(tab.position).arg(int(tab.type));
        return tabs.join(", ") + " leaders " + para.stringProperty(rtf::TabLeadersProperty);
    }
    if (name == "listText")
        return block.textList() ? block.textList()->itemText(block) : QString("none");
    if (name == "listStart")
        return block.textList() ? block.textList()->format().intProperty(rtf::ListStartProperty)
                                : -1;
    if (name == "underlineKind")
        return chars.intProperty(rtf::UnderlineKindProperty);
    if (name == "sameList")
        return block.textList() && block.textList() == document.findBlock(0).textList();
    if (name == "table") {
        QTextTable* table = QTextCursor(block).currentTable();
        return table ? QString("%1x%2").arg(table->rows()).arg(table->columns()) : QString("none");
    }
    if (name == "span") {
        QTextTable* table = QTextCursor(block).currentTable();
        if (!table)
            return QString("none");
        const QTextTableCell cell = table->cellAt(block.position());
        return QString("%1x%2").arg(cell.rowSpan()).arg(cell.columnSpan());
    }
    // In points at 96 units an inch: padding top left bottom right, each border's width and
    // style, the table's left margin.
    if (name == "cell") {
        QTextTable* table = QTextCursor(block).currentTable();
        if (!table)
            return QString("none");
        const QTextTableCellFormat f = table->cellAt(block.position()).format().toTableCellFormat();
        const auto pt = [](double units) { return QString::number(units * 0.75); };
        return QString("pad %1 %2 %3 %4 border %5/%6 %7/%8 %9/%10 %11/%12 table %13")
            .arg(pt(f.topPadding()), pt(f.leftPadding()), pt(f.bottomPadding()),
                 pt(f.rightPadding()), pt(f.topBorder()))
            .arg(int(f.topBorderStyle()))
            .arg(pt(f.leftBorder()))
            .arg(int(f.leftBorderStyle()))
            .arg(pt(f.bottomBorder()))
            .arg(int(f.bottomBorderStyle()))
            .arg(pt(f.rightBorder()))
            .arg(int(f.rightBorderStyle()))
            .arg(pt(table->format().leftMargin()));
    }
    if (name == "nested") {
        QTextTable* table = QTextCursor(block).currentTable();
        int depth = 0;
        for (QTextFrame* frame = table; frame; frame = frame->parentFrame())
            depth += qobject_cast<QTextTable*>(frame) ? 1 : 0;
        return depth;
    }
    if (name == "picture") {
        if (!chars.isImageFormat())
            return QString("none");
        const QTextImageFormat image = chars.toImageFormat();
        const bool drawn = !document.resource(QTextDocument::ImageResource, QUrl(image.name()))
                                .value<QImage>()
                                .isNull();
        return QString("%1 %2x%3 %4")
            .arg(image.intProperty(rtf::PictureKindProperty))
            .arg(image.width())
            .arg(image.height())
            .arg(drawn && !image.property(rtf::PictureData).toByteArray().isEmpty() ? "kept"
                                                                                    : "lost");
    }
    return QVariant();
}

} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void readsConstruct_data();
    void readsConstruct();
    void readsWithoutDefaultFont();
    void pictureKeepsItsBytes();
    void readingTurnsUndoBackOn();
    void insertKeepsTheTextAround();
    void looksLikeRtf_data();
    void looksLikeRtf();
};

void TestRtfReader::readsConstruct_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");

    const auto row = [](const char* name, const QByteArray& body, const QString& text, int at = 0,
                        const QString& property = {}, const QVariant& value = {}) {
        QTest::newRow(name) << document(body) << text << at << property << value;
    };
    // Structure
    row("text", "Hello", "Hello");
    row("paragraphs, last one ended", "a\\par b\\par", "a\nb");
    row("empty paragraph kept", "a\\par\\par b", "a\n\nb");
    row("line break", "a\\line b", "a\nb");
    row("tab", "a\\tab b", "a\tb");
    row("page and section breaks", "a\\page b\\sect c", "a\nb\nc");
    row("escaped braces and backslash", "\\{a\\}\\\\", "{a}\\");
    row("control word ends at blank", "\\b a", "a", 0, "bold", true);
    row("line ends in text ignored", "a\r\nb", "ab");
    row("unknown word ignored", "a\\foo12 b", "ab");
    row("unknown ignorable destination skipped", "a{\\*\\foo b{c}}d", "ad");
    row("unknown destination shown", "a{\\foo b}c", "abc");
    row("binary data skipped", "a{\\*\\foo\\bin3 }}{}b", "ab");
    row("text after the document ignored", "a}b{\\b c}", "a");
    // Character formatting
    row("bold", "a{\\b b}c", "abc", 1, "bold", true);
    row("bold ends with its group", "a{\\b b}c", "abc", 2, "bold", false);
    row("bold off", "\\b a\\b0 b", "ab", 1, "bold", false);
    row("plain", "\\b\\i a\\plain b", "ab", 1, "bold", false);
    row("italic", "\\i a", "a", 0, "italic", true);
    row("underline", "\\ul a", "a", 0, "underline", int(QTextCharFormat::SingleUnderline));
    row("underline double", "\\uldb a", "a", 0, "underline", int(QTextCharFormat::SingleUnderline));
    row("underline dotted", "\\uld a", "a", 0, "underline", int(QTextCharFormat::DotLine));
    row("underline wave", "\\ulwave a", "a", 0, "underline", int(QTextCharFormat::WaveUnderline));
    row("underline none", "\\ul a\\ulnone b", "ab", 1, "underline", 0);
    // Qt shows these as its nearest; the file's kind used to be lost.
    row("double underline's kind kept", "\\uldb a", "a", 0, "underlineKind",
        int(rtf::UnderlineKind::Double));
    row("word underline's kind kept", "\\ulw a", "a", 0, "underlineKind",
        int(rtf::UnderlineKind::Words));
    row("underline kind ends with the underline", "\\ulw a\\ulnone\\ul b", "ab", 1, "underlineKind",
        0);
    row("underline off", "\\ul a\\ul0 b", "ab", 1, "underline", 0);
    row("strike", "\\strike a", "a", 0, "strike", true);
    row("double strike", "\\striked1 a", "a", 0, "strike", true);
    row("font", "\\f1 a", "a", 0, "family", "Arial");
    row("default font", "a", "a", 0, "family", "Times New Roman");
    row("plain takes the default font", "\\f1\\plain a", "a", 0, "family", "Times New Roman");
    row("font's kind, pitch and character set kept", "\\f3 a", "a", 0, "fontTraits", "0 0 134");
    row("font's kind", "\\f1 a", "a", 0, "fontTraits", "2 0 0");
    // \\f after \\dbch used to replace the Latin font with the East Asian one.
    row("east asian font slot", "\\f1\\dbch\\f3 a", "a", 0, "family", "Arial");
    row("east asian font", "\\f1\\dbch\\f3 a", "a", 0, "asianFamily", "SimSun");
    row("east asian font by af", "\\hich\\af1\\dbch\\af3\\loch\\f1 a", "a", 0, "asianFamily",
        "SimSun");
    row("complex script font", "\\rtlch\\af6\\ltrch\\f1 a", "a", 0, "complexFamily", "Arial Cyr");
    row("document with a default font", "a", "a", 0, "noDefaultFont", false);
    row("size", "\\fs36 a", "a", 0, "size", 18.0);
    row("default size", "a", "a", 0, "size", 12.0);
    row("colour", "\\cf1 a", "a", 0, "colour", "#ff0000");
    row("automatic colour", "\\cf1 a\\cf0 b", "ab", 1, "colour", "auto");
    row("background", "\\cb2 a", "a", 0, "background", "#0000ff");
    row("highlight", "\\highlight1 a", "a", 0, "background", "#ff0000");
    row("raised", "\\up6 a", "a", 0, "offset", 60);
    row("raised in Qt's terms", "\\fs20\\up10 a", "a", 0, "qtOffset", 50);
    row("lowered", "\\dn4 a", "a", 0, "offset", -40);
    row("superscript", "\\super a", "a", 0, "vertical", int(QTextCharFormat::AlignSuperScript));
    row("subscript", "\\sub a", "a", 0, "vertical", int(QTextCharFormat::AlignSubScript));
    row("no super or sub", "\\super a\\nosupersub b", "ab", 1, "vertical", 0);
    row("capitals", "\\caps a", "a", 0, "caps", int(QFont::AllUppercase));
    row("small capitals", "\\scaps a", "a", 0, "caps", int(QFont::SmallCaps));
    row("hidden text left out", "a{\\v secret}b", "ab");
    // Paragraph formatting
    row("left aligned", "\\ql a", "a", 0, "alignment", int(Qt::AlignLeft));
    row("right aligned", "\\qr a", "a", 0, "alignment", int(Qt::AlignRight));
    row("centred", "\\qc a", "a", 0, "alignment", int(Qt::AlignHCenter));
    row("justified", "\\qj a", "a", 0, "alignment", int(Qt::AlignJustify));
    // Lengths used to come out at 72/96 of their size: twips taken for points.
    row("indents and spacing", "\\li720\\ri360\\fi-180\\sb240\\sa120 a", "a", 0, "margins",
        "48 24 -12 16 8");
    row("one inch of indent is 96 of the document's units", "\\li1440 a", "a", 0, "margins",
        "96 0 0 0 0");
    row("paragraph format at its end applies", "a\\qc\\par", "a", 0, "alignment",
        int(Qt::AlignHCenter));
    row("pard resets", "\\qc a\\par\\pard b", "a\nb", 2, "alignment", int(Qt::AlignLeft));
    // Tab stops used to be dropped: text after a tab went to Qt's default stops.
    row("tab stops of every kind", "\\tx720\\tqc\\tx2160\\tqr\\tldot\\tx4320\\tqdec\\tx5760 a", "a",
        0, "tabs",
        QString("48 %1, 144 %2, 288 %3, 384 %4 leaders 0010")
            .arg(int(QTextOption::LeftTab))
            .arg(int(QTextOption::CenterTab))
            .arg(int(QTextOption::RightTab))
            .arg(int(QTextOption::DelimiterTab)));
    // Both used to be dropped.
    row("paragraph shading", "\\cbpat2 a", "a", 0, "shading", "#0000ff none");
    row("cell shading", "\\trowd\\clcbpat1\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row",
        "\na\nb\n", 1, "shading", "none #ff0000");
    // Merged cells used to stay apart, each with its own borders.
    row("cells merged across",
        "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000\\intbl a\\cell\\cell b\\cell\\row",
        "\na\nb\n", 1, "span", "1x2");
    row("cells merged down",
        "\\trowd\\clvmgf\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
        "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl\\cell c\\cell\\row",
        "\na\nb\nc\n", 1, "span", "2x1");
    row("cell shading is the cell's own",
        "\\trowd\\clcbpat1\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row", "\na\nb\n", 3,
        "shading", "none none");
    row("tab stops end with the paragraph", "\\tx720 a\\par\\pard b", "a\nb", 2, "tabs",
        " leaders ");
    // Both used to come back left-aligned with no margins.
    row("last paragraph without par keeps its format", "a\\par\\pard\\qc\\li720 b", "a\nb", 2,
        "margins", "48 0 0 0 0");
    row("last paragraph format in its own group", "a\\par{\\pard\\qr b}", "a\nb", 2, "alignment",
        int(Qt::AlignRight));
    row("paragraph style", "\\pard\\s1 a", "a", 0, "alignment", int(Qt::AlignHCenter));
    // Other readers show a style's own size, weight, slant, underline, colour, font, spacing
    // and indents only where the text repeats them (a style's own size used to give 16 pt).
    row("paragraph style's own size shows only when repeated", "\\pard\\s1 a", "a", 0, "size",
        12.0);
    row("paragraph style's own size repeated", "\\pard\\s1\\fs32 a", "a", 0, "size", 16.0);
    row("paragraph style takes its base's bold", "\\pard\\s3 a", "a", 0, "bold", true);
    row("paragraph style's own indent shows only when repeated", "\\pard\\s3 a", "a", 0, "margins",
        "0 0 0 0 0");
    row("paragraph style takes its base's alignment", "\\pard\\s3 a", "a", 0, "alignment",
        int(Qt::AlignHCenter));
    // A character style used to reset the run: bold text came back plain.
    row("character style keeps the run's own formatting", "\\b\\cs2 a", "a", 0, "bold", true);
    row("character style's own strike-through", "\\cs4 a", "a", 0, "strike", true);
    row("character style takes its base's italic", "\\cs4 a", "a", 0, "italic", true);
    row("character style ends with plain", "\\cs4 a\\plain b", "ab", 1, "strike", false);
    // Lists
    row("legacy bullet", "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}a\\par", "a", 0,
        "list", QString("%1/1").arg(int(QTextListFormat::ListDisc)));
    row("legacy numbers", "{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}a\\par", "a", 0, "list",
        QString("%1/1").arg(int(QTextListFormat::ListDecimal)));
    row("legacy items share a list", "{\\*\\pn\\pnlvlblt}a\\par{\\*\\pn\\pnlvlblt}b\\par", "a\nb",
        2, "sameList", true);
    row("list table bullet", BulletList + "{\\listtext\\'b7\\tab}\\ls1 a\\par", "a", 0, "list",
        QString("%1/1").arg(int(QTextListFormat::ListDisc)));
    // Indents kept as block margins used to add to Qt's own list indent: text twice as far in.
    row("list item indent is the list's and the rest", BulletList + "\\li720\\fi-360\\ls1 a\\par",
        "a", 0, "margins", "8 0 0 0 0");
    row("list item keeps the indent beyond the list's",
        BulletList + "\\li2100\\fi-360\\ls1\\ilvl1 a\\par", "a", 0, "margins", "60 0 0 0 0");
    row("legacy list item indent", "{\\*\\pn\\pnlvlblt}\\li1200\\fi-360 a\\par", "a", 0, "margins",
        "40 0 0 0 0");
    row("list table level", BulletList + "\\ls1\\ilvl1 a\\par", "a", 0, "list",
        QString("%1/2").arg(int(QTextListFormat::ListLowerAlpha)));
    // Qt numbers every list from 1; the start used to be lost.
    // Both used to show as "1." and as a disc.
    row("list number's own prefix and suffix", ShapedList + "\\ls1 a\\par", "a", 0, "listText",
        "(1)");
    row("list bullet's nearest shape", ShapedList + "\\ls2 a\\par", "a", 0, "list",
        QString("%1/1").arg(int(QTextListFormat::ListCircle)));
    row("list table start number kept", BulletList + "\\ls3 a\\par", "a", 0, "listStart", 5);
    row("legacy list start number kept", "{\\*\\pn\\pnlvlbody\\pndec\\pnstart4}a\\par", "a", 0,
        "listStart", 4);
    row("list table numbers", BulletList + "\\ls2 a\\par", "a", 0, "list",
        QString("%1/1").arg(int(QTextListFormat::ListDecimal)));
    row("list continues after other text", BulletList + "\\ls2 a\\par\\pard b\\par\\ls2 c\\par",
        "a\nb\nc", 4, "sameList", true);
    row("undefined list shows bullets", "\\ls9 a\\par", "a", 0, "list",
        QString("%1/1").arg(int(QTextListFormat::ListDisc)));
    row("pard ends the list", BulletList + "\\ls1 a\\par\\pard b", "a\nb", 2, "list", "none");
    // Tables
    row("table", "x\\par\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row\\pard c",
        "x\na\nb\nc", 2, "table", "1x2");
    row("table rows",
        "x\\par\\trowd\\cellx1000\\intbl a\\cell\\row\\trowd\\cellx1000\\intbl b\\cell\\row",
        "x\na\nb\n", 4, "table", "2x1");
    // An empty paragraph ended by \\cell used to lose its alignment, indents and spacing.
    row("empty cell keeps its paragraph format",
        "\\trowd\\cellx1000\\pard\\plain\\intbl\\qj\\li720\\sb120 \\f0\\fs24 \\cell\\row", "\n\n",
        1, "margins", "48 0 0 8 0");
    row("empty last paragraph of a cell kept",
        "\\trowd\\cellx1000\\pard\\intbl a\\par\\qc\\cell\\row", "\na\n\n", 3, "alignment",
        int(Qt::AlignHCenter));
    row("text after table", "x\\par\\trowd\\cellx1000\\intbl a\\cell\\row\\pard b", "x\na\nb", 4,
        "table", "none");
    // Qt keeps a block before a table that starts the document.
    row("table first", "\\trowd\\cellx1000\\intbl a\\cell\\row", "\na\n", 1, "table", "1x1");
    // Each used to be dropped: every table had the same thin borders and padding.
    row("row gap pads the cells, the table stands out by it",
        "\\trowd\\trgaph108\\trleft-108\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row",
        "\na\nb\n", 1, "cell", "pad 0 5.4 0 5.4 border 0/0 0/0 0/0 0/0 table -10.8");
    row("cell padding, Word's left and top swapped",
        "\\trowd\\trpaddl40\\trpaddfl3\\clpadt60\\clpadft3\\clpadl20\\clpadfl3\\clpadb80\\cellx1000"
        "\\intbl a\\cell\\row",
        "\na\n", 1, "cell", "pad 1 3 4 0 border 0/0 0/0 0/0 0/0 table -2");
    row("cell borders, and the row's where the cell has none",
        "\\trowd\\trbrdrl\\brdrs\\brdrw20\\trbrdrv\\brdrdot\\brdrw10\\clbrdrt\\brdrdb\\brdrw10"
        "\\clbrdrb\\brdrdash\\brdrw40\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row",
        "\na\nb\n", 1, "cell",
        QString("pad 0 0 0 0 border 1.5/%1 1/%2 2/%3 0.5/%4 table 0")
            .arg(int(QTextFrameFormat::BorderStyle_Double))
            .arg(int(QTextFrameFormat::BorderStyle_Solid))
            .arg(int(QTextFrameFormat::BorderStyle_Dashed))
            .arg(int(QTextFrameFormat::BorderStyle_Dotted)));
    row("nested table",
        "\\trowd\\cellx4000\\pard\\intbl a\\par\\itap2 x\\nestcell y\\nestcell{\\*\\nesttableprops"
        "\\trowd\\cellx1000\\cellx2000\\nestrow}\\pard\\intbl\\itap1 \\cell\\row",
        "\na\nx\ny\n\n", 3, "nested", 2);
    // Pictures
    row("png", pict("\\pngblip", encoded(sampleImage(), "PNG"), "\\picwgoal300\\pichgoal150"),
        "\uFFFC", 0, "picture", QString("%1 20x10 kept").arg(int(rtf::PictureKind::Png)));
    row("png at its own size", pict("\\pngblip", encoded(sampleImage(), "PNG")), "\uFFFC", 0,
        "picture", QString("%1 4x2 kept").arg(int(rtf::PictureKind::Png)));
    row("png scaled",
        pict("\\pngblip", encoded(sampleImage(), "PNG"),
             "\\picwgoal300\\pichgoal150\\picscalex50\\picscaley200"),
        "\uFFFC", 0, "picture", QString("%1 10x20 kept").arg(int(rtf::PictureKind::Png)));
    row("jpeg", pict("\\jpegblip", encoded(sampleImage(), "JPG"), "\\picwgoal300\\pichgoal150"),
        "\uFFFC", 0, "picture", QString("%1 20x10 kept").arg(int(rtf::PictureKind::Jpeg)));
    row("device-independent bitmap",
        pict("\\dibitmap0", encoded(sampleImage(), "BMP").mid(14), "\\picw4\\pich2"), "\uFFFC", 0,
        "picture", QString("%1 4x2 kept").arg(int(rtf::PictureKind::Bitmap)));
    row("device-dependent bitmap",
        pict("\\wbitmap0", QByteArray(4, '\xff'), "\\picw8\\pich2\\picbpp1\\picwbmp2"), "\uFFFC", 0,
        "picture", QString("%1 8x2 kept").arg(int(rtf::PictureKind::Png)));
    row("emf placeholder", pict("\\emfblip", emfBytes(), "\\picwgoal1440\\pichgoal720"), "\uFFFC",
        0, "picture", QString("%1 96x48 kept").arg(int(rtf::PictureKind::Emf)));
    row("wmf placeholder", pict("\\wmetafile8", QByteArray(40, '\x01'), "\\picw2540\\pich1270"),
        "\uFFFC", 0, "picture", QString("%1 96x48 kept").arg(int(rtf::PictureKind::Wmf)));
    row("binary picture data",
        "{\\pict\\pngblip\\bin" + QByteArray::number(encoded(sampleImage(), "PNG").size()) + " " +
            encoded(sampleImage(), "PNG") + "}",
        "\uFFFC", 0, "picture", QString("%1 4x2 kept").arg(int(rtf::PictureKind::Png)));
    row("shape picture preferred",
        "{\\*\\shppict" + pict("\\pngblip", encoded(sampleImage(), "PNG")) + "}{\\nonshppict" +
            pict("\\wmetafile8", QByteArray(40, '\x01')) + "}",
        "\uFFFC", 0, "picture", QString("%1 4x2 kept").arg(int(rtf::PictureKind::Png)));
    row("undecodable picture dropped", pict("\\pngblip", "nonsense"), "");
    row("object shows its result",
        "a{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}{\\result b}}c", "abc");
    // Fields
    row("hyperlink", "{\\field{\\*\\fldinst HYPERLINK \"http://example.org/\"}{\\fldrslt link}}",
        "link", 0, "href", "http://example.org/");
    row("hyperlink to a place", "{\\field{\\*\\fldinst HYPERLINK \\\\l \"top\"}{\\fldrslt up}}",
        "up", 0, "href", "#top");
    row("hyperlink ends with its result", "{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt a}}b", "ab",
        1, "href", "none");
    row("other fields show their result", "{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}", "3", 0,
        "href", "none");
    row("symbol field", "{\\field{\\*\\fldinst SYMBOL 65 \\\\f \"Symbol\"}{\\fldrslt }}", "A");
    // Special characters
    row("special characters",
        "\\emdash\\endash\\emspace\\enspace\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\-\\_",
        QString::fromUtf8("\u2014\u2013\u2003\u2002\u2022\u2018\u2019\u201c\u201d\u00ad\u2011"));
    row("non-breaking space", "a\\~b", "a b");
    // Character sets
    row("unicode with fallback", "\\u8364?", QString::fromUtf8("\u20ac"));
    row("unicode skip count", "\\uc2\\u8364\\'80\\'80a", QString::fromUtf8("\u20aca"));
    row("unicode skip of zero", "\\uc0\\u8364 a", QString::fromUtf8("\u20aca"));
    row("unicode skip ends with group", "{\\uc3\\u8364}a", QString::fromUtf8("\u20aca"));
    row("negative unicode", "\\u-3913?", QString(QChar(0xf0b7)));
    row("surrogate pair", "\\u-10179?\\u-9047?", QString::fromUtf8("\U0001F4A9"));
    row("upr reads its unicode half", "{\\upr{a}{\\*\\ud{\\u946?}}}", QString::fromUtf8("\u03b2"));
    row("windows-1252", "\\'93a\\'94", QString::fromUtf8("\u201ca\u201d"));
    row("ansicpg", "\\ansicpg1251\\f8\\'c0", QString::fromUtf8("\u0410"));
    row("mac", "\\mac\\f8\\'8a", QString::fromUtf8("\u00e4"));
    row("pc", "\\pc\\f8\\'81", QString::fromUtf8("\u00fc"));
    row("pca", "\\pca\\f8\\'9b", QString::fromUtf8("\u00f8"));
    row("font charset", "\\f6\\'c0", QString::fromUtf8("\u0410"));
    row("font code page", "\\f7\\'e1", QString::fromUtf8("\u03b1"));
    row("shift-jis", "\\f2\\'82\\'a0", QString::fromUtf8("\u3042"));
    row("shift-jis trail byte as text", "\\f2\\'83n", QString::fromUtf8("\u30cf"));
    row("gbk", "\\f3\\'c4\\'e3", QString::fromUtf8("\u4f60"));
    row("korean", "\\f4\\'c7\\'d1", QString::fromUtf8("\ud55c"));
    row("big5", "\\f5\\'a4\\'a4", QString::fromUtf8("\u4e2d"));
    // The Symbol font's bytes used to read as private-use characters that no other font draws.
    row("symbol font bullet", "{\\f10 \\'b7}", QString::fromUtf8("\u2022"));
    row("symbol font greek and signs", "{\\f10 a\\'b9p}", QString::fromUtf8("\u03b1\u2260\u03c0"));
    row("symbol font by private-use number", "{\\f10\\u-3913?}", QString::fromUtf8("\u2022"));
    row("symbol font keeps its name", "{\\f10 a}", QString::fromUtf8("\u03b1"), 0, "family",
        "Symbol");
    row("other symbol fonts stay private", "{\\f11 \\'a7}", QString(QChar(0xf0a7)));
    // Text outside the body
    row("headers and footers left out", "{\\header h}{\\footerl f}a", "a");
    row("footnote left out, its mark kept",
        "a{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} note}b", "a1b");
    row("annotation left out",
        "a{\\*\\atnid me}{\\*\\atnauthor Me}\\chatn{\\*\\annotation\\pard x}b", "ab");
    row("document information left out", "{\\info{\\title T}{\\author A}}a", "a");
}

void TestRtfReader::readsWithoutDefaultFont()
{
    // Text that names no font used to come back in a font of our choosing.
    QTextDocument document;
    rtf::readRtf(document, "{\\rtf1\\ansi{\\fonttbl{\\f1 Arial;}}a{\\f1 b}}");
    QCOMPARE(::property(document, 0, "family"), QString());
    QCOMPARE(::property(document, 1, "family"), QString("Arial"));
    QCOMPARE(::property(document, 0, "noDefaultFont"), true);
}

void TestRtfReader::readsConstruct()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(QString, property);
    QFETCH(QVariant, value);

    QTextDocument document;
    rtf::readRtf(document, input);
    QCOMPARE(document.toPlainText(), text);
    if (!property.isEmpty())
        QCOMPARE(::property(document, at, property), value);
}

void TestRtfReader::pictureKeepsItsBytes()
{
    const QByteArray png = encoded(sampleImage(), "PNG");
    const QByteArray emf = emfBytes();
    QTextDocument document;
    rtf::readRtf(document, ::document(pict("\\pngblip", png) + pict("\\emfblip", emf)));
    QTextCursor cursor(&document);
    cursor.setPosition(1);
    QCOMPARE(cursor.charFormat().property(rtf::PictureData).toByteArray(), png);
    cursor.setPosition(2);
    const QTextImageFormat placeholder = cursor.charFormat().toImageFormat();
    QCOMPARE(placeholder.property(rtf::PictureData).toByteArray(), emf);
    const QImage drawn =
        document.resource(QTextDocument::ImageResource, QUrl(placeholder.name())).value<QImage>();
    QVERIFY(!drawn.isNull());
    QCOMPARE(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), QColor(0xe8, 0xe8, 0xe8));
}

void TestRtfReader::readingTurnsUndoBackOn()
{
    QTextDocument document;
    document.setPlainText("before");
    rtf::readRtf(document, ::document("a\\par b"));
    QVERIFY(document.isUndoRedoEnabled());
    QVERIFY(!document.isUndoAvailable());
    QCOMPARE(document.toPlainText(), "a\nb");
}

void TestRtfReader::insertKeepsTheTextAround()
{
    QTextDocument document;
    document.setPlainText("xy");
    QTextCursor cursor(&document);
    cursor.setPosition(1);
    rtf::insertRtf(cursor, ::document("{\\b a}\\par b"));
    QCOMPARE(document.toPlainText(), "xa\nby");
    QCOMPARE(cursor.position(), 4);
    QCOMPARE(::property(document, 1, "bold"), true);
    document.undo();
    QCOMPARE(document.toPlainText(), "xy");
}

void TestRtfReader::looksLikeRtf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("rtf");
    QTest::newRow("rtf") << QByteArray("{\\rtf1 a}") << true;
    QTest::newRow("after white space") << QByteArray(" \r\n{\\rtf1 a}") << true;
    QTest::newRow("text") << QByteArray("hello") << false;
    QTest::newRow("other group") << QByteArray("{\\foo}") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestRtfReader::looksLikeRtf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, rtf);
    QCOMPARE(rtf::looksLikeRtf(bytes), rtf);
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
