// Small RTF snippets, one construct each: the text they give and what it holds.

#include "rtfsnippets.h"

using snippets::row;

// Checks what the RTF reader makes of small, mostly well-formed snippets. Most cases are rows of
// one table: a name, the RTF, the text expected and, where it matters, a position, a property's
// name and the value expected there. The shared snippets helpers declare the columns and do the
// comparing. The remaining tests build their own documents, for what a row cannot express: a
// missing default font, the stored bytes of pictures, the undo state, insertion at a cursor and
// the recognition of RTF by its first bytes.
class RtfReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void readsConstruct_data();
    void readsConstruct() { snippets::readsSnippet(); }
    void readsWithoutDefaultFont();
    void pictureKeepsItsBytes();
    void readingTurnsUndoBackOn();
    void insertKeepsTheTextAround();
    void looksLikeRtf_data();
    void looksLikeRtf();
};

void RtfReaderTest::readsConstruct_data()
{
    using namespace snippets;
    // The columns have to exist before the first row is added, as Qt Test requires.
    addColumns();
    // Structure
    row("text", "Hello", "Hello");
    // \par ends a paragraph and does not start one, so the last \par leaves no empty line behind.
    row("paragraphs, last one ended", "a\\par b\\par", "a\nb");
    row("empty paragraph kept", "a\\par\\par b", "a\n\nb");
    row("line break", "a\\line b", "a\nb");
    row("tab", "a\\tab b", "a\tb");
    row("page and section breaks", "a\\page b\\sect c", "a\nb\nc");
    // Used to be an empty paragraph more.
    row("page break after a paragraph's end", "a\\par \\page b\\par", "a\nb", 2, "pageBreak", true);
    row("escaped braces and backslash", "\\{a\\}\\\\", "{a}\\");
    // The blank that ends a control word belongs to the word, so the text is "a" without a blank
    // before it.
    row("control word ends at blank", "\\b a", "a", 0, "bold", true);
    row("line ends in text ignored", "a\r\nb", "ab");
    row("unknown word ignored", "a\\foo12 b", "ab");
    // The \* makes the difference between this row and the next: with it an unknown group is
    // skipped whole, without it the text is shown.
    row("unknown ignorable destination skipped", "a{\\*\\foo b{c}}d", "ad");
    row("unknown destination shown", "a{\\foo b}c", "abc");
    // The three bytes after the blank are "}}{" and must not count as braces. The brace after them
    // closes the group.
    row("binary data skipped", "a{\\*\\foo\\bin3 }}{}b", "ab");
    row("text after the document ignored", "a}b{\\b c}", "a");
    // Pictures
    row("png", pict("\\pngblip", encoded(sampleImage(), "PNG"), "\\picwgoal300\\pichgoal150"),
        "\uFFFC", 0, "picture", QString("%1 20x10 kept").arg(int(rtf::PictureKind::Png)));
    row("png at its own size", pict("\\pngblip", encoded(sampleImage(), "PNG")), "\uFFFC", 0,
        "picture", QString("%1 4x2 kept").arg(int(rtf::PictureKind::Png)));
    // The sample is 4x2 pixels, so half of it is 2x1. Had the 40x20 of \picw and \pich been used,
    // the result would be 20x10.
    row("png's own pixels, not a picw that differs",
        pict("\\pngblip", encoded(sampleImage(), "PNG"),
             "\\picw40\\pich20\\picscalex50\\picscaley50"),
        "\uFFFC", 0, "picture", QString("%1 2x1 kept").arg(int(rtf::PictureKind::Png)));
    // 15 twips make a pixel, so the goal is 20x10; 50% of the width and 200% of the height then
    // give 10x20.
    row("png scaled",
        pict("\\pngblip", encoded(sampleImage(), "PNG"),
             "\\picwgoal300\\pichgoal150\\picscalex50\\picscaley200"),
        "\uFFFC", 0, "picture", QString("%1 10x20 kept").arg(int(rtf::PictureKind::Png)));
    row("jpeg", pict("\\jpegblip", encoded(sampleImage(), "JPG"), "\\picwgoal300\\pichgoal150"),
        "\uFFFC", 0, "picture", QString("%1 20x10 kept").arg(int(rtf::PictureKind::Jpeg)));
    // A BMP file starts with a 14-byte file header that \dibitmap data lacks, so it is cut off
    // here.
    row("device-independent bitmap",
        pict("\\dibitmap0", encoded(sampleImage(), "BMP").mid(14), "\\picw4\\pich2"), "\uFFFC", 0,
        "picture", QString("%1 4x2 kept").arg(int(rtf::PictureKind::Bitmap)));
    // Eight pixels at one bit each fill one byte, but \picwbmp2 makes each line two bytes long, so
    // two lines need four bytes. The picture is kept as PNG, not in its own form.
    row("device-dependent bitmap",
        pict("\\wbitmap0", QByteArray(4, '\xff'), "\\picw8\\pich2\\picbpp1\\picwbmp2"), "\uFFFC", 0,
        "picture", QString("%1 8x2 kept").arg(int(rtf::PictureKind::Png)));
    row("emf placeholder", pict("\\emfblip", emfBytes(), "\\picwgoal1440\\pichgoal720"), "\uFFFC",
        0, "picture", QString("%1 96x48 kept").arg(int(rtf::PictureKind::Emf)));
    // For metafiles \picw counts hundredths of a millimetre: 2540 are one inch, or 96 pixels.
    row("wmf placeholder", pict("\\wmetafile8", QByteArray(40, '\x01'), "\\picw2540\\pich1270"),
        "\uFFFC", 0, "picture", QString("%1 96x48 kept").arg(int(rtf::PictureKind::Wmf)));
    // The count covers just the raw bytes; the blank that ends the number is not one of them.
    row("binary picture data",
        "{\\pict\\pngblip\\bin" + QByteArray::number(encoded(sampleImage(), "PNG").size()) + " " +
            encoded(sampleImage(), "PNG") + "}",
        "\uFFFC", 0, "picture", QString("%1 4x2 kept").arg(int(rtf::PictureKind::Png)));
    // The file holds the same picture twice for different readers, and exactly one may arrive.
    row("shape picture preferred",
        "{\\*\\shppict" + pict("\\pngblip", encoded(sampleImage(), "PNG")) + "}{\\nonshppict" +
            pict("\\wmetafile8", QByteArray(40, '\x01')) + "}",
        "\uFFFC", 0, "picture", QString("%1 4x2 kept").arg(int(rtf::PictureKind::Png)));
    // Data that cannot be decoded leaves no picture character behind either.
    row("undecodable picture dropped", pict("\\pngblip", "nonsense"), "");
    row("object shows its result",
        "a{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}{\\result b}}c", "abc");
    // Fields
    row("hyperlink", "{\\field{\\*\\fldinst HYPERLINK \"http://example.org/\"}{\\fldrslt link}}",
        "link", 0, "href", "http://example.org/");
    // Four backslashes in the C++ source are two in the RTF, an escaped backslash, so the field's
    // instruction holds \l. That switch names a place in the document, hence the # in the link.
    row("hyperlink to a place", "{\\field{\\*\\fldinst HYPERLINK \\\\l \"top\"}{\\fldrslt up}}",
        "up", 0, "href", "#top");
    row("hyperlink ends with its result", "{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt a}}b", "ab",
        1, "href", "none");
    row("other fields show their result", "{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}", "3", 0,
        "href", "none");
    // Used to be the letters A and J in the font of the text around, and Wingdings' face lost
    // on save.
    row("symbol field in the font it names",
        "a{\\field{\\*\\fldinst SYMBOL 65 \\\\f \"Symbol\"}{\\fldrslt }}",
        QString::fromUtf8("a\u0391"), 1, "family", "Symbol");
    // 74 is 0x4a, which a symbol font keeps in the private-use area at 0xf04a. The \f0 in the
    // field's result must not replace the font that the instruction names.
    row("symbol field in a symbol font",
        "a{\\field{\\*\\fldinst SYMBOL 74 \\\\f \"Wingdings\" \\\\s 12}{\\fldrslt\\f0}}b",
        QString::fromUtf8("a\uF04Ab"), 1, "family", "Wingdings");
    // Without an entry in the font table the number is read as an ordinary character, 74 being J,
    // but the font's name is still kept.
    row("symbol field in a font the table lacks",
        "{\\field{\\*\\fldinst SYMBOL 74 \\\\f \"Webdings\"}{\\fldrslt }}", "J", 0, "family",
        "Webdings");
    // Special characters
    row("special characters",
        "\\emdash\\endash\\emspace\\enspace\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\-\\_",
        QString::fromUtf8("\u2014\u2013\u2003\u2002\u2022\u2018\u2019\u201c\u201d\u00ad\u2011"));
    row("non-breaking space", "a\\~b", "a b");
    // Character sets
    row("unicode with fallback", "\\u8364?", QString::fromUtf8("\u20ac"));
    row("unicode skip count", "\\uc2\\u8364\\'80\\'80a", QString::fromUtf8("\u20aca"));
    row("unicode skip of zero", "\\uc0\\u8364 a", QString::fromUtf8("\u20aca"));
    // Three characters were to be skipped, but the group ends first, and the rest of the count
    // must not eat the a outside it.
    row("unicode skip ends with group", "{\\uc3\\u8364}a", QString::fromUtf8("\u20aca"));
    row("negative unicode", "\\u-3913?", QString(QChar(0xf0b7)));
    // The two numbers become 0xd83d and 0xdca9, which form one character beyond 16 bits only when
    // joined.
    row("surrogate pair", "\\u-10179?\\u-9047?", QString::fromUtf8("\U0001F4A9"));
    row("upr reads its unicode half", "{\\upr{a}{\\*\\ud{\\u946?}}}", QString::fromUtf8("\u03b2"));
    row("windows-1252", "\\'93a\\'94", QString::fromUtf8("\u201ca\u201d"));
    row("ansicpg", "\\ansicpg1251\\f8\\'c0", QString::fromUtf8("\u0410"));
    row("mac", "\\mac\\f8\\'8a", QString::fromUtf8("\u00e4"));
    row("pc", "\\pc\\f8\\'81", QString::fromUtf8("\u00fc"));
    row("pca", "\\pca\\f8\\'9b", QString::fromUtf8("\u00f8"));
    // The same byte, 0xc0, gives the same letter as in the \ansicpg1251 row, but here the code
    // page comes from the font.
    row("font charset", "\\f6\\'c0", QString::fromUtf8("\u0410"));
    row("font code page", "\\f7\\'e1", QString::fromUtf8("\u03b1"));
    // One character is spread over two escapes, so the first byte has to wait for the second
    // before decoding.
    row("shift-jis", "\\f2\\'82\\'a0", QString::fromUtf8("\u3042"));
    // The second byte may also come as plain text: n is 0x6e and completes the 0x83 before it.
    row("shift-jis trail byte as text", "\\f2\\'83n", QString::fromUtf8("\u30cf"));
    row("gbk", "\\f3\\'c4\\'e3", QString::fromUtf8("\u4f60"));
    row("korean", "\\f4\\'c7\\'d1", QString::fromUtf8("\ud55c"));
    row("big5", "\\f5\\'a4\\'a4", QString::fromUtf8("\u4e2d"));
    // The Symbol font's bytes used to read as private-use characters that no other font draws.
    row("symbol font bullet", "{\\f10 \\'b7}", QString::fromUtf8("\u2022"));
    row("symbol font greek and signs", "{\\f10 a\\'b9p}", QString::fromUtf8("\u03b1\u2260\u03c0"));
    // This number stands for 0xf0b7; its low byte, 0xb7, is looked up as the Symbol font's bullet,
    // as in the row with \'b7.
    row("symbol font by private-use number", "{\\f10\\u-3913?}", QString::fromUtf8("\u2022"));
    row("symbol font keeps its name", "{\\f10 a}", QString::fromUtf8("\u03b1"), 0, "family",
        "Symbol");
    row("other symbol fonts stay private", "{\\f11 \\'a7}", QString(QChar(0xf0a7)));
    // Text outside the body
    row("headers and footers left out", "{\\header h}{\\footerl f}a", "a");
    // \chftn occurs twice, but the one inside the footnote goes with it, so a single 1 remains.
    row("footnote left out, its mark kept",
        "a{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} note}b", "a1b");
    row("annotation left out",
        "a{\\*\\atnid me}{\\*\\atnauthor Me}\\chatn{\\*\\annotation\\pard x}b", "ab");
    row("document information left out", "{\\info{\\title T}{\\author A}}a", "a");
}

void RtfReaderTest::readsWithoutDefaultFont()
{
    // Text that names no font used to come back in a font of our choosing.
    QTextDocument document;
    // The font table has no \deff to go with it, so the a has no font while the b names one.
    rtf::readRtf(document, "{\\rtf1\\ansi{\\fonttbl{\\f1 Arial;}}a{\\f1 b}}");
    QCOMPARE(snippets::property(document, 0, "family"), QString());
    QCOMPARE(snippets::property(document, 1, "family"), QString("Arial"));
    QCOMPARE(snippets::property(document, 0, "noDefaultFont"), true);
}

void RtfReaderTest::pictureKeepsItsBytes()
{
    const QByteArray png = snippets::encoded(snippets::sampleImage(), "PNG");
    const QByteArray emf = snippets::emfBytes();
    QTextDocument document;
    rtf::readRtf(document, snippets::document(snippets::pict("\\pngblip", png) +
                                              snippets::pict("\\emfblip", emf)));
    QTextCursor cursor(&document);
    // A cursor's charFormat is that of the character before it. Each picture is one character, so
    // positions 1 and 2 give the first and the second picture.
    cursor.setPosition(1);
    // The bytes must equal the input exactly; an image encoded again would fail here.
    QCOMPARE(cursor.charFormat().property(rtf::PictureData).toByteArray(), png);
    cursor.setPosition(2);
    const QTextImageFormat placeholder = cursor.charFormat().toImageFormat();
    QCOMPARE(placeholder.property(rtf::PictureData).toByteArray(), emf);
    // Qt cannot show the metafile itself, so the format's name leads to a drawn image held as a
    // resource of the document.
    const QImage drawn =
        document.resource(QTextDocument::ImageResource, QUrl(placeholder.name())).value<QImage>();
    QVERIFY(!drawn.isNull());
    // The middle of the placeholder is plain grey. The null check comes first because a null image
    // has no pixels to ask for.
    QCOMPARE(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), QColor(0xe8, 0xe8, 0xe8));
}

void RtfReaderTest::readingTurnsUndoBackOn()
{
    QTextDocument document;
    // Earlier content is needed to show that reading replaces it.
    document.setPlainText("before");
    rtf::readRtf(document, snippets::document("a\\par b"));
    QVERIFY(document.isUndoRedoEnabled());
    // Undo is on again but has nothing to take back, so the text from before the read cannot be
    // brought back by it.
    QVERIFY(!document.isUndoAvailable());
    QCOMPARE(document.toPlainText(), "a\nb");
}

void RtfReaderTest::insertKeepsTheTextAround()
{
    QTextDocument document;
    document.setPlainText("xy");
    QTextCursor cursor(&document);
    cursor.setPosition(1);
    // The cursor stands between x and y, so both ends of the inserted text meet text already
    // there.
    rtf::insertRtf(cursor, snippets::document("{\\b a}\\par b"));
    // The snippet's one \par splits the line once; its last paragraph has none and runs on into
    // the y.
    QCOMPARE(document.toPlainText(), "xa\nby");
    // The cursor ends behind the inserted text: x, a, the paragraph break and b make four.
    QCOMPARE(cursor.position(), 4);
    QCOMPARE(snippets::property(document, 1, "bold"), true);
    // A single undo has to remove the whole insertion, text and formats together.
    document.undo();
    QCOMPARE(document.toPlainText(), "xy");
}

void RtfReaderTest::looksLikeRtf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("rtf");
    QTest::newRow("rtf") << QByteArray("{\\rtf1 a}") << true;
    QTest::newRow("after white space") << QByteArray(" \r\n{\\rtf1 a}") << true;
    QTest::newRow("text") << QByteArray("hello") << false;
    // An opening brace and a control word are not enough; the word has to be \rtf.
    QTest::newRow("other group") << QByteArray("{\\foo}") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void RtfReaderTest::looksLikeRtf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, rtf);
    // The local variable rtf has the namespace's name, but a name before :: is looked up as a
    // namespace or type, so the call still finds the function.
    QCOMPARE(rtf::looksLikeRtf(bytes), rtf);
}

// Text documents need a GUI application for their fonts, and QTEST_MAIN creates it before the
// tests run.
QTEST_MAIN(RtfReaderTest)
#include "tst_rtfreader.moc"
