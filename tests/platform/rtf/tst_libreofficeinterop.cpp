/*
 * Sends one sample document through LibreOffice and checks what survives in each direction.
 * initTestCase does the slow work once: it writes the sample as RTF, has LibreOffice turn that
 * file into HTML and into RTF of its own, and keeps the HTML text and the document read back from
 * the RTF. The tests after it only read those two results, so they depend on its having run but
 * not on each other. The same table of looks fills the sample and supplies the expected formats on
 * the way back.
 */
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"
#include "platform/rtf/textformats.h"
#include "support/libreoffice.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <functional>

// Interop with a real peer: LibreOffice reads what we write, and we read what it writes. Each
// paragraph of the sample holds one look, named by a marker word, so that the loose reading of
// LibreOffice's HTML only has to look between a paragraph's start and its marker.

namespace {

// Searches stop at the first match, so no marker may occur inside another marker or elsewhere in
// the sample's text.
struct Look
{
    const char* marker;
    // Applied to an empty format both when the sample is built and when the expectation is, so it
    // sets only what differs from the document's defaults.
    std::function<void(QTextCharFormat&)> character;
    Qt::Alignment alignment = Qt::AlignLeft;
    QTextListFormat::Style list = QTextListFormat::ListStyleUndefined;
};

// The sample's default family, and so the family expected of every look that sets none.
const QString kFamily = QStringLiteral("Liberation Serif");
// Greek, Cyrillic, Chinese and accented Latin together: no single-byte code page holds them all.
const QString kNonLatin = QStringLiteral("Ωμέγα Привет 中文 café");

// An entry added here joins the sample and gets its own row in weReadWhatLibreOfficeWrites. The
// HTML direction has a separate table, which needs its row added by hand.
QList<Look> looks()
{
    return {
        {"plainword", [](QTextCharFormat&) {}},
        {"boldword", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); }},
        {"italicword", [](QTextCharFormat& f) { f.setFontItalic(true); }},
        {"underlineword", [](QTextCharFormat& f) { f.setFontUnderline(true); }},
        {"strikeword", [](QTextCharFormat& f) { f.setFontStrikeOut(true); }},
        {"redword", [](QTextCharFormat& f) { f.setForeground(QColor(255, 0, 0)); }},
        {"bigword", [](QTextCharFormat& f) { f.setFontPointSize(20); }},
        {"monoword", [](QTextCharFormat& f) { f.setFontFamilies({"DejaVu Sans Mono"}); }},
        {"superword",
         [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }},
        {"subword",
         [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); }},
        {"centreword", [](QTextCharFormat&) {}, Qt::AlignHCenter},
        {"rightword", [](QTextCharFormat&) {}, Qt::AlignRight},
        {"justifyword", [](QTextCharFormat&) {}, Qt::AlignJustify},
        {"bulletword", [](QTextCharFormat&) {}, Qt::AlignLeft, QTextListFormat::ListDisc},
        {"numberword", [](QTextCharFormat&) {}, Qt::AlignLeft, QTextListFormat::ListDecimal},
    };
}

// A new QTextDocument already has one empty block. Every paragraph is inserted after it, so the
// sample starts with an empty paragraph.
void buildSample(QTextDocument& document)
{
    document.setDefaultFont(QFont(kFamily, 12));
    QTextCursor cursor(&document);
    for (const Look& look : looks()) {
        QTextBlockFormat block;
        block.setAlignment(look.alignment);
        // Both formats are given afresh. Without them the new block would take over the previous
        // one's alignment and list, and one look would leak into the next.
        cursor.insertBlock(block, QTextCharFormat());
        // Makes the current block the first item of a new list, so the bullet and the number each
        // stand in a list of one item.
        if (look.list != QTextListFormat::ListStyleUndefined)
            cursor.createList(look.list);
        QTextCharFormat format;
        look.character(format);
        cursor.insertText(QString::fromLatin1(look.marker), format);
    }
    // Leaves the list of the last look, which the plain block format does not belong to.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(kNonLatin + " nonlatinword");

    // The bitmap is 40 x 20 but is shown at 80 x 40 below, so a reader that took the size from the
    // pixels would be caught.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The image format carries only a name. The pixels are found through the resource of the same
    // name, so the two must agree.
    document.addResource(QTextDocument::ImageResource, QUrl("blue"), image);
    QTextImageFormat picture;
    picture.setName("blue");
    picture.setWidth(80); // the document's units: pixels at 96 per inch
    picture.setHeight(40);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertImage(picture);
    // The marker follows the picture in the same block, because paragraphUpTo returns only what
    // stands before a marker.
    cursor.insertText("pictureword", QTextCharFormat());
}

// Turns each run of white space, line breaks included, into one space and trims the ends, so that
// the wrapping of the HTML source does not matter.
QString normalisedSpace(QString text)
{
    return text.simplified();
}
} // namespace

class LibreOfficeInteropTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void libreOfficeKeepsWhatWeWrite_data();
    void libreOfficeKeepsWhatWeWrite();
    void libreOfficeKeepsOurTextAndPicture();
    void weReadWhatLibreOfficeWrites_data();
    void weReadWhatLibreOfficeWrites();
    void weReadLibreOfficesTextAndPicture();

private:
    bool convert(const QString& format, const QStringList& inputs, const QString& outDir);
    QString paragraphUpTo(const QString& marker) const;

    // Holds our RTF, both conversions and the LibreOffice profile, and is deleted with the test
    // object.
    QTemporaryDir m_dir;
    QString m_soffice;
    QString m_html;
    QTextDocument m_fromLibreOffice;
};

// Both conversions share one profile folder inside the temporary directory.
bool LibreOfficeInteropTest::convert(const QString& format, const QStringList& inputs,
                                     const QString& outDir)
{
    return convertWithLibreOffice(m_soffice, m_dir.filePath("profile"), format, inputs, outDir,
                                  180000);
}

// A skip or a failure here keeps every other test from running, so they need not check that their
// input exists.
void LibreOfficeInteropTest::initTestCase()
{
    m_soffice = QStandardPaths::findExecutable("soffice");
    if (m_soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    QVERIFY(m_dir.isValid());

    QTextDocument sample;
    buildSample(sample);
    const QString ours = m_dir.filePath("ours.rtf");
    QFile file(ours);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(rtf::writeRtf(sample));
    // Closing flushes the file before another process reads it.
    file.close();

    QVERIFY(convert("html", {ours}, m_dir.path()));
    QFile html(m_dir.filePath("ours.html"));
    QVERIFY(html.open(QIODevice::ReadOnly));
    m_html = QString::fromUtf8(html.readAll());

    // The converted file keeps the base name, so RTF made from ours.rtf needs a folder of its own
    // to stay apart from its source.
    const QString theirs = m_dir.filePath("libreoffice");
    QVERIFY(QDir().mkpath(theirs));
    QVERIFY(convert("rtf", {ours}, theirs));
    QFile rtfFile(theirs + "/ours.rtf");
    QVERIFY(rtfFile.open(QIODevice::ReadOnly));
    const QByteArray written = rtfFile.readAll();
    QVERIFY(!written.contains("Tolvanpad")); // really LibreOffice's own RTF
    rtf::readRtf(m_fromLibreOffice, written);
}

// Returns the markup from the last paragraph or list item opened before the marker up to the
// marker itself. For <p align="right"><b>word</b></p> and the marker "word" that is <p
// align="right"><b>. A marker that is not found gives an empty string.
QString LibreOfficeInteropTest::paragraphUpTo(const QString& marker) const
{
    const qsizetype at = m_html.indexOf(marker);
    if (at < 0)
        return {};
    const qsizetype start = qMax(m_html.lastIndexOf("<p", at), m_html.lastIndexOf("<li", at));
    return m_html.mid(start, at - start);
}

// Each markup is a piece of LibreOffice's own HTML, searched for as plain text. The two rows on
// plainword check that the document's default size and family were written too.
void LibreOfficeInteropTest::libreOfficeKeepsWhatWeWrite_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("markup");

    QTest::newRow("bold") << "boldword"
                          << "<b>";
    QTest::newRow("italic") << "italicword"
                            << "<i>";
    QTest::newRow("underline") << "underlineword"
                               << "<u>";
    QTest::newRow("strike-through") << "strikeword"
                                    << "<strike>";
    QTest::newRow("colour") << "redword"
                            << "color=\"#ff0000\"";
    QTest::newRow("size") << "bigword"
                          << "font-size: 20pt";
    QTest::newRow("default size") << "plainword"
                                  << "font-size: 12pt";
    // The quote is left open because the attribute may go on with fallback families after the
    // name.
    QTest::newRow("font") << "monoword"
                          << "face=\"DejaVu Sans Mono";
    QTest::newRow("default font") << "plainword"
                                  << "face=\"Liberation Serif";
    QTest::newRow("superscript") << "superword"
                                 << "<sup>";
    QTest::newRow("subscript") << "subword"
                               << "<sub>";
    QTest::newRow("centred") << "centreword"
                             << "align=\"center\"";
    QTest::newRow("right") << "rightword"
                           << "align=\"right\"";
    QTest::newRow("justified") << "justifyword"
                               << "align=\"justify\"";
}

void LibreOfficeInteropTest::libreOfficeKeepsWhatWeWrite()
{
    QFETCH(QString, marker);
    QFETCH(QString, markup);
    const QString paragraph = paragraphUpTo(marker);
    // Checked first, so that a lost paragraph is reported as such, with the whole HTML, and not as
    // missing markup.
    QVERIFY2(!paragraph.isEmpty(), qPrintable(marker + " is missing from\n" + m_html));
    QVERIFY2(paragraph.contains(markup), qPrintable(paragraph));
}

void LibreOfficeInteropTest::libreOfficeKeepsOurTextAndPicture()
{
    // The counterpart of the rows above: if bold were spread over the whole document, the bold row
    // would still pass, but this paragraph would show it.
    const QString plain = paragraphUpTo("plainword");
    for (const char* markup : {"<b>", "<i>", "<u>", "<strike>", "<sup>", "<sub>", "color="})
        QVERIFY2(!plain.contains(QLatin1String(markup)), qPrintable(plain));

    // Lists: each item inside the list of its kind.
    const qsizetype bullet = m_html.indexOf("bulletword"), number = m_html.indexOf("numberword");
    // A missing marker gives -1, which lastIndexOf below would take as a search from the end of
    // the text.
    QVERIFY(bullet > 0 && number > 0);
    // The marker is inside a list when the last list opened before it has not been closed. With no
    // closing tag before it the right side is -1, so any opening tag passes.
    QVERIFY(m_html.lastIndexOf("<ul", bullet) > m_html.lastIndexOf("</ul>", bullet));
    QVERIFY(m_html.lastIndexOf("<ol", number) > m_html.lastIndexOf("</ol>", number));

    // LibreOffice puts the CJK characters in a span of their own.
    const QString text = normalisedSpace(QString(m_html).remove(QRegularExpression("<[^>]*>")));
    QVERIFY2(text.contains(kNonLatin + " nonlatinword"), qPrintable(text));

    const QString picture = paragraphUpTo("pictureword");
    QVERIFY2(picture.contains("<img"), qPrintable(picture));
    QVERIFY2(picture.contains("width=\"80\"") && picture.contains("height=\"40\""),
             qPrintable(picture));
}

void LibreOfficeInteropTest::weReadWhatLibreOfficeWrites_data()
{
    QTest::addColumn<QString>("marker");
    for (const Look& look : looks())
        QTest::newRow(look.marker) << QString::fromLatin1(look.marker);
}

void LibreOfficeInteropTest::weReadWhatLibreOfficeWrites()
{
    QFETCH(QString, marker);
    // Always replaced in the loop, since the rows are made from the same looks(). Its own function
    // is empty and could not be called.
    Look look;
    for (const Look& candidate : looks()) {
        if (marker == QLatin1String(candidate.marker))
            look = candidate;
    }
    // The cursor ends behind the match, so charFormat() gives the format of the marker's last
    // character.
    const QTextCursor found = m_fromLibreOffice.find(marker);
    QVERIFY2(!found.isNull(), qPrintable(m_fromLibreOffice.toPlainText()));
    const QTextCharFormat read = found.charFormat();
    QTextCharFormat expected;
    look.character(expected);

    // Weights are compared only as bold or not bold.
    QCOMPARE(read.fontWeight() >= QFont::DemiBold, expected.fontWeight() >= QFont::DemiBold);
    QCOMPARE(read.fontItalic(), expected.fontItalic());
    QCOMPARE(read.fontUnderline(), expected.fontUnderline());
    QCOMPARE(read.fontStrikeOut(), expected.fontStrikeOut());
    if (expected.foreground().style() != Qt::NoBrush)
        QCOMPARE(read.foreground().color(), expected.foreground().color());
    else if (read.foreground().style() != Qt::NoBrush)
        QCOMPARE(read.foreground().color(), QColor(Qt::black)); // LibreOffice's automatic
    // An unset size reads as 0 and stands for the sample's default of 12 points.
    QCOMPARE(read.fontPointSize(), expected.fontPointSize() > 0 ? expected.fontPointSize() : 12);
    QCOMPARE(rtf::fontFamily(read),
             rtf::fontFamily(expected).isEmpty() ? kFamily : rtf::fontFamily(expected));
    // Raised or lowered either as Qt's script alignment or by a twips offset.
    const int raised = read.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
                       : read.verticalAlignment() == QTextCharFormat::AlignSubScript
                           ? -1
                           : (read.intProperty(rtf::BaselineOffsetTwips) > 0) -
                                 (read.intProperty(rtf::BaselineOffsetTwips) < 0);
    // The looks use only Qt's script alignment, so the expectation needs no twips offset.
    const int expectedRaised = expected.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
                               : expected.verticalAlignment() == QTextCharFormat::AlignSubScript
                                   ? -1
                                   : 0;
    // Only the direction counts: an offset of -120 twips gives 0 - 1 = -1, the same as a
    // subscript.
    QCOMPARE(raised, expectedRaised);

    const QTextBlock block = found.block();
    // A block with no alignment set reads as left, which is also the default of Look.
    QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             look.alignment & Qt::AlignHorizontal_Mask);
    const QTextList* list = block.textList();
    if (look.list == QTextListFormat::ListStyleUndefined) {
        QVERIFY(!list);
    } else {
        QVERIFY(list);
        // A bullet of any shape is a bullet; numbers must be numbers.
        const bool numbered = list->format().style() <= QTextListFormat::ListDecimal;
        // Qt's list styles are negative and the numbering ones lie below the bullets: ListDisc is
        // -1, ListDecimal is -4. Any numbering style therefore counts as numbered.
        QCOMPARE(numbered, look.list == QTextListFormat::ListDecimal);
        // The bullet or number must live in the list format: text such as "1. numberword" fails.
        QCOMPARE(block.text().trimmed(), marker);
    }
}

void LibreOfficeInteropTest::weReadLibreOfficesTextAndPicture()
{
    const QString text = normalisedSpace(m_fromLibreOffice.toPlainText());
    QVERIFY2(text.contains(kNonLatin + " nonlatinword"), qPrintable(text));

    const QTextCursor found = m_fromLibreOffice.find("pictureword");
    QVERIFY(!found.isNull());
    // The sizes are checked only where a picture is found, so without this flag a lost picture
    // would pass.
    bool picture = false;
    for (auto it = found.block().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (format.isImageFormat()) {
            picture = true;
            // The size travels in other units than pixels (80 pixels at 96 per inch are 1200
            // twips), so it is rounded before comparing.
            QCOMPARE(qRound(format.toImageFormat().width()), 80);
            QCOMPARE(qRound(format.toImageFormat().height()), 40);
        }
    }
    QVERIFY2(picture, "the picture was lost");
}

QTEST_MAIN(LibreOfficeInteropTest)
#include "tst_libreofficeinterop.moc"
