#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"
#include "platform/rtf/textformats.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <functional>

using Build = std::function<void(QTextCursor&)>;
Q_DECLARE_METATYPE(Build)

namespace {

QTextCharFormat charFormat(const std::function<void(QTextCharFormat&)>& set)
{
    QTextCharFormat format;
    set(format);
    return format;
}

QByteArray encoded(const QImage& image, const char* type)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, type);
    return bytes;
}

QImage redImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

void insertPictureBytes(QTextCursor& cursor, const QByteArray& bytes, rtf::PictureKind kind)
{
    QTextImageFormat image;
    image.setName(QStringLiteral("picture"));
    image.setWidth(40);
    image.setHeight(20);
    image.setProperty(rtf::PictureData, bytes);
    image.setProperty(rtf::PictureKindProperty, int(kind));
    cursor.insertImage(image);
}

QByteArray write(const Build& build)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 12));
    QTextCursor cursor(&document);
    build(cursor);
    return rtf::writeRtf(document);
}

QByteArray withoutLineEnds(QByteArray rtf)
{
    return rtf.replace('\n', "");
}

} // namespace

class RtfWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void writesFragments_data();
    void writesFragments();
    void sameDocumentGivesSameBytes();
    void linesAreShortAndSevenBit();
    void everyParagraphEndsWithItsMark();
    void openAndSaveKeepTheParagraphsBeforeATable_data();
    void openAndSaveKeepTheParagraphsBeforeATable();
};

void RtfWriterTest::writesFragments_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QByteArrayList>("expected");

    QTest::newRow("header and tables")
        << Build([](QTextCursor& c) { c.insertText("x"); })
        << QByteArrayList{"{\\rtf1\\ansi\\ansicpg1252\\deff0",
                          "{\\fonttbl{\\f0\\fnil\\fcharset0 Liberation Sans;}}", "{\\colortbl ;}",
                          "\\uc1", "\\pard\\plain {\\f0\\fs24 x}\\par\n}"};
    QTest::newRow("braces and backslash escaped")
        << Build([](QTextCursor& c) { c.insertText("a{b}c\\d"); })
        << QByteArrayList{"a\\{b\\}c\\\\d"};
    QTest::newRow("Windows-1252 as hex")
        << Build([](QTextCursor& c) { c.insertText(QString::fromUtf8("café – “q” €")); })
        << QByteArrayList{"caf\\'e9 \\'96 \\'93q\\'94 \\'80"};
    QTest::newRow("other characters as \\u")
        << Build([](QTextCursor& c) { c.insertText(QString::fromUtf8("Ωж")); })
        << QByteArrayList{"\\u937?\\u1078?"};
    QTest::newRow("\\u above 32767 is negative")
        << Build([](QTextCursor& c) { c.insertText(QString::fromUtf8("가")); })
        << QByteArrayList{"\\u-21504?"};
    QTest::newRow("beyond the BMP as two surrogates")
        << Build([](QTextCursor& c) { c.insertText(QString::fromUtf8("😀")); })
        << QByteArrayList{"\\u-10179?\\u-8704?"};
    QTest::newRow("tab, line break, no-break space, soft and hard hyphen")
        << Build([](QTextCursor& c) {
               c.insertText(QStringView(u"a\tb\u2028c\u00a0d\u00ade\u2011f").toString());
           })
        << QByteArrayList{"a\\tab b\\line c\\~d\\-e\\_f"};
    QTest::newRow("paragraphs") << Build([](QTextCursor& c) {
        c.insertText("one\ntwo");
    }) << QByteArrayList{"one}\\par", "\\pard\\plain {\\f0\\fs24 two}\\par\n}"};
    QTest::newRow("runs carry every attribute")
        << Build([](QTextCursor& c) {
               c.insertText("plain ");
               c.insertText("bold", charFormat([](auto& f) { f.setFontWeight(QFont::Bold); }));
               c.insertText("it", charFormat([](auto& f) { f.setFontItalic(true); }));
               c.insertText("ul", charFormat([](auto& f) { f.setFontUnderline(true); }));
               c.insertText("st", charFormat([](auto& f) { f.setFontStrikeOut(true); }));
               c.insertText("cap", charFormat([](auto& f) {
                                f.setFontCapitalization(QFont::AllUppercase);
                            }));
           })
        << QByteArrayList{"{\\f0\\fs24 plain }{\\f0\\fs24\\b bold}{\\f0\\fs24\\i it}"
                          "{\\f0\\fs24\\ul ul}{\\f0\\fs24\\strike st}"
                          "{\\f0\\fs24\\caps cap}"};
    QTest::newRow("underline styles") << Build([](QTextCursor& c) {
        c.insertText("a",
                     charFormat([](auto& f) { f.setUnderlineStyle(QTextCharFormat::DotLine); }));
        c.insertText(
            "b", charFormat([](auto& f) { f.setUnderlineStyle(QTextCharFormat::WaveUnderline); }));
    }) << QByteArrayList{"\\uld a", "\\ulwave b"};
    QTest::newRow("font and size") << Build([](QTextCursor& c) {
        c.insertText("x", charFormat([](auto& f) {
                         f.setFontFamilies({QStringLiteral("Courier New")});
                         f.setFontPointSize(9.5);
                     }));
    }) << QByteArrayList{"{\\f1\\fnil\\fcharset0 Courier New;}", "{\\f1\\fs19 x}"};
    QTest::newRow("colours, automatic colour first")
        << Build([](QTextCursor& c) {
               c.insertText("r", charFormat([](auto& f) { f.setForeground(QColor(255, 0, 0)); }));
               c.insertText("h", charFormat([](auto& f) {
                                f.setForeground(QColor(0, 0, 255));
                                f.setBackground(QColor(255, 0, 0));
                            }));
           })
        << QByteArrayList{"{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}",
                          "\\cf1 r", "\\cf2\\chcbpat1\\highlight1 h"};
    QTest::newRow("baseline offset in half-points") << Build([](QTextCursor& c) {
        c.insertText("u", charFormat([](auto& f) { f.setProperty(rtf::BaselineOffsetTwips, 60); }));
        c.insertText("d",
                     charFormat([](auto& f) { f.setProperty(rtf::BaselineOffsetTwips, -44); }));
        c.insertText("s", charFormat([](auto& f) {
                         f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                     }));
        c.insertText("b", charFormat([](auto& f) {
                         f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
                     }));
    }) << QByteArrayList{"\\up6 u", "\\dn4 d", "\\super s", "\\sub b"};
    QTest::newRow("alignment, indents and spacing")
        << Build([](QTextCursor& c) {
               QTextBlockFormat format;
               format.setAlignment(Qt::AlignHCenter);
               format.setLeftMargin(48);
               format.setRightMargin(12);
               format.setTextIndent(24);
               format.setTopMargin(8);
               format.setBottomMargin(4);
               c.setBlockFormat(format);
               c.insertText("c");
               format = {};
               format.setAlignment(Qt::AlignRight);
               c.insertBlock(format);
               c.insertText("r");
               format.setAlignment(Qt::AlignJustify);
               c.insertBlock(format);
               c.insertText("j");
           })
        << QByteArrayList{"\\pard\\plain\\qc\\li720\\ri180\\fi360\\sb120\\sa60 ",
                          "\\pard\\plain\\qr ", "\\pard\\plain\\qj "};
    QTest::newRow("bullets in the form every reader shows")
        << Build([](QTextCursor& c) {
               c.insertText("a");
               c.createList(QTextListFormat::ListDisc);
           })
        << QByteArrayList{
               "{\\f1\\froman\\fcharset2\\fprq2 Symbol;}",
               "\\pard\\plain{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\li600\\fi-360 "
               "{\\pntext\\f1 \\'b7\\tab}{\\f0\\fs24 a}"};
    // Qt's list indent goes into \\li with the item's own margin, so other readers put the text
    // where Qt does.
    QTest::newRow("list item margin beyond the list's indent") << Build([](QTextCursor& c) {
        QTextBlockFormat format;
        format.setLeftMargin(10);
        c.setBlockFormat(format);
        c.insertText("a");
        QTextListFormat list;
        list.setStyle(QTextListFormat::ListDisc);
        list.setIndent(2);
        c.createList(list);
    }) << QByteArrayList{"\\li1350\\fi-360 "};
    QTest::newRow("numbered list")
        << Build([](QTextCursor& c) {
               c.insertText("a");
               c.createList(QTextListFormat::ListDecimal);
               c.insertBlock();
               c.insertText("b");
           })
        << QByteArrayList{"{\\*\\pn\\pnlvlbody\\pndec\\pnf0\\pnindent0\\pnstart1{\\pntxta .}}",
                          "{\\pntext\\f0 2.\\tab}{\\f0\\fs24 b}"};
    // What a file gives is written back as it was read.
    const auto read = [](const char* rtf) {
        return Build([rtf](QTextCursor& c) { rtf::readRtf(*c.document(), rtf); });
    };
    // Used to be \\fnil\\fcharset0, and the Cyrillic letter as \\'c0, which readers then
    // took in the font's Cyrillic set.
    QTest::newRow("font's kind, pitch and character set as read")
        << read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset204\\fprq2 Times Cyr;}}"
                "\\'c0\\'e9}")
        << QByteArrayList{"\\froman\\fcharset204\\fprq2 Times Cyr;}", "\\u1040?\\u1081?"};
    // Used to be \\'df, which LibreOffice reads as no character in a font of the default set.
    QTest::newRow("text of a font in the default set as \\u")
        << read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset1 Sylfaen;}}Strau\\'df}")
        << QByteArrayList{"{\\f0\\fs24 Strau\\u223?}"};
    QTest::newRow("kept text of a font in the default set as \\u")
        << read(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset1 Sylfaen;}}a{\\footnote Stra\\'dfe}}")
        << QByteArrayList{"{\\footnote Stra\\u223?e}"};
    // Used to be written in Arial.
    QTest::newRow("text without a font written without one")
        << read("{\\rtf1\\ansi{\\fonttbl{\\f1 Arial;}}a{\\f1 b}}")
        << QByteArrayList{
               "{\\rtf1\\ansi\\ansicpg1252\\deflang1033\n{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}",
               "{\\fs24 a}{\\f0\\fs24 b}"};
    // Used to lose the East Asian font, or put it in place of the Latin one.
    QTest::newRow("east asian and complex script fonts in their slots")
        << read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset134 SimSun;}"
                "{\\f2\\fcharset178 Arial Arabic;}}\\rtlch\\af2\\ltrch\\dbch\\f1\\loch\\f0 a}")
        << QByteArrayList{"{\\f0\\fnil\\fcharset0 Arial;}",
                          "{\\f1\\fnil\\fcharset178 Arial Arabic;}",
                          "{\\f2\\fnil\\fcharset134 SimSun;}",
                          "{\\rtlch\\af1\\ltrch\\dbch\\af2\\loch\\f0\\fs24 a}"};
    // Used to be \\u945?\\u8226?: other readers showed Greek in place of the font's glyphs.
    QTest::newRow("symbol fonts' characters as their bytes")
        << read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}"
                "{\\f2\\fcharset2 Wingdings;}}{\\f1 a\\'b7\\'5c}{\\f2 \\'a7}}")
        << QByteArrayList{"{\\f1\\fs24 a\\'b7\\'5c}", "{\\f2\\fs24 \\'a7}"};
    // Used to be \\li800\\fi-360: Qt's list indent in place of the file's.
    QTest::newRow("list item indents as read")
        << read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\*\\pn\\pnlvlblt}\\li720\\fi-720 "
                "a\\par"
                "{\\*\\pn\\pnlvlblt}\\li1080\\fi-360 b\\par}")
        << QByteArrayList{"\\li720\\fi-720 ", "\\li1080\\fi-360 "};
    // Used to come back at 4/3 of its length, from twips taken for points on the way in and
    // points taken for twips on the way out; an odd twip survives too.
    // Used to be \\ul and \\pnstart1.
    QTest::newRow("underline kinds and list start numbers as read")
        << read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\*\\pn\\pnlvlbody\\pndec\\pnstart4}"
                "{\\uldb a}{\\ulw b}{\\ulthdash c}\\par}")
        << QByteArrayList{"\\pnstart4", "\\uldb a}", "\\ulw b}", "\\ulthdash c}"};
    // Used to be written without \\cs, and without \\b0 where the style is bold and the run is
    // not: other readers then showed the style's bold there.
    QTest::newRow("character styles and what a run turns off")
        << read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}"
                "{\\*\\cs10\\additive\\strike Quote;}{\\*\\cs11\\sbasedon10\\b Strong;}}"
                "{\\cs11\\b a}{\\cs11\\b0\\strike0 b}\\par}")
        << QByteArrayList{"{\\cs11\\f0\\fs24\\b\\strike a}", "{\\cs11\\f0\\fs24\\strike0 b}"};
    // Used to be \\pn alone: the kept list table numbered nothing in other readers.
    QTest::newRow("list items name their list and level")
        << read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\*\\listtable{\\list\\listid7"
                "{\\listlevel\\levelnfc0\\levelstartat3{\\leveltext\\'02\\'00.;}}"
                "{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01.;}}}}"
                "{\\*\\listoverridetable{\\listoverride\\listid7\\ls2}}"
                "\\ls2 a\\par\\ls2\\ilvl1 b\\par}")
        << QByteArrayList{"\\pnstart3{\\pntxta .}}\\ls2\\ilvl0", "}}\\ls2\\ilvl1",
                          "{\\*\\listoverridetable"};
    // Used to be \\facingp with the first section's words, and no \\headery or \\pgncont.
    QTest::newRow("document and section words in their places")
        << read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\facingp\\sectd\\headery500 a\\par"
                "\\sect\\sectd\\pgncont\\headery600\\footery700 b\\par}")
        << QByteArrayList{"\\uc1\\facingp \n\\sectd\\headery500 \n",
                          "\\sect\n\\sectd\\pgncont\\headery600\\footery700 \n"};
    // Used to be the file's bytes under \\ansicpg1252: "\\'c0\\'e1" read back as "\u00c0\u00e1".
    QTest::newRow("kept text of another code page as \\u")
        << read("{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset0 Arial;}}"
                "a{\\footnote \\'c0\\'e1\\'7b{\\f1 \\'e9}\\u1044\\'c4.}\\par}")
        << QByteArrayList{"{\\footnote\\u1040?\\u1073?\\'7b{\\f0\\'e9}\\u1044\\'c4.}"};
    QTest::newRow("kept text of a multi-byte code page as \\u")
        << read("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0 MS Gothic;}}"
                "a{\\*\\bkmkstart \\'82\\'a0x}{\\*\\bkmkend \\'82\\'a0x}b\\par}")
        << QByteArrayList{"{\\*\\bkmkstart\\u12354?x}{\\*\\bkmkend\\u12354?x}"};
    // Used to be dropped: the next page began where the text ran out.
    QTest::newRow("page breaks")
        << read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}a\\par \\page b\\page c\\par}")
        << QByteArrayList{
               "{\\f0\\fs24 a}\\par\n\\page\n\\pard\\plain {\\f0\\fs24 b}\\par\n\\page\n\\pard"};
    // Used to be dropped: the paragraph came back in the flow of the text. \\pard ends the frame.
    QTest::newRow("positioned paragraph's frame words as read")
        << read("{\\rtf1\\ansi{\\pard\\pvpg\\phpg\\posx2160\\posy3600\\absw4320\\dxfrtext180 "
                "framed\\par}\\pard after\\par}")
        << QByteArrayList{"\\pard\\plain\\pvpg\\phpg\\posx2160\\posy3600\\absw4320\\dxfrtext180 {",
                          "\\pard\\plain {\\fs24 after}"};
    // Used to be dropped.
    QTest::newRow("tab stops and their leaders as read")
        << read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\tx720\\tqc\\tx2000\\tqdec\\tx3001"
                "\\tqr\\tldot\\tx4320 a\\tab b\\par}")
        << QByteArrayList{"\\tx720\\tqc\\tx2000\\tqdec\\tx3001\\tldot\\tqr\\tx4320 "};
    QTest::newRow("paragraph and cell shading as read")
        << read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                "\\cbpat1 a\\par\\pard\\trowd\\clcbpat1\\cellx1000\\intbl b\\cell\\row}")
        << QByteArrayList{"\\pard\\plain\\cbpat1 ", "\\clcbpat1\\cellx1000"};
    QTest::newRow("merged cells as read")
        << read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 "
                "Arial;}}\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000"
                "\\intbl a\\cell\\cell\\row}")
        << QByteArrayList{"\\clmgf\\cellx1000\\clmrg\\cellx2000"};
    QTest::newRow("rows, cells' borders and padding as read")
        << read(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
               "\\trowd\\trgaph70\\trleft-70\\trrh-400\\trqc\\trpaddl50\\trpaddfl3"
               "\\trbrdrt\\brdrs\\brdrw10\\trbrdrh\\brdrtriple\\clvertalb\\clbrdrb\\brdrdb\\brdrw15"
               "\\brdrcf1\\clpadt30\\clpadft3\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row}")
        << QByteArrayList{
               "\\trowd\\trgaph70\\trleft-70\\trrh-400\\trqc\\trpaddl50\\trpaddfl3"
               "\\trbrdrt\\brdrs\\brdrw10\\trbrdrh\\brdrtriple"
               "\\clvertalb\\clbrdrb\\brdrdb\\brdrw15\\brdrcf1\\clpadt30\\clpadft3\\cellx1000"
               "\\cellx2000"};
    QTest::newRow("rows of two shapes as rows in a row, the tab distance as read")
        << read("{\\rtf1\\ansi\\deftab1080{\\fonttbl{\\f0 Arial;}}\\trowd\\cellx1000\\intbl "
                "a\\cell\\row"
                "\\trowd\\cellx2000\\intbl b\\cell\\row\\pard c\\par}")
        << QByteArrayList{"\\deftab1080", "\\row\\trowd\\trgaph0\\trleft0\\cellx2000"};
    QTest::newRow("paragraph borders as read")
        << read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue255;}"
                "\\brdrb\\brdrdot\\brdrw20\\brsp40\\brdrcf1 a\\par\\pard\\box\\brdrs b\\par}")
        << QByteArrayList{"\\brdrb\\brdrdot\\brdrw20\\brsp40\\brdrcf1 ",
                          "\\brdrt\\brdrs\\brdrl\\brdrs\\brdrb\\brdrs\\brdrr\\brdrs "};
    // A table in a cell used to be written as its paragraphs.
    QTest::newRow("table in a cell as a nested table")
        << read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\trowd\\cellx4000\\pard\\intbl a\\par"
                "\\itap2 x\\nestcell y\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000"
                "\\nestrow}\\pard\\intbl\\itap1 \\cell\\row}")
        << QByteArrayList{
               "\\intbl\\itap2 {\\f0\\fs24 x}\\nestcell",
               "{\\*\\nesttableprops\\trowd\\trgaph0\\trleft0\\cellx1000\\cellx2000\\nestrow}"
               "{\\nonesttables\\par}",
               "\\cellx4000"};
    QTest::newRow("lengths come back to the twip")
        << read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 "
                "Arial;}}\\li1441\\ri7\\fi-13\\sb1\\sa3\\sl-247 a"
                "\\par\\trowd\\cellx1001\\cellx2999\\intbl b\\cell c\\cell\\row}")
        << QByteArrayList{"\\li1441\\ri7\\fi-13\\sb1\\sa3\\sl-247 ", "\\cellx1001\\cellx2999"};
    QTest::newRow("picture from the document's resources as PNG") << Build([](QTextCursor& c) {
        c.document()->addResource(QTextDocument::ImageResource, QUrl("red"), redImage(4, 2));
        QTextImageFormat image;
        image.setName("red");
        image.setWidth(40);
        c.insertImage(image);
    }) << QByteArrayList{"{\\pict\\pngblip\\picw4\\pich2\\picwgoal600\\pichgoal300\n89504e47"};
    QTest::newRow("picture without size takes its pixels at 96 dpi") << Build([](QTextCursor& c) {
        c.document()->addResource(QTextDocument::ImageResource, QUrl("red"), redImage(8, 4));
        c.insertImage(QStringLiteral("red"));
    }) << QByteArrayList{"\\picw8\\pich4\\picwgoal120\\pichgoal60"};
    QTest::newRow("JPEG stays JPEG") << Build([](QTextCursor& c) {
        insertPictureBytes(c, encoded(redImage(5, 3), "JPEG"), rtf::PictureKind::Jpeg);
    }) << QByteArrayList{"{\\pict\\jpegblip\\picw5\\pich3\\picwgoal600\\pichgoal300\nffd8"};
    QTest::newRow("bitmap written as PNG") << Build([](QTextCursor& c) {
        insertPictureBytes(c, encoded(redImage(5, 3), "BMP"), rtf::PictureKind::Bitmap);
    }) << QByteArrayList{"{\\pict\\pngblip\\picw5\\pich3\\picwgoal600\\pichgoal300\n89504e47"};
    QTest::newRow("metafile kept with its size in hundredths of a millimetre")
        << Build([](QTextCursor& c) {
               insertPictureBytes(c, QByteArray("\x01\x00\x00\x00metafile", 12),
                                  rtf::PictureKind::Emf);
           })
        << QByteArrayList{"{\\pict\\emfblip\\picw1058\\pich529\\picwgoal600\\pichgoal300\n"
                          "010000006d65746166696c65\n}"};
    QTest::newRow("hyperlink as a field")
        << Build([](QTextCursor& c) {
               c.insertText("see ");
               c.insertText("here", charFormat([](auto& f) {
                                f.setAnchor(true);
                                f.setAnchorHref("http://example.com/a b");
                            }));
               c.insertText(" now", QTextCharFormat());
           })
        << QByteArrayList{"{\\field{\\*\\fldinst{HYPERLINK \"http://example.com/a%20b\"}}"
                          "{\\fldrslt{{\\f0\\fs24 here}}}}{\\f0\\fs24  now}"};
    QTest::newRow("table with a merged cell")
        << Build([](QTextCursor& c) {
               QTextTable* table = c.insertTable(2, 2);
               table->cellAt(0, 0).firstCursorPosition().insertText("A");
               table->cellAt(1, 1).firstCursorPosition().insertText("D");
               table->mergeCells(0, 0, 1, 2);
           })
        << QByteArrayList{"\\trowd\\trgaph108\\trleft0\\clmgf\\cellx4680\\clmrg\\cellx9360",
                          "\\pard\\plain\\intbl {\\f0\\fs24 A}\\cell", "\\pard\\intbl\\cell",
                          "{\\f0\\fs24 D}\\cell\n\\row"};
}

void RtfWriterTest::writesFragments()
{
    QFETCH(Build, build);
    QFETCH(QByteArrayList, expected);
    const QByteArray rtf = write(build);
    for (const QByteArray& fragment : expected) {
        if (!rtf.contains(fragment) && !withoutLineEnds(rtf).contains(fragment))
            QFAIL(qPrintable("missing " + fragment + "\nin\n" + rtf));
    }
    QVERIFY(rtf.endsWith("}\n"));
}

void RtfWriterTest::sameDocumentGivesSameBytes()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int i = 0; i < 50; ++i) {
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("Font %1").arg(i % 7)});
        format.setForeground(QColor::fromHsv(i * 7 % 360, 200, 200));
        cursor.insertText(QStringLiteral("run %1 ").arg(i), format);
        if (i % 5 == 0)
            cursor.insertBlock();
    }
    const QByteArray first = rtf::writeRtf(document);
    QCOMPARE(rtf::writeRtf(document), first);
    std::unique_ptr<QTextDocument> copy(document.clone());
    QCOMPARE(rtf::writeRtf(*copy), first);
}

void RtfWriterTest::linesAreShortAndSevenBit()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("word ").repeated(2000));
    cursor.insertText(QStringLiteral("\u4e2d").repeated(2000)); // no spaces to break at
    cursor.insertText(QStringLiteral("\u00e9").repeated(2000));
    QTextImageFormat image;
    image.setProperty(rtf::PictureData, encoded(redImage(300, 300), "JPEG"));
    image.setProperty(rtf::PictureKindProperty, int(rtf::PictureKind::Jpeg));
    cursor.insertImage(image);
    const QByteArray rtf = rtf::writeRtf(document);
    for (const QByteArray& line : rtf.split('\n'))
        QVERIFY2(line.size() <= 256, line.constData());
    QVERIFY(std::all_of(rtf.begin(), rtf.end(), [](char c) { return c > 0 && c < 0x7f; }));
}

void RtfWriterTest::everyParagraphEndsWithItsMark()
{
    // Readers take the last \\par for the document's final mark, and a paragraph without one
    // may lose its alignment in some of them.
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 12));
    QTextCursor cursor(&document);
    cursor.insertText("a\nb\n");
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.setBlockFormat(right);
    const QByteArray rtf = rtf::writeRtf(document);
    QCOMPARE(rtf.count("\\par\n"), 3);
    QVERIFY(rtf.endsWith("\\pard\\plain\\qr \\f0\\fs24 \\par\n}\n"));
}

void RtfWriterTest::openAndSaveKeepTheParagraphsBeforeATable_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("paragraphs");
    const auto fixture = [](const char* name) {
        QFile file(QStringLiteral(TOLVANPAD_TESTS_DIR "/platform/rtf/data/tablefirst/") + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Was 1: the block Qt keeps before the table was written, one more paragraph each save.
    QTest::newRow("table that opens the document") << fixture("table-opens-the-document.rtf") << 0;
    QTest::newRow("paragraph before the table") << fixture("paragraph-before-the-table.rtf") << 1;
    // Typed here, the empty line shown above the table is the user's.
    QTextDocument typed;
    QTextCursor(&typed).insertTable(1, 2);
    QTest::newRow("table typed at the start") << rtf::writeRtf(typed) << 1;
}

void RtfWriterTest::openAndSaveKeepTheParagraphsBeforeATable()
{
    QFETCH(QByteArray, input);
    QFETCH(int, paragraphs);
    QVERIFY(!input.isEmpty());
    QByteArray saved = input;
    for (int round = 1; round <= 2; ++round) {
        QTextDocument document;
        rtf::readRtf(document, saved);
        saved = rtf::writeRtf(document);
        const QByteArray beforeTable = saved.left(saved.indexOf("\\trowd"));
        QVERIFY2(beforeTable.size() < saved.size(), saved.constData());
        // \par marks, not \pard.
        QCOMPARE(beforeTable.count("\\par") - beforeTable.count("\\pard"), paragraphs);
    }
}

QTEST_MAIN(RtfWriterTest)
#include "tst_rtfwriter.moc"
