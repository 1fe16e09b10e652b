/*
 * Wraps short RTF bodies in a complete document, reads them with the RTF reader and compares the
 * plain text, and optionally one named property, with a table row. A test's data function calls
 * addColumns first and then row for its cases; its test function calls readsSnippet, which reads
 * the input into an empty QTextDocument and asks property for the value. The column names and
 * their order tie these three together, so a change to one needs the same change in the others.
 * The list tables and picture helpers supply pieces to put into a body.
 */
#pragma once

// RTF snippets for the reader's tests: a document around a body, and what the reader made of
// one character or paragraph of it, by name.

#include "platform/rtf/baselineoffset.h"
#include "platform/rtf/listitems.h"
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

namespace snippets {

// The format is a name that QImage::save knows, such as "PNG". The buffer writes straight into
// bytes, which is why bytes is declared before it and outlives it.
inline QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QImage sampleImage()
{
    // Width and height differ, so a reader that swapped them would give a different size.
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// A metafile header is enough: the reader keeps the bytes and draws a placeholder.
inline QByteArray emfBytes()
{
    // An EMF header starts with record type 1 and carries the signature " EMF" at byte 40. Four
    // bytes replace four, so the length stays 88.
    QByteArray bytes(88, '\0');
    bytes[0] = 1;
    bytes.replace(40, 4, " EMF");
    return bytes;
}

// Kind and sizing are control words with their backslashes, pasted in as they are. The space ends
// the last of them: without it, \picw4 followed by the hex digits 89 would be read as \picw489.
inline QByteArray pict(const QByteArray& kind, const QByteArray& bytes,
                       const QByteArray& sizing = {})
{
    return "{\\pict" + kind + sizing + " " + bytes.toHex() + "}";
}

// Bodies refer to these tables by number: \cf1 is red and \cf2 blue, as the empty first entry is
// the automatic colour 0. Text that names no font falls to \f0 through \deff0. Styles 3, 4 and 6
// are based on others, so they test inheritance: \s3 adds italic and an indent to the centred bold
// of \s1. The body goes before the last brace and must keep its own braces balanced.
inline QByteArray document(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}"
           "{\\f2\\fcharset128 MS Gothic;}{\\f3\\fcharset134 SimSun;}{\\f4\\fcharset129 Gulim;}"
           "{\\f5\\fcharset136 MingLiU;}{\\f6\\fcharset204 Arial Cyr;}{\\f7\\cpg1253 Greek;}"
           "{\\f10\\fcharset2 Symbol;}{\\f11\\fcharset2 Wingdings;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
           "{\\stylesheet{\\s0 Normal;}{\\s1\\qc\\b\\fs32 Heading;}{\\*\\cs2\\i Emphasis;}"
           "{\\s3\\sbasedon1\\i\\li720 Subheading;}{\\*\\cs4\\sbasedon2\\strike Struck;}"
           "{\\s5\\li720\\fi360\\sb120\\sa240 Spaced;}{\\s6\\sbasedon5\\qr Under spaced;}}" +
           body + "}";
}

// Put in front of a body, whose paragraphs then choose a list with \ls1 to \ls3: a bullet with a
// lettered second level, a numbered list, and one numbered from 5. A level text begins with its
// length: \'02\'00. is two characters, the number of level 0 and a dot, so "1.", and \levelnumbers
// says that the number is the first of them.
inline const QByteArray BulletList =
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

// A numbered level with its number in brackets, a bullet of the circle shape and a dash.
inline const QByteArray ShapedList =
    "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'03(\\'00);}}\\listid1}"
    "{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01o;}}\\listid2}"
    "{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8211 ?;}}\\listid3}}"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}"
    "{\\listoverride\\listid3\\ls3}}";

// Two levels whose second shows its parent's number too: "1.2.", the second in lower roman.
inline const QByteArray OutlineList =
    "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}"
    "{\\listlevel\\levelnfc2{\\leveltext\\'04\\'00.\\'01.;}{\\levelnumbers\\'01\\'03;}}\\listid1}}"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}";

// Gives one property of the character or paragraph at a position counted from 0. The result's type
// depends on the name: bool, number or a string made up for comparison, with "none" or -1 in
// several cases where the thing asked for is not there.
inline QVariant property(QTextDocument& document, int at, const QString& name)
{
    QTextCursor cursor(&document);
    // charFormat describes the character before the cursor, so the cursor goes one past it. The
    // block is looked up with the position itself, as one further may already be the next
    // paragraph.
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
    // The traits are stored packed in one integer; they are unpacked here so that a row can spell
    // them out as kind, pitch and charset.
    if (name == "fontTraits") {
        const auto traits = rtf::FontTraits::unpacked(chars.intProperty(rtf::FontTraitsProperty));
        return QString("%1 %2 %3").arg(traits.kind).arg(traits.pitch).arg(traits.charset);
    }
    if (name == "noDefaultFont")
        return document.rootFrame()->frameFormat().boolProperty(rtf::NoDefaultFont);
    if (name == "size")
        return chars.fontPointSize();
    // Asking for the property first tells text with no colour of its own, "auto", from text set to
    // black, "#000000".
    if (name == "colour")
        return chars.hasProperty(QTextFormat::ForegroundBrush) ? chars.foreground().color().name()
                                                               : QString("auto");
    if (name == "background")
        return chars.hasProperty(QTextFormat::BackgroundBrush) ? chars.background().color().name()
                                                               : QString("none");
    if (name == "vertical")
        return int(chars.verticalAlignment());
    // The offset in twips, as the rtf code works it out from the format; qtOffset below is Qt's
    // own percentage of the font height, rounded to a whole number.
    if (name == "offset")
        return rtf::baselineOffsetTwips(chars);
    if (name == "qtOffset")
        return qRound(chars.baselineOffset());
    if (name == "caps")
        return int(chars.fontCapitalization());
    if (name == "href")
        return chars.isAnchor() ? chars.anchorHref() : QString("none");
    // The mask drops the vertical flags, so a row can name the horizontal alignment alone.
    if (name == "alignment")
        return int(para.alignment() & Qt::AlignHorizontal_Mask);
    if (name == "pageBreak")
        return bool(para.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    if (name == "margins")
        return QString("%1 %2 %3 %4 %5")
            .arg(para.leftMargin())
            .arg(para.rightMargin())
            .arg(para.textIndent())
            .arg(para.topMargin())
            .arg(para.bottomMargin());
    // A list's style and its level from 0.
    if (name == "list")
        return block.textList() ? QString("%1/%2")
                                      .arg(int(block.textList()->format().style()))
                                      .arg(rtf::listLevel(block.textList()->format()))
                                : QString("none");
    // Where a list item's text starts: its margin and what its list adds.
    if (name == "listItemLeft")
        return block.textList() ? para.leftMargin() +
                                      document.indentWidth() * block.textList()->format().indent()
                                : -1.0;
    // The paragraph's own background comes first, then that of the table cell around it. Outside a
    // table the cell brush stays empty, so the value still has two parts, such as "#ff0000 none".
    if (name == "shading") {
        const QTextTable* table = QTextCursor(block).currentTable();
        const QBrush cell =
            table ? table->cellAt(block.position()).format().background() : QBrush();
        return QString("%1 %2").arg(
            para.background().style() == Qt::NoBrush ? "none" : para.background().color().name(),
            cell.style() == Qt::NoBrush ? "none" : cell.color().name());
    }
    // Tabs are joined as position and type. A paragraph with neither tabs nor leaders gives "
    // leaders ", not an empty string.
    if (name == "tabs") {
        QStringList tabs;
        for (const QTextOption::Tab& tab : para.tabPositions())
            tabs += QString("%1 %2").arg(tab.position).arg(int(tab.type));
        return tabs.join(", ") + " leaders " + para.stringProperty(rtf::TabLeadersProperty);
    }
    if (name == "listText")
        return block.textList() ? rtf::listItemText(block) : QString("none");
    // -1 means no list at all; a list that stores no start number gives 0, which is what
    // intProperty returns for an unset property.
    if (name == "listStart")
        return block.textList() ? block.textList()->format().intProperty(rtf::ListStartProperty)
                                : -1;
    if (name == "underlineKind")
        return chars.intProperty(rtf::UnderlineKindProperty);
    // Compares with the list of the first paragraph. The first half of the test keeps two
    // paragraphs outside lists, both null, from counting as the same list.
    if (name == "sameList")
        return block.textList() && block.textList() == document.findBlock(0).textList();
    if (name == "table") {
        // currentTable is the innermost table around the block, so inside a nested table the size
        // is that of the inner one.
        QTextTable* table = QTextCursor(block).currentTable();
        return table ? QString("%1x%2").arg(table->rows()).arg(table->columns()) : QString("none");
    }
    if (name == "span") {
        QTextTable* table = QTextCursor(block).currentTable();
        if (!table)
            return QString("none");
        // Any position in a merged cell finds the whole cell, so the spans are those of the merge;
        // a plain cell gives "1x1".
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
        // 72 points and 96 units both make an inch, so the factor is 0.75: 20 units are 15 points.
        const auto pt = [](double units) { return QString::number(units * 0.75); };
        // The call with five strings fills %1 to %5 together, and each later arg takes the lowest
        // marker left, so the calls must stay in the order of the numbers.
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
        // Climbs from the innermost table to the root frame and counts the tables on the way: 0
        // outside a table, 2 in a table within a cell of another.
        for (QTextFrame* frame = table; frame; frame = frame->parentFrame())
            depth += qobject_cast<QTextTable*>(frame) ? 1 : 0;
        return depth;
    }
    if (name == "picture") {
        if (!chars.isImageFormat())
            return QString("none");
        const QTextImageFormat image = chars.toImageFormat();
        // The format's name is the key of the image among the document's resources. "kept" needs
        // both that image, to draw, and the picture's bytes stored in the format; the size is the
        // one the format asks for, not that of the image.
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
    // An unknown name gives an invalid QVariant and no error.
    return QVariant();
}

// The columns of a table of snippets; a row gives the text read and, when a property is named,
// its value at one position.
inline void addColumns()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("property");
    // A QVariant, so that one table can mix rows expecting bools, numbers and strings.
    QTest::addColumn<QVariant>("value");
}

// The body is wrapped by document here, so callers pass the inner RTF alone. Without a property
// the row checks the text and nothing more.
inline void row(const char* name, const QByteArray& body, const QString& text, int at = 0,
                const QString& property = {}, const QVariant& value = {})
{
    QTest::newRow(name) << document(body) << text << at << property << value;
}

inline void readsSnippet()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(QString, property);
    QFETCH(QVariant, value);

    QTextDocument document;
    rtf::readRtf(document, input);
    // toPlainText gives paragraph ends as newlines, so a row for two paragraphs expects text such
    // as "a\nb".
    QCOMPARE(document.toPlainText(), text);
    if (!property.isEmpty())
        QCOMPARE(snippets::property(document, at, property), value);
}

} // namespace snippets
