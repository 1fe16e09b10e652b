// Hostile input: each file loads quickly, keeps the text it can and never crashes.

#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"
#include "support/timebudget.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTextDocument>
#include <QtTest>

namespace {

// Feeds broken, cut-off and oversized RTF to rtf::readRtf and checks that it returns within a time
// budget with the expected text still in the document. Small helpers build inputs too long to
// write out and pictures whose headers claim far more than they hold. Each data slot fills a
// table, and Qt Test then runs the slot of the same name once per row. The regression files also
// go through rtf::writeRtf and a second read, and the nested table test times layout as well as
// reading. Limits pass through timeBudget before they are compared.
constexpr int TimeLimitMs = 2000;

QByteArray repeated(const QByteArray& piece, int times)
{
    QByteArray bytes;
    // One allocation up front keeps the million-piece inputs cheap to build; this runs outside the
    // timed part.
    bytes.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        bytes += piece;
    return bytes;
}

// Computes the CRC that PNG uses, bit by bit from the low end: it starts at all ones and is
// inverted at the end.
std::uint32_t crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xffffffff;
    for (char c : bytes) {
        // Where char is signed, a byte such as 0x89 would widen to 0xffffff89 and spoil the upper
        // bits of the sum, hence the cast.
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xedb88320 : crc >> 1;
    }
    return ~crc;
}

// Writes the most significant byte first, as PNG wants its numbers: 100,000 is 0x000186a0 and
// becomes 00 01 86 a0.
QByteArray bigEndian(std::uint32_t value)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char(value >> shift & 0xff));
    return bytes;
}

// A PNG whose header claims width x height pixels, with no image data behind it.
QByteArray pngClaiming(std::uint32_t width, std::uint32_t height)
{
    // The last five bytes need their length given, since a plain string literal would end at the
    // first zero.
    const QByteArray chunk =
        "IHDR" + bigEndian(width) + bigEndian(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // The length field counts the data alone, 4 + 4 + 5 = 13, while the checksum also covers the
    // four letters of the chunk's type. Both have to be right, or a decoder could turn the header
    // down before it looks at the size.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + chunk + bigEndian(crc32(chunk));
}

// Builds just the 40-byte info header of a bitmap, without the 14-byte file header, because RTF's
// \dibitmap data starts there.
QByteArray bmpClaiming(std::int32_t width, std::int32_t height)
{
    QByteArray dib(40, '\0');
    dib[0] = 40;
    // Bitmap numbers are little-endian, the reverse of PNG: 100,000 is stored as a0 86 01 00, the
    // width from byte 4 and the height from byte 8.
    for (int i = 0; i < 4; ++i) {
        dib[4 + i] = char(width >> (8 * i) & 0xff);
        dib[8 + i] = char(height >> (8 * i) & 0xff);
    }
    dib[12] = 1;
    dib[14] = 24;
    return dib;
}

} // namespace

class RtfMalformedTest : public QObject
{
    Q_OBJECT

private slots:
    void loadsWhatItCan_data();
    void loadsWhatItCan();
    void regressionFilesLoad_data();
    void regressionFilesLoad();
    void deepTablesLayOutQuickly();
};

void RtfMalformedTest::loadsWhatItCan_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("kept"); // text the document must still hold

    // A reader that called itself for each group would run out of stack here. The b sits in the
    // innermost group and must still arrive.
    QTest::newRow("deep nesting, never closed") << "{\\rtf1 a" + repeated("{", 1'000'000) + "b"
                                                << "ab";
    // Here every level also changes the format, so 200,000 saved states are restored before the c.
    QTest::newRow("deep nesting, closed")
        << "{\\rtf1 a" + repeated("{\\b ", 200'000) + "b" + repeated("}", 200'000) + "c}"
        << "abc";
    QTest::newRow("braces closed too often") << QByteArray("{\\rtf1 a}}}}}") << "a";
    QTest::newRow("closing brace first") << QByteArray("}{\\rtf1 a}") << "";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("only a brace") << QByteArray("{") << "";
    QTest::newRow("ends in a backslash") << QByteArray("{\\rtf1 a\\") << "a";
    QTest::newRow("ends in a control word") << QByteArray("{\\rtf1 a\\par") << "a";
    // Several of these numbers do not fit in 32 bits, and -2147483648 is the lowest that does, so
    // negating it overflows. The blank after each number only ends the control word, which is why
    // the letters come out joined.
    QTest::newRow("huge parameters")
        << QByteArray(
               "{\\rtf1\\fs99999999999999999999 a\\li-99999999999\\fi99999999999 b\\up999999999 c"
               "\\sl-2147483648 d\\cf99999999\\f-99999999 e}")
        << "abcde";
    QTest::newRow("long control word") << "{\\rtf1 a\\" + repeated("x", 100'000) + " b}"
                                       << "ab";
    QTest::newRow("long parameter") << "{\\rtf1 a\\fs" + repeated("9", 100'000) + " b}"
                                    << "ab";
    QTest::newRow("truncated hex") << QByteArray("{\\rtf1 abc\\'4") << "abc";
    QTest::newRow("hex at the end") << QByteArray("{\\rtf1 abc\\'") << "abc";
    QTest::newRow("bad hex digits") << QByteArray("{\\rtf1 a\\'zzb\\'4gc}") << "a";
    QTest::newRow("bin past the end") << QByteArray("{\\rtf1 keep\\bin999999999 xx") << "keep";
    // A negative count must neither move the reader backwards nor swallow the b.
    QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
    QTest::newRow("bad unicode") << QByteArray("{\\rtf1 a\\u-99999999 b\\u99999999 c\\u}") << "a";
    QTest::newRow("huge unicode skip")
        << QByteArray("{\\rtf1\\uc999999999 a\\u65 bcdefghijklmnopqrstuvwxyz}") << "aA";
    // The length is given because the constructor would otherwise stop at the first NUL.
    QTest::newRow("NUL bytes") << QByteArray("{\\rtf1 a\0b\0c}", 12) << "abc";
    // At three bytes a pixel this would take 30 GB, so memory must not be reserved on the header's
    // word. The b shows that reading goes on after the picture.
    QTest::newRow("picture claiming 100000 x 100000 pixels")
        << "{\\rtf1 a{\\pict\\pngblip " + pngClaiming(100'000, 100'000).toHex() + "}b}"
        << "ab";
    QTest::newRow("bitmap claiming 100000 x 100000 pixels")
        << "{\\rtf1 a{\\pict\\dibitmap0 " + bmpClaiming(100'000, 100'000).toHex() + "}b}"
        << "ab";
    // Here the size comes from the control words, not from the data, which is two bytes long.
    QTest::newRow("device bitmap claiming 100000 x 100000 pixels")
        << QByteArray("{\\rtf1 a{\\pict\\wbitmap0\\picw100000\\pich100000\\picbpp32 00ff}b}")
        << "ab";
    QTest::newRow("metafile claiming a huge size")
        << QByteArray(
               "{\\rtf1 a{\\pict\\emfblip\\picwgoal999999999\\pichgoal999999999 0100000000}b}")
        << "a";
    // 31680 twips are 22 inches, or 2112 pixels at 96 to the inch. A full-size 32-bit image takes
    // about 18 MB, so 20,000 separate ones could not be held.
    QTest::newRow("many metafile placeholders")
        << "{\\rtf1 " +
               repeated("{\\pict\\wmetafile8\\picwgoal31680\\pichgoal31680 0102}", 20'000) + "x}"
        << "x";
    QTest::newRow("picture with odd hex")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e4}b}") << "ab";
    QTest::newRow("picture data cut off")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip\\bin100 \x89PNG") << "a";
    QTest::newRow("many cells in one row")
        << "{\\rtf1\\trowd\\intbl " + repeated("x\\cell ", 100'000) + "\\row}"
        << "x\nx\nx";
    // Work that grew with the rows already read would add up to some 200 million steps over 20,000
    // rows.
    QTest::newRow("many rows") << "{\\rtf1 " +
                                      repeated("\\trowd\\cellx100\\intbl y\\cell\\row ", 20'000) +
                                      "}"
                               << "y\ny";
    QTest::newRow("deep table nesting")
        << QByteArray("{\\rtf1\\intbl\\itap999999 a\\nestcell\\nestrow b}") << "a";
    QTest::newRow("cell without table")
        << QByteArray("{\\rtf1 a\\cell b\\row c\\nestrow d}") << "a";
    QTest::newRow("huge list numbers")
        << QByteArray("{\\rtf1\\ls999999999\\ilvl999999999 a\\par}") << "a";
    QTest::newRow("list table without lists")
        << QByteArray("{\\rtf1{\\*\\listoverridetable{\\listoverride\\ls1}}\\ls1 a\\par}") << "a";
    // Each level opens two groups that stay open, the field and its result, so each needs two
    // closing braces.
    QTest::newRow("many nested fields")
        << "{\\rtf1 " + repeated("{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt y", 50'000) +
               repeated("}}", 50'000) + "z}"
        << "yyyz";
    QTest::newRow("font table never closed")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}text") << "";
    QTest::newRow("many fonts") << "{\\rtf1{\\fonttbl" + repeated("{\\f99999 X;}", 50'000) + "}a}"
                                << "a";
    // The b is the half meant for readers without Unicode, and it is left out even though the
    // other half is missing.
    QTest::newRow("upr without ud") << QByteArray("{\\rtf1 a{\\upr{b}}c}") << "ac";
    QTest::newRow("many groups of skipped destinations")
        << "{\\rtf1 " + repeated("{\\*\\unknown {\\b x}}", 100'000) + "k}"
        << "k";
}

void RtfMalformedTest::loadsWhatItCan()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, kept);
    QTextDocument document;
    QElapsedTimer timer;
    timer.start();
    rtf::readRtf(document, input);
    // The time is checked before toPlainText runs, so turning the document into text does not
    // count against the reader.
    QVERIFY2(timer.elapsed() < timeBudget(TimeLimitMs),
             qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    // The text has only to contain what is expected, since damaged input may leave more around it.
    // The message is cut to 200 characters because some rows yield very long texts.
    QVERIFY2(document.toPlainText().contains(kept), qPrintable(document.toPlainText().left(200)));
}

// Every input the fuzzer ever crashed on, read, written and read again as the fuzzer does.
void RtfMalformedTest::regressionFilesLoad_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(TOLVANPAD_TESTS_DIR "/platform/rtf/data/regressions"));
    const QStringList names = dir.entryList(QDir::Files);
    // QDir returns an empty list for a directory that does not exist, so a wrong path would
    // otherwise go unnoticed.
    QVERIFY2(!names.isEmpty(), "the regression files are missing");
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

// Reads a file, writes the document out and reads that back; one time limit covers all three
// steps.
void RtfMalformedTest::regressionFilesLoad()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument document;
    QElapsedTimer timer;
    timer.start();
    rtf::readRtf(document, file.readAll());
    QTextDocument again;
    rtf::readRtf(again, rtf::writeRtf(document));
    QVERIFY2(timer.elapsed() < timeBudget(TimeLimitMs),
             qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    // Just the text is compared, so a format lost on the way does not fail here.
    QCOMPARE(again.toPlainText(), document.toPlainText());
}

// Qt lays out every cell of a table twice, the second time to fit, so each level of tables
// inside tables doubles the layout of what it holds: twenty levels took minutes to open.
void RtfMalformedTest::deepTablesLayOutQuickly()
{
    constexpr int levels = 20;
    QByteArray rtf = "{\\rtf1\\trowd\\cellx9000 ";
    QStringList text;
    // Goes inwards: each paragraph stands one table level deeper than the last, and no cell is
    // closed yet.
    for (int k = 1; k <= levels; ++k) {
        rtf += "\\pard\\intbl\\itap" + QByteArray::number(k) + " in " + QByteArray::number(k) +
               "\\par ";
        text << QStringLiteral("in %1").arg(k);
    }
    // Comes back out from level 20 to level 2, closing one cell and one row each time. A nested
    // row gives its properties after its content, and its right edge moves with the level, from
    // 3000 at level 20 to 8400 at level 2. The \nonesttables group is for readers that cannot nest
    // tables, so its \par must add no paragraph.
    for (int k = levels; k > 1; --k) {
        rtf += "\\pard\\intbl\\itap" + QByteArray::number(k) + " out " + QByteArray::number(k) +
               "\\nestcell{\\*\\nesttableprops\\trowd\\cellx" + QByteArray::number(9000 - 300 * k) +
               "\\nestrow}{\\nonesttables\\par}";
        text << QStringLiteral("out %1").arg(k);
    }
    // The outermost level ends with plain \cell and \row, which is why the loop stops before it.
    rtf += "\\pard\\intbl out 1\\cell\\row\\pard after\\par}";
    // The list now has 41 lines: 20 going in, 20 coming out and the one after the table. Empty
    // blocks that Qt puts around tables are dropped in the comparison.
    text << QStringLiteral("out 1") << QStringLiteral("after");

    QTextDocument document;
    QElapsedTimer timer;
    timer.start();
    rtf::readRtf(document, rtf);
    document.setPageSize(QSizeF(600, 800));
    // Asking for the size makes Qt finish the layout inside the timed stretch; without it mostly
    // the reading would be measured.
    QVERIFY(document.documentLayout()->documentSize().height() > 0);
    QVERIFY2(timer.elapsed() < timeBudget(TimeLimitMs),
             qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    // Levels past the deepest kept go on in it, in the file's order.
    QCOMPARE(document.toPlainText().split(u'\n', Qt::SkipEmptyParts), text);
}

// The class has Q_OBJECT in a .cpp file, so its moc file is included at the end, after the class
// is known.
QTEST_MAIN(RtfMalformedTest)
#include "tst_rtfmalformed.moc"
