/*
 * Checks plain text in both directions against tables of exact bytes and strings. Decoding has to
 * find the encoding from the bytes alone and bring all line ends to a single line feed, while
 * encoding always gives UTF-8 without a byte order mark. Each data function feeds the test of the
 * same name, and a last test joins the two directions. The rows share no state.
 */
#include "platform/rtf/plaintext.h"

#include <QTest>

class PlainTextTest : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void encodes_data();
    void encodes();
    void encodedTextDecodesToItself();
};

// The rows fix an order of choice: a byte order mark decides at once, bytes without one are UTF-8
// only if all of them are valid, and the rest is Windows-1252. UTF-16 without a mark is recognised
// as well. What cannot be decoded in UTF-16 or UTF-32 becomes U+FFFD and is not dropped.
void PlainTextTest::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // The size is passed because a QByteArray made from a bare literal stops at the first NUL.
    const auto bytes = [](const char* data, int size) { return QByteArray(data, size); };
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("ASCII") << QByteArray("hello") << QStringLiteral("hello");
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac") << QStringLiteral("café €");
    // The literal is split because a hex escape takes every hex digit after it, and c, a and f are
    // hex digits.
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbf"
                                                  "caf\xc3\xa9")
                                    << QStringLiteral("café");
    QTest::newRow("BOM only") << QByteArray("\xef\xbb\xbf") << QString();
    QTest::newRow("UTF-8 beyond the BMP") << QByteArray("\xf0\x9f\x98\x80") << QStringLiteral("😀");
    // The last four bytes are the units D83C and DF00, a surrogate pair that must join into
    // U+1F300.
    QTest::newRow("UTF-16 LE") << bytes("\xff\xfeh\0i\0\x3c\xd8\x00\xdf", 10)
                               << QStringLiteral("hi\U0001f300");
    QTest::newRow("UTF-16 BE") << bytes("\xfe\xff\0h\0\xe9", 6) << QStringLiteral("hé");
    // The lone "i" is half a unit and becomes one U+FFFD.
    QTest::newRow("UTF-16 with an odd last byte")
        << bytes("\xff\xfeh\0i", 5) << QStringLiteral("h\ufffd");
    // Bytes 80 to 9F are where Windows-1252 differs from Latin-1: there 80 is the euro sign, not a
    // control character.
    QTest::newRow("Windows-1252") << QByteArray("caf\xe9 \x80 \x93q\x94 \x9f")
                                  << QStringLiteral("café € “q” Ÿ");
    QTest::newRow("byte Windows-1252 leaves undefined is kept") << QByteArray("a\x81"
                                                                              "b")
                                                                << QStringLiteral("a\u0081b");
    // C3 A9 alone would be "é", but FF never occurs in UTF-8, so those two bytes are read singly
    // as well.
    QTest::newRow("one invalid byte makes all of it Windows-1252")
        << QByteArray("\xc3\xa9 \xff") << QStringLiteral("Ã© ÿ");
    // E2 82 starts the three bytes of the euro sign. An unfinished sequence counts as invalid.
    QTest::newRow("UTF-8 cut off at the end")
        << QByteArray("abc\xe2\x82") << QStringLiteral("abcâ‚");
    // C0 AF would be a two-byte spelling of "/", which UTF-8 forbids.
    QTest::newRow("overlong UTF-8") << QByteArray("\xc0\xaf") << QStringLiteral("À¯");
    // ED A0 80 would be U+D800, and surrogates have no valid UTF-8 form.
    QTest::newRow("UTF-8 of a surrogate")
        << QByteArray("\xed\xa0\x80") << QStringLiteral("í\u00a0€");
    QTest::newRow("NUL bytes do not cut the text")
        << bytes("ab\0cd\0", 6) << QStringLiteral("ab\ufffdcd\ufffd");
    // Four characters are expected, so these bytes are not taken for two units of UTF-16.
    QTest::newRow("only NUL bytes")
        << bytes("\0\0\0\0", 4) << QStringLiteral("\ufffd\ufffd\ufffd\ufffd");
    // Without its BOM every other character came out as U+FFFD.
    QTest::newRow("UTF-16 LE without BOM")
        << bytes("h\0e\0l\0l\0o\0 \0\x3c\xd8\x00\xdf\r\0\n\0\0N", 22)
        << QStringLiteral("hello \U0001f300\n\u4e00");
    // The last unit, 04 10, is the Cyrillic letter and has no zero byte, so detection cannot
    // demand one in every unit.
    QTest::newRow("UTF-16 BE without BOM")
        << bytes("\0h\0\xe9\0 \x04\x10", 8) << QStringLiteral("hé А");
    QTest::newRow("UTF-16 without BOM, one character") << bytes("a\0", 2) << QStringLiteral("a");
    QTest::newRow("lone surrogates in UTF-16")
        << bytes("\xff\xfe\x3d\xd8x\0\x00\xdc", 8) << QStringLiteral("\ufffdx\ufffd");
    // The BOM was not recognised: the text came out as Windows-1252 with NULs.
    QTest::newRow("UTF-32 LE") << bytes("\xff\xfe\0\0h\0\0\0\x00\xf3\x01\0", 12)
                               << QStringLiteral("h\U0001f300");
    QTest::newRow("UTF-32 BE") << bytes("\0\0\xfe\xff\0\0\0\xe9\0\0\0\n", 12)
                               << QStringLiteral("é\n");
    // The units are 110000, one past the last code point, then D800, then "a". The single byte
    // left over gives the last U+FFFD.
    QTest::newRow("UTF-32 beyond Unicode, a surrogate and a cut-off unit")
        << bytes("\xff\xfe\0\0\0\0\x11\0\x00\xd8\0\0a\0\0\0b", 17)
        << QStringLiteral("\ufffd\ufffda\ufffd");
    QTest::newRow("NUL in UTF-16") << bytes("\xff\xfe"
                                            "a\0\0\0b\0",
                                            8)
                                   << QStringLiteral("a\ufffdb");
    // CR LF is one line end, so the two pairs at the end give two line feeds, not four.
    QTest::newRow("line ends of every platform")
        << QByteArray("a\r\nb\rc\nd\r\n\r\n") << QStringLiteral("a\nb\nc\nd\n\n");
}

void PlainTextTest::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(rtf::decodePlainText(bytes), text);
}

void PlainTextTest::encodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("UTF-8 without BOM")
        << QStringLiteral("é😀") << QByteArray("\xc3\xa9\xf0\x9f\x98\x80");
    QTest::newRow("paragraph and line separators")
        << QStringLiteral("a\u2029b\u2028c") << QByteArray("a\nb\nc");
    QTest::newRow("CR LF and CR") << QStringLiteral("a\r\nb\rc") << QByteArray("a\nb\nc");
    // Both marks are Unicode noncharacters. They become line ends so that the texts of
    // neighbouring cells do not run together.
    QTest::newRow("table cell marks") << QStringLiteral("a\ufdd0b\ufdd1c") << QByteArray("a\nb\nc");
    QTest::newRow("pictures left out") << QStringLiteral("a\ufffcb\ufffc") << QByteArray("ab");
    // That is 6001 UTF-16 units and 15001 bytes. The single separator puts every surrogate pair at
    // an odd offset, so a cut at an even offset among them falls inside a pair.
    QTest::newRow("longer than the encoder's buffer")
        << QStringLiteral("\u4e2d").repeated(3000) + u'\u2029' +
               QStringLiteral("\U0001F600").repeated(1500)
        << QByteArray("\xe4\xb8\xad").repeated(3000) + '\n' +
               QByteArray("\xf0\x9f\x98\x80").repeated(1500);
    QTest::newRow("no line end added") << QStringLiteral("a\n") << QByteArray("a\n");
    // Qt writes a lone surrogate as "?".
    QTest::newRow("lone surrogates as U+FFFD")
        << QString::fromUtf16(u"\xd83d"
                              u"a\xdc00\xd83d\xde00\xd800")
        << QByteArray("\xef\xbf\xbd"
                      "a"
                      "\xef\xbf\xbd\xf0\x9f\x98\x80\xef\xbf\xbd");
}

void PlainTextTest::encodes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(rtf::encodePlainText(text), bytes);
}

// Holds only for text that encoding leaves alone: a CR or a picture's character would not come
// back.
void PlainTextTest::encodedTextDecodesToItself()
{
    const QString text = QStringLiteral("Ünïcödé\ttext\nΩ 中文 😀\n\"quoted\" € —");
    QCOMPARE(rtf::decodePlainText(rtf::encodePlainText(text)), text);
}

// The functions work on strings and bytes alone, so no application object is created.
QTEST_APPLESS_MAIN(PlainTextTest)
#include "tst_plaintext.moc"
