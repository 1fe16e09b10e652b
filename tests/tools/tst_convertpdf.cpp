#include "convertfixture.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

// The converter's PDF export: laid out as printed, measured in the PDF with poppler's tools.

namespace {

// Metafiles of one red rectangle, 200 x 100 units, as a picture in RTF carries them.
const QByteArray kRedEmf =
    "01000000580000000000000000000000c7000000630000000000000000000000ac140000560a0000"
    "20454d4600000100a800000005000000020000000000000000000000000000008007000038040000"
    "fc0100001e01000027000000180000000100000000000000ff00000000000000250000000c000000"
    "010000002b000000180000000000000000000000c7000000630000000e0000001400000000000000"
    "1000000014000000";
const QByteArray kRedWmf =
    "010009000003280000000100070000000000050000000b0200000000050000000c026400c8"
    "0007000000fc020000ff0000000000040000002d010000070000001b046400c8000000"
    "0000030000000000";
// "Hi" drawn by a TextOut record.
const QByteArray kTextWmf = "0100090000031d0000000000070000000000050000000b0200000000050000000c0264"
                            "0090010700000021050200486932000a00030000000000";

QByteArray pngHex(QSize pixels)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

// Whether poppler's tools that the test reads the PDF with are installed.
bool hasTools(std::initializer_list<const char*> names)
{
    return std::all_of(names.begin(), names.end(), [](const char* name) {
        return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
    });
}

QString tool(const QString& name, const QStringList& arguments)
{
    QProcess p;
    p.start(name, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of one page (from 1) of the PDF, its blanks run together.
QString pageText(const QString& pdf, int page)
{
    const QString number = QString::number(page);
    return tool("pdftotext", {"-f", number, "-l", number, pdf, "-"}).simplified();
}

// Edges, in points, of the first word text in pdftotext's boxes; -1 where there is none.
enum class Edge { Left = 1, Top = 2, Right = 3 };

double edgeOf(const QString& bbox, const QString& text, Edge edge)
{
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>") +
        QRegularExpression::escape(text) + QStringLiteral("</word>"));
    const auto match = word.match(bbox);
    return match.hasMatch() ? match.captured(int(edge)).toDouble() : -1;
}

double leftOf(const QString& bbox, const QString& text)
{
    return edgeOf(bbox, text, Edge::Left);
}

double rightOf(const QString& bbox, const QString& text)
{
    return edgeOf(bbox, text, Edge::Right);
}

} // namespace

class ConvertPdfTest : public QObject, public ConvertFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsPdfLaidOutAsPrinted();
    void laysOutTablesTabsAndListsAsTheFileSays();
    void laysOutTextAtItsTrueSize();
    void laysOutPastTheReachOfTheFinestResolution();
    void drawsTextInTheFilesFonts();
    void drawsLeadersAndParagraphBorders();
    void makesRowsAsHighAsTheFileSays();
    void startsAPageWhereTheFileSays();
    void printsTheHeadersAndFootersOfEachPage();
    void refusesPdfOnStandardOutput();
    void drawsMetafilesInThePdf_data();
    void drawsMetafilesInThePdf();
    void keepsAMetafileWithTextWithoutADisplay();
};

void ConvertPdfTest::initTestCase()
{
    startConverter();
}

void ConvertPdfTest::exportsPdfLaidOutAsPrinted()
{
    if (!hasTools({"pdftotext", "pdfimages", "pdfinfo"}))
        QSKIP("poppler-utils is not installed");
    // Two inches by one at 96 pixels an inch.
    writeFile("laid.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24\n"
                          "\\pard Flush left\\par\n"
                          "\\pard\\li1440 Indented one inch\\par\n"
                          "\\pard These are {\\scaps Small Caps} here\\par\n"
                          "\\pard {\\scaps Stra\\u223?e}\\par\n"
                          "\\pard {\\pict\\pngblip\\picwgoal2880\\pichgoal1440 " +
                              pngHex(QSize(192, 96)) + "}\\par}");
    const Run run = convert({"--to", "pdf", path("laid.rtf"), path("laid.pdf")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(tool("pdfinfo", {path("laid.pdf")}).contains("(A4)") ||
            tool("pdfinfo", {path("laid.pdf")}).contains("(letter)"));

    const QString text = tool("pdftotext", {path("laid.pdf"), "-"}).simplified();
    QVERIFY2(text.contains("These are SMALL CAPS here", Qt::CaseInsensitive), qPrintable(text));

    // Lengths at their true size: an inch is 72 points on paper.
    const QString bbox = tool("pdftotext", {"-bbox", path("laid.pdf"), "-"});
    const double flush = leftOf(bbox, "Flush");
    QVERIFY(flush > 0);
    const double indent = leftOf(bbox, "Indented") - flush;
    QVERIFY2(std::abs(indent - 72) < 1, qPrintable(QString::number(indent)));
    // Small capitals' lowercase letters at 70 % of the capitals' height, ß among them (its
    // capitals are two letters); they were a third of it on paper.
    const QRegularExpression word(
        QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">(S|TRAßE)</word>"));
    QHash<QString, double> height;
    for (const auto& m : word.globalMatch(bbox))
        height.insert(m.captured(3), m.captured(2).toDouble() - m.captured(1).toDouble());
    QCOMPARE(height.size(), 2);
    const double ratio = height["TRAßE"] / height["S"];
    QVERIFY2(ratio > 0.6 && ratio < 0.8, qPrintable(QString::number(ratio)));
    const QStringList pictures =
        tool("pdfimages", {"-list", path("laid.pdf")}).split('\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!pictures.isEmpty());
    // width height ... x-ppi y-ppi: the placed size is the pixels over the resolution.
    const QStringList png = pictures.constFirst().simplified().split(' ');
    const double inchesWide = png[3].toDouble() / png[12].toDouble();
    const double inchesHigh = png[4].toDouble() / png[13].toDouble();
    QVERIFY2(std::abs(inchesWide - 2) < 0.04 && std::abs(inchesHigh - 1) < 0.02,
             qPrintable(QStringLiteral("%1 x %2 in").arg(inchesWide).arg(inchesHigh)));
}

void ConvertPdfTest::laysOutTablesTabsAndListsAsTheFileSays()
{
    if (!hasTools({"pdftotext"}))
        QSKIP("poppler-utils is not installed");
    // A table as Word writes it: the gap pads each cell and the row stands out by it, so each
    // cell's text starts where the \\cellx before it ends, the first one's at \\trleft.
    writeFile("laid.rtf",
              "{\\rtf1\\ansi\\deftab1080{\\fonttbl{\\f0 DejaVu Sans;}}"
              "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}"
              "{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01);}}\\listid1}"
              "{\\list{\\listlevel\\levelnfc0\\levelstartat5{\\leveltext\\'02\\'00.;}}\\listid2}}"
              "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}"
              "{\\listoverride\\listid2\\ls2}}\\f0\\fs20\n"
              "\\pard Flush\\par\n"
              "\\trowd\\trgaph108\\trleft-108\\clbrdrb\\brdrs\\cellx1440\\clbrdrb\\brdrs\\cellx4320"
              "\\clbrdrb\\brdrs\\cellx5760\\pard\\intbl One\\cell Two\\cell Three\\cell\\row\n"
              "\\pard\\tqr\\tx5760 Left\\tab Right\\par\n"
              "\\pard Default\\tab Stop\\par\n"
              "\\pard\\ls1\\li360\\fi-360 Apple\\par\\pard Between\\par"
              "\\pard\\ls1\\li360\\fi-360 Banana\\par\\pard\\ls1\\li360\\fi-360 Cherry\\par"
              "\\pard\\ls1\\ilvl1\\li720\\fi-360 Date\\par\\pard\\ls2\\li360\\fi-360 Fig\\par}");
    QCOMPARE(convert({"--to", "pdf", path("laid.rtf"), path("laid.pdf")}).exitCode, 0);
    const QString bbox = tool("pdftotext", {"-bbox", path("laid.pdf"), "-"});
    const double flush = leftOf(bbox, "Flush");
    QVERIFY(flush > 0);
    const auto near = [](double actual, double expected) {
        return qPrintable(QStringLiteral("%1, not %2 pt").arg(actual).arg(expected));
    };
    const double one = leftOf(bbox, "One") - flush, two = leftOf(bbox, "Two") - flush,
                 three = leftOf(bbox, "Three") - flush;
    QVERIFY2(std::abs(one + 5.4) < 1, near(one, -5.4));
    QVERIFY2(std::abs(two - 72) < 1, near(two, 72));
    QVERIFY2(std::abs(three - 216) < 1, near(three, 216));
    // The right tab's text ends at the stop, four inches in.
    const double right = rightOf(bbox, "Right") - flush;
    QVERIFY2(std::abs(right - 288) < 1, near(right, 288));
    // Default stops as far apart as the file says, not Qt's 80 pixels.
    const double stop = leftOf(bbox, "Stop") - flush;
    QVERIFY2(std::abs(stop - 54) < 1, near(stop, 54));
    // The list goes on after the paragraph between its items, and a list numbers from its start.
    const QString text = tool("pdftotext", {path("laid.pdf"), "-"}).simplified();
    QVERIFY2(text.contains(QRegularExpression(
                 "1\\.\\s*Apple Between 2\\.\\s*Banana 3\\.\\s*Cherry a\\)\\s*Date 5\\.\\s*Fig")),
             qPrintable(text));
    // Items stand at their \\li, their numbers at the first line's indent: Qt's list indent of
    // 40 px a level put Apple 12 pt and Date 24 pt further right, each number a space before.
    const double marker = leftOf(bbox, "1.") - flush, apple = leftOf(bbox, "Apple") - flush,
                 level = leftOf(bbox, "a)") - flush, date = leftOf(bbox, "Date") - flush;
    QVERIFY2(std::abs(marker) < 1, near(marker, 0));
    QVERIFY2(std::abs(apple - 18) < 1, near(apple, 18));
    QVERIFY2(std::abs(level - 18) < 1, near(level, 18));
    QVERIFY2(std::abs(date - 36) < 1, near(date, 36));
}

// Qt sizes a font in whole pixels of the resolution it lays out at. At the screen's 96 dpi an
// 11 pt font was laid out at 11.25 pt and its lines 13.5 pt apart, a 22 pt one at 21.75 pt and
// 25.5 pt: lines broke and stood where the file's own program does not have them.
void ConvertPdfTest::laysOutTextAtItsTrueSize()
{
    if (!hasTools({"pdftotext"}))
        QSKIP("poppler-utils is not installed");
    writeFile("sizes.rtf",
              "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\n"
              "\\pard\\fs22 Typesetting\\par Second\\par\n"
              "\\pard\\fs44 Typesetting\\par Second\\par\n"
              "\\pard\\fs20 Typesetting\\par\\fs40 Typesetting\\par\n"
              // Qt puts an empty paragraph after a table into its last row, here
              // above the table's top: no reason to lay the pages out coarser.
              "\\trowd\\cellx2880\\pard\\intbl\\fs14 Cell\\cell\\row\\pard\\fs48\\par}");
    QCOMPARE(convert({"--to", "pdf", path("sizes.rtf"), path("sizes.pdf")}).exitCode, 0);
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>\\w+</word>"));
    std::vector<QRectF> boxes;
    for (const auto& m : word.globalMatch(tool("pdftotext", {"-bbox", path("sizes.pdf"), "-"})))
        boxes.push_back(QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                               QPointF(m.captured(3).toDouble(), m.captured(2).toDouble())));
    QCOMPARE(boxes.size(), std::size_t(7));
    const auto twice = [](double small, double large) {
        return qPrintable(QStringLiteral("%1 against %2 twice").arg(large).arg(small));
    };
    // A word twice the size is twice as wide, within a tenth of a point.
    for (const auto& [small, large] : {std::pair{0, 2}, std::pair{4, 5}}) {
        const double w = boxes[small].width(), w2 = boxes[large].width();
        QVERIFY2(std::abs(w2 - 2 * w) < 0.15, twice(w, w2));
    }
    // Its lines twice as far apart, but for Qt's rounding of a line's height up to a whole pixel
    // (a quarter point at most here).
    const double pitch = boxes[1].top() - boxes[0].top(), pitch2 = boxes[3].top() - boxes[2].top();
    QVERIFY2(std::abs(pitch2 - 2 * pitch) < 0.6, twice(pitch, pitch2));
}

// Qt's lengths reach some 10,000 A4 pages at the pages' finest resolution, 116,000 inches:
// past that, positions wrapped round and the whole document came out as one page. Here 1,250
// sheets 100 inches high, four lines 22 inches high on each.
void ConvertPdfTest::laysOutPastTheReachOfTheFinestResolution()
{
    if (!hasTools({"pdfinfo"}))
        QSKIP("poppler-utils is not installed");
    QByteArray rtf = "{\\rtf1\\ansi\\paperw12240\\paperh144000\\margt720\\margb720"
                     "\\pard\\sl-31680\\slmult0 ";
    for (int i = 0; i < 5000; ++i)
        rtf += "x\\par ";
    writeFile("tall.rtf", rtf + "}");
    QCOMPARE(convert({"--to", "pdf", path("tall.rtf"), path("tall.pdf")}).exitCode, 0);
    const QString info = tool("pdfinfo", {path("tall.pdf")});
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1250\\b")), qPrintable(info));
}

void ConvertPdfTest::drawsTextInTheFilesFonts()
{
    if (!hasTools({"pdffonts"}))
        QSKIP("poppler-utils is not installed");
    // Both used to be drawn in Qt's default family.
    writeFile("fonts.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Serif;}{\\f1 DejaVu Sans Mono;}}"
                           "\\f0 Serif\\par\\f1 Mono\\par}");
    QCOMPARE(convert({"--to", "pdf", path("fonts.rtf"), path("fonts.pdf")}).exitCode, 0);
    const QString fonts = tool("pdffonts", {path("fonts.pdf")});
    QVERIFY2(fonts.contains("DejaVuSerif") && fonts.contains("DejaVuSansMono"), qPrintable(fonts));
}

// Both were kept and written back, and drawn by neither the view nor the PDF.
void ConvertPdfTest::drawsLeadersAndParagraphBorders()
{
    if (!hasTools({"pdftoppm"}))
        QSKIP("poppler-utils is not installed");
    writeFile("drawn.rtf",
              "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24\n"
              "\\pard\\tldot\\tqr\\tx5760 Chapter\\tab 5\\par\n"
              "\\pard\\sb240 Plain\\par\n"
              "\\pard\\sb240\\brdrt\\brdrs\\brdrw20\\brsp40\\brdrl\\brdrs\\brdrw20\\brsp80 Boxed"
              " text\\par\\pard After\\par}");
    QCOMPARE(convert({"--to", "pdf", path("drawn.rtf"), path("drawn.pdf")}).exitCode, 0);
    const QString bbox = tool("pdftotext", {"-bbox", path("drawn.pdf"), "-"});
    // The leader's dots fill the room between the text and the number at the right stop.
    const double chapter = rightOf(bbox, "Chapter"), five = leftOf(bbox, "5");
    QVERIFY(chapter > 0 && five > chapter + 200);
    const QRegularExpression dot(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>\\.</word>"));
    int dots = 0;
    for (const auto& m : dot.globalMatch(bbox)) {
        const double x = m.captured(1).toDouble();
        dots += x > chapter && x < five;
    }
    QVERIFY2(dots > 30, qPrintable(QString::number(dots)));
    // At 72 dpi a pixel is a point: a line 2 pt above the text, one 4 pt left of it.
    QCOMPARE(QProcess::execute("pdftoppm", {"-r", "72", "-gray", "-png", "-singlefile",
                                            path("drawn.pdf"), path("drawn")}),
             0);
    const QImage page(path("drawn.png"));
    QVERIFY(!page.isNull());
    const QRegularExpression boxed(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Boxed</word>"));
    const auto found = boxed.match(bbox);
    QVERIFY(found.hasMatch());
    const double left = found.captured(1).toDouble(), top = found.captured(2).toDouble();
    // The border and its space take room above the text, 3 pt, as in other word processors.
    const auto topOf = [&](const QString& word) { return edgeOf(bbox, word, Edge::Top); };
    const double room = (top - topOf("Plain")) - (topOf("Plain") - topOf("Chapter"));
    QVERIFY2(std::abs(room - 3) < 0.5, qPrintable(QString::number(room)));
    const auto dark = [&](double x, double y) { return qGray(page.pixel(int(x), int(y))) < 128; };
    const auto lineAcross = [&](double y) {
        for (double x = left; x < left + 300; x += 10)
            if (!dark(x, y))
                return false;
        return true;
    };
    bool above = false;
    for (double y = top - 5; y <= top; y += 1)
        above = above || lineAcross(y);
    QVERIFY2(above, "no line above the paragraph");
    bool side = false;
    for (double x = left - 6; x <= left - 2; x += 1)
        side = side || (dark(x, top + 4) && dark(x, top + 10));
    QVERIFY2(side, "no line left of the paragraph");
}

// Qt's table layout knows no row height: rows were as high as their text.
void ConvertPdfTest::makesRowsAsHighAsTheFileSays()
{
    if (!hasTools({"pdftotext"}))
        QSKIP("poppler-utils is not installed");
    writeFile("rows.rtf",
              "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs20\n"
              "\\trowd\\trrh1440\\cellx2000\\clvertalc\\cellx4000\\pard\\intbl Tall\\cell"
              " Middle\\cell\\row\n"
              "\\trowd\\trrh-400\\cellx2000\\cellx4000\\pard\\intbl Next\\cell row\\cell\\row\n"
              "\\pard After\\par}");
    QCOMPARE(convert({"--to", "pdf", path("rows.rtf"), path("rows.pdf")}).exitCode, 0);
    const QString bbox = tool("pdftotext", {"-bbox", path("rows.pdf"), "-"});
    const auto topOf = [&](const QString& word) { return edgeOf(bbox, word, Edge::Top); };
    const double tall = topOf("Tall"), middle = topOf("Middle"), next = topOf("Next"),
                 after = topOf("After");
    QVERIFY(tall > 0 && middle > 0 && next > 0 && after > 0);
    // An inch at the least, its middle cell's text in the middle; the exact 20 pt is as high.
    QVERIFY2(std::abs(next - tall - 72) < 1.5, qPrintable(QString::number(next - tall)));
    QVERIFY2(std::abs(middle - tall - 30) < 3, qPrintable(QString::number(middle - tall)));
    QVERIFY2(std::abs(after - next - 20) < 1.5, qPrintable(QString::number(after - next)));
}

// A paragraph set to start a page (\pagebb) printed on the page before: Qt's format has no
// word for it, and it was kept only to be written back.
void ConvertPdfTest::startsAPageWhereTheFileSays()
{
    if (!hasTools({"pdftotext", "pdfinfo"}))
        QSKIP("poppler-utils is not installed");
    writeFile("breaks.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24\n"
                            "\\pard One\\par\n"
                            "\\pard\\keepn\\pagebb Two\\par\n"
                            "\\pard\\pagebb\\pagebb0 Three\\par\n"
                            // A section runs on where it says so, else starts a page, a table too.
                            "\\sect\\sectd\\sbknone Four\\par\n"
                            "\\sect\\sectd\\trowd\\cellx2000\\pard\\intbl Five\\cell\\row}");
    QCOMPARE(convert({"--to", "pdf", path("breaks.rtf"), path("breaks.pdf")}).exitCode, 0);
    QVERIFY(tool("pdfinfo", {path("breaks.pdf")}).contains(QRegularExpression("Pages: +3\\n")));
    QCOMPARE(pageText(path("breaks.pdf"), 2), QStringLiteral("Two Three Four"));
    QCOMPARE(pageText(path("breaks.pdf"), 3), QStringLiteral("Five"));
    // Written back as it was read.
    QCOMPARE(convert({path("breaks.rtf"), path("back.rtf")}).exitCode, 0);
    QVERIFY(readFile("back.rtf").contains("\\pagebb"));
    QVERIFY(!readFile("back.rtf").contains("\\page\n"));
}

void ConvertPdfTest::printsTheHeadersAndFootersOfEachPage()
{
    if (!hasTools({"pdftotext", "pdfinfo"}))
        QSKIP("poppler-utils is not installed");
    // Facing pages, a title page without a footer, and a second section that numbers its
    // pages from 7, with a header taller than the top margin.
    writeFile("parts.rtf",
              "{\\rtf1\\ansi\\facingp{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24\n"
              "\\sectd\\titlepg\n"
              "{\\headerf \\pard Cover\\par}\n"
              "{\\headerl \\pard Left \\chpgn\\par}\n"
              "{\\headerr \\pard Right\\~{\\field{\\*\\fldinst PAGE}{\\fldrslt 9}} of "
              "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 9}}\\par}\n"
              "{\\footer \\pard Foot\\par}\n"
              "\\pard One\\par\\page Two\\par\\page Three\\par\n"
              "\\sect\\sectd\\pgnrestart\\pgnstarts7\n"
              "{\\headerr \\pard Tall \\chpgn\\line a\\line b\\line c\\line d\\line e\\line "
              "f\\line last\\par}\n"
              "\\pard Four\\par}");
    QCOMPARE(convert({"--to", "pdf", path("parts.rtf"), path("parts.pdf")}).exitCode, 0);
    QVERIFY(tool("pdfinfo", {path("parts.pdf")}).contains(QRegularExpression("Pages: +4\\n")));
    QCOMPARE(pageText(path("parts.pdf"), 1), QStringLiteral("Cover One"));
    QCOMPARE(pageText(path("parts.pdf"), 2), QStringLiteral("Left 2 Two Foot"));
    QCOMPARE(pageText(path("parts.pdf"), 3), QStringLiteral("Right 3 of 4 Three Foot"));
    QCOMPARE(pageText(path("parts.pdf"), 4), QStringLiteral("Tall 7 a b c d e f last Four Foot"));
    // The text starts below a header that reaches past the top margin.
    const QString bbox = tool("pdftotext", {"-bbox", "-f", "4", "-l", "4", path("parts.pdf"), "-"});
    QVERIFY2(edgeOf(bbox, "Four", Edge::Top) > edgeOf(bbox, "last", Edge::Top) + 10,
             qPrintable(bbox));
    // The headers are kept as they were read.
    QCOMPARE(convert({path("parts.rtf"), path("back.rtf")}).exitCode, 0);
    QVERIFY(readFile("back.rtf").contains("{\\fldrslt 9}"));
}

void ConvertPdfTest::refusesPdfOnStandardOutput()
{
    const Run run = convert({"--to", "pdf", path("in.rtf"), "-"});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains("not to standard output"));
    QVERIFY(run.out.isEmpty());
}

void ConvertPdfTest::drawsMetafilesInThePdf_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("WMF") << QByteArray("\\wmetafile8") << kRedWmf;
    QTest::newRow("EMF") << QByteArray("\\emfblip") << kRedEmf;
}

void ConvertPdfTest::drawsMetafilesInThePdf()
{
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, hex);
    if (!hasTools({"pdfimages"}))
        QSKIP("poppler-utils is not installed");
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    writeFile(tag + ".rtf", "{\\rtf1\\ansi\\pard {\\pict" + kind + "\\picwgoal2880\\pichgoal1440 " +
                                hex + "}\\par}");
    QCOMPARE(convert({"--to", "pdf", path(tag + ".rtf"), path(tag + ".pdf")}).exitCode, 0);
    QCOMPARE(QProcess::execute("pdfimages", {"-png", path(tag + ".pdf"), path(tag)}), 0);
    const QImage image(path(tag + "-000.png"));
    QVERIFY(!image.isNull());
    // The rectangle's red, not the placeholder's grey.
    const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
    QVERIFY2(middle.red() > 240 && middle.green() < 16 && middle.blue() < 16,
             qPrintable(middle.name()));
    // And the original bytes go back into the file it is saved as.
    QCOMPARE(convert({path(tag + ".rtf"), path(tag + "-again.rtf")}).exitCode, 0);
    QVERIFY(readFile(tag + "-again.rtf").replace("\r\n", "").replace("\n", "").contains(hex));
}

// Drawing the text of a metafile takes fonts, which the converter has no use for outside a PDF:
// it aborted with "Must construct a QGuiApplication".
void ConvertPdfTest::keepsAMetafileWithTextWithoutADisplay()
{
    writeFile("text.rtf", "{\\rtf1\\ansi\\pard {\\pict\\wmetafile8\\picwgoal2880\\pichgoal720 " +
                              kTextWmf + "}\\par}");
    const Run run = convert({path("text.rtf"), path("text-again.rtf")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(readFile("text-again.rtf").replace("\r\n", "").replace("\n", "").contains(kTextWmf));
}

QTEST_GUILESS_MAIN(ConvertPdfTest)
#include "tst_convertpdf.moc"
