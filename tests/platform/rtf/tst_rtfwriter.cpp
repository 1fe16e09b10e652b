/*
 * Builds small QTextDocuments through a cursor, passes them to rtf::writeRtf and checks the bytes
 * that come back. Most cases are rows of a table: each row pairs a function that fills an empty
 * document with the RTF fragments its output must contain, and one test body runs them all. The
 * remaining tests look at whole outputs: repeatability, line length and character range, and
 * paragraph marks. Expected lengths are in twips, and since Qt's pixel counts as 1/96 inch, one
 * pixel is 1440 / 96 = 15 twips.
 */
#include "platform/rtf/rtfwriter.h"
#include "platform/rtf/textformats.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <functional>

using Build = std::function<void(QTextCursor&)>;
// QTest stores column values as QVariant, so the function type must be a registered metatype
// before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Build)

namespace {

// Only the properties touched by the callback are set. Font and size stay unset unless a row sets
// them, so such runs are expected with the document default, \\f0\\fs24.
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

// The name is not registered as a resource here, so the picture can come only from the bytes and
// kind stored as properties. The 40 x 20 pixel size becomes \\picwgoal600\\pichgoal300 in the rows
// that use this, whatever the image's own pixel size is.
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
    // Fixes the font so that expected fragments don't depend on the machine's default: this family
    // is \\f0, and 12 points is \\fs24 because \\fs counts half-points.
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

// QTest runs the private slots as tests and calls the slot with the _data suffix first to fill the
// rows for its namesake.
class RtfWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void writesFragments_data();
    void writesFragments();
    void sameDocumentGivesSameBytes();
    void linesAreShortAndSevenBit();
    void everyParagraphEndsWithItsMark();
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
    // \\tab and \\line are control words and need a space to end them before the next letter. \\~,
    // \\- and \\_ are control symbols that end by themselves, so a space after them would show up
    // as text.
    QTest::newRow("tab, line break, no-break space, soft and hard hyphen")
        << Build([](QTextCursor& c) {
               c.insertText(QStringView(u"a\tb\u2028c\u00a0d\u00ade\u2011f").toString());
           })
        << QByteArrayList{"a\\tab b\\line c\\~d\\-e\\_f"};
    QTest::newRow("paragraphs") << Build([](QTextCursor& c) {
        c.insertText("one\ntwo");
    }) << QByteArrayList{"one}\\par", "\\pard\\plain {\\f0\\fs24 two}\\par\n}"};
    // The adjacent literals join into one fragment, so this also checks that the runs follow one
    // another in order and that no attribute leaks into the next run.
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
    // Slot 0 is the empty entry before the first semicolon, so real colours count from 1. Red is
    // added by the first run as 1 and blue by the second as 2; the second run's red background
    // reuses index 1.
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
               // Clears the margins and indent of the first paragraph. The expected \\qr and \\qj
               // are followed directly by a space, which fails if any spacing word is still
               // written.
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
    // The list's default indent of one level is 40 pixels, hence \\li600. Symbol is entered in the
    // font table after the default font, so both the \\pn group and the literal \\pntext bullet
    // refer to \\f1.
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
        // The item's margin of 10 pixels is 150 twips and two indent levels of 40 pixels are 1200,
        // which add up to \\li1350.
        c.createList(list);
    }) << QByteArrayList{"\\li1350\\fi-360 "};
    QTest::newRow("numbered list")
        << Build([](QTextCursor& c) {
               c.insertText("a");
               c.createList(QTextListFormat::ListDecimal);
               // The new block inherits the list membership of the one before, so "b" is the
               // second item and its \\pntext must spell out "2.".
               c.insertBlock();
               c.insertText("b");
           })
        << QByteArrayList{"{\\*\\pn\\pnlvlbody\\pndec\\pnf0\\pnindent0\\pnstart1{\\pntxta .}}",
                          "{\\pntext\\f0 2.\\tab}{\\f0\\fs24 b}"};
    QTest::newRow("picture from the document's resources as PNG") << Build([](QTextCursor& c) {
        c.document()->addResource(QTextDocument::ImageResource, QUrl("red"), redImage(4, 2));
        QTextImageFormat image;
        image.setName("red");
        // Only the width is given. The height follows from the 4 x 2 pixel shape: 40 pixels wide
        // makes 20 high, or 600 by 300 twips.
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
    // The data starting with 89504e47, the PNG signature, shows that the pixels were re-encoded
    // and not just relabelled, while the 5 x 3 pixel size is kept.
    QTest::newRow("bitmap written as PNG") << Build([](QTextCursor& c) {
        insertPictureBytes(c, encoded(redImage(5, 3), "BMP"), rtf::PictureKind::Bitmap);
    }) << QByteArrayList{"{\\pict\\pngblip\\picw5\\pich3\\picwgoal600\\pichgoal300\n89504e47"};
    QTest::newRow("metafile kept with its size in hundredths of a millimetre")
        << Build([](QTextCursor& c) {
               // The explicit length is needed because the data contains zero bytes, at which a
               // plain C string would end. The expected hex is these 12 bytes unchanged. 40 pixels
               // are 40 / 96 x 2540 = 1058 hundredths of a millimetre, and 20 pixels are 529.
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
               // The empty format ends the link; without it the text would take over the anchor
               // format of the run before. In the expected "\\fs24  now" the first space ends the
               // control word and the second belongs to the text.
               c.insertText(" now", QTextCharFormat());
           })
        << QByteArrayList{"{\\field{\\*\\fldinst{HYPERLINK \"http://example.com/a%20b\"}}"
                          "{\\fldrslt{{\\f0\\fs24 here}}}}{\\f0\\fs24  now}"};
    QTest::newRow("table with a merged cell")
        << Build([](QTextCursor& c) {
               QTextTable* table = c.insertTable(2, 2);
               table->cellAt(0, 0).firstCursorPosition().insertText("A");
               table->cellAt(1, 1).firstCursorPosition().insertText("D");
               // Merges the two cells of the first row. The covered cell still needs its own
               // \\clmrg definition and an empty \\cell, so that the number of \\cell marks
               // matches the number of \\cellx edges.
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
        // The writer may break lines inside a fragment, so a second search runs on the output
        // without line ends. A fragment that itself contains a line end can match only the raw
        // output.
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
        // Seven families recur over fifty runs while the hue changes with each run, so the font
        // and colour tables get both repeated and new entries.
        format.setFontFamilies({QStringLiteral("Font %1").arg(i % 7)});
        format.setForeground(QColor::fromHsv(i * 7 % 360, 200, 200));
        cursor.insertText(QStringLiteral("run %1 ").arg(i), format);
        if (i % 5 == 0)
            cursor.insertBlock();
    }
    const QByteArray first = rtf::writeRtf(document);
    QCOMPARE(rtf::writeRtf(document), first);
    std::unique_ptr<QTextDocument> copy(document.clone());
    // The clone has equal content but is a different object, so output that depended on object
    // identity or addresses would differ here.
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
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above the
    // limit. Zero and 0x7f are refused too.
    QVERIFY(std::all_of(rtf.begin(), rtf.end(), [](char c) { return c > 0 && c < 0x7f; }));
}

void RtfWriterTest::everyParagraphEndsWithItsMark()
{
    // Readers take the last \\par for the document's final mark, and a paragraph without one
    // may lose its alignment in some of them.
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 12));
    QTextCursor cursor(&document);
    // The trailing line break opens a third, empty paragraph where the cursor stays, so the right
    // alignment set below applies to that one only.
    cursor.insertText("a\nb\n");
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.setBlockFormat(right);
    const QByteArray rtf = rtf::writeRtf(document);
    // The line end in the pattern keeps \\pard from being counted. Three paragraphs must give
    // three marks, the empty one included.
    QCOMPARE(rtf.count("\\par\n"), 3);
    // The empty paragraph has no run to carry a font, so font and size are written directly before
    // its mark, without braces.
    QVERIFY(rtf.endsWith("\\pard\\plain\\qr \\f0\\fs24 \\par\n}\n"));
}

// Supplies main() with the application object that fonts and images rely on. The moc output is
// included after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(RtfWriterTest)
#include "tst_rtfwriter.moc"
