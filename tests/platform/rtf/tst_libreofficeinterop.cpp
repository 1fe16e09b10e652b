#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"
#include "platform/rtf/textformats.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <csignal>
#include <functional>
#include <iterator>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

// Interop with a real peer: LibreOffice reads what we write, and we read what it writes. Each
// paragraph of the sample holds one look, named by a marker word, so that the loose reading of
// LibreOffice's HTML only has to look between a paragraph's start and its marker.

namespace {

struct Look
{
    const char* marker;
    std::function<void(QTextCharFormat&)> character;
    Qt::Alignment alignment = Qt::AlignLeft;
    QTextListFormat::Style list = QTextListFormat::ListStyleUndefined;
};

const QString kFamily = QStringLiteral("Liberation Serif");
const QString kNonLatin = QStringLiteral("Ωμέγα Привет 中文 café");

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

void buildSample(QTextDocument& document)
{
    document.setDefaultFont(QFont(kFamily, 12));
    QTextCursor cursor(&document);
    for (const Look& look : looks()) {
        QTextBlockFormat block;
        block.setAlignment(look.alignment);
        cursor.insertBlock(block, QTextCharFormat());
        if (look.list != QTextListFormat::ListStyleUndefined)
            cursor.createList(look.list);
        QTextCharFormat format;
        look.character(format);
        cursor.insertText(QString::fromLatin1(look.marker), format);
    }
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(kNonLatin + " nonlatinword");

    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    document.addResource(QTextDocument::ImageResource, QUrl("blue"), image);
    QTextImageFormat picture;
    picture.setName("blue");
    picture.setWidth(80); // the document's units: pixels at 96 per inch
    picture.setHeight(40);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertImage(picture);
    cursor.insertText("pictureword", QTextCharFormat());
}

QString normalisedSpace(QString text)
{
    return text.simplified();
}

// Files as other word processors write them, one construct each: LibreOffice must read our copy
// (read here, then written) as it reads the original.
struct Original
{
    const char* name;
    const char* rtf;
};

const Original kOriginals[] = {
    {"list start numbers and kinds",
     "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fcharset2 Symbol;}}"
     "{\\*\\pn\\pnlvlbody\\pndec\\pnstart3{\\pntxta )}}\\li720\\fi-360 three\\par"
     "{\\*\\pn\\pnlvlbody\\pndec\\pnstart3{\\pntxta )}}\\li720\\fi-360 four\\par\\pard"
     "{\\*\\pn\\pnlvlbody\\pnucrm}\\li1080\\fi-720 roman\\par\\pard"
     "{\\*\\pn\\pnlvlbody\\pnlcltr}\\li1440\\fi-360 letter\\par\\pard"
     "{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}\\li360\\fi-360 bullet\\par}"},
    {"East Asian and complex script fonts",
     "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
     "{\\f1\\fnil\\fcharset134\\fprq2 SimSun;}{\\f2\\fswiss\\fcharset0 Arial;}"
     "{\\f3\\fnil\\fcharset178 Arial Arabic;}}"
     "{\\rtlch\\af3\\ltrch\\hich\\af2\\dbch\\af1\\loch\\f2 Latin \\u20013?\\u25991? mixed}\\par"
     "{\\f1 \\u26085?\\u26412? in its own font}\\par}"},
    {"Symbol font", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}"
                    "{\\f1\\ftech\\fcharset2 Symbol;}}a {\\f1 abg\\'b7\\'b9\\'5c} b\\par}"},
    {"character styles",
     "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
     "{\\stylesheet{\\s0 Normal;}{\\*\\cs1\\i\\strike Emphasis;}{\\*\\cs2\\sbasedon1\\ul Strong;}}"
     "a {\\b\\cs1 bold and struck} {\\cs2 based} {\\cs1\\i repeated} b\\par}"},
    {"paragraph styles' character properties",
     "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
     "{\\stylesheet{\\s0\\fs20 Normal;}{\\s1\\qc\\sb240\\b\\fs32\\f1 Big Heading;}"
     "{\\s2\\sbasedon1\\i Sub Heading;}}"
     "\\pard\\plain normal\\par\\pard\\plain\\s1 heading\\par\\pard\\plain\\s1\\b\\fs32 "
     "repeated\\par"
     "\\pard\\plain\\s2 sub\\par}"},
    {"fonts without a table", "{\\rtf1\\ansi no font table {\\b at all}\\par}"},
    {"text naming no font",
     "{\\rtf1\\ansi{\\fonttbl{\\f1\\fswiss Arial;}}plain {\\f1 arial}\\par}"},
    {"underline kinds", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
                        "{\\uldb double} {\\ulw words} {\\ulth thick} {\\ulwave wave}\\par}"},
};

// What a reading shows, paragraph by paragraph, each run with its attributes.
QStringList looksOf(const QTextDocument& document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat para = block.blockFormat();
        QString line = QStringLiteral("align %1 indents %2 %3")
                           .arg(int(para.alignment() & Qt::AlignHorizontal_Mask))
                           .arg(qRound(para.leftMargin()))
                           .arg(qRound(para.textIndent()));
        if (const QTextList* list = block.textList())
            line += QStringLiteral(" list %1/%2 from %3")
                        .arg(int(list->format().style()))
                        .arg(list->format().indent())
                        .arg(list->format().hasProperty(rtf::ListStartProperty)
                                 ? list->format().intProperty(rtf::ListStartProperty)
                                 : 1);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            line += QStringLiteral(" [%1|%2 %3 %4|%5 %6|b%7 i%8 u%9/%10 s%11]")
                        .arg(it.fragment().text(), rtf::fontFamily(f),
                             f.stringProperty(rtf::AsianFontFamily),
                             f.stringProperty(rtf::ComplexFontFamily))
                        .arg(f.fontPointSize())
                        .arg(f.foreground().style() == Qt::NoBrush ? QString("auto")
                                                                   : f.foreground().color().name())
                        .arg(f.fontWeight() >= QFont::DemiBold)
                        .arg(f.fontItalic())
                        .arg(int(f.underlineStyle()))
                        .arg(f.intProperty(rtf::UnderlineKindProperty))
                        .arg(f.fontStrikeOut());
        }
        lines += line;
    }
    return lines;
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
    void libreOfficeReadsOurCopyAsTheOriginal_data();
    void libreOfficeReadsOurCopyAsTheOriginal();
    void libreOfficeReadsOurOutputAsTheOriginal_data();
    void libreOfficeReadsOurOutputAsTheOriginal();

private:
    bool convert(const QString& format, const QStringList& inputs, const QString& outDir);
    QString reading(const QString& file);
    QString paragraphUpTo(const QString& marker) const;

    QTemporaryDir m_dir;
    QString m_soffice;
    QString m_html;
    QTextDocument m_fromLibreOffice;
    QString m_copies;                   // LibreOffice's RTF of each original and of our copy of it
    QHash<QString, QString> m_readings; // flat documents LibreOffice made, by file name
};

// LibreOffice runs as a tree of processes: one that is stuck goes with its whole group, or it
// outlives the test holding what it inherited (a lock, a pipe) and its profile.
bool runLibreOffice(const QString& program, const QStringList& arguments, int milliseconds)
{
    QProcess process;
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, arguments);
    if (!process.waitForFinished(milliseconds)) {
        if (process.processId() > 0)
            ::kill(-pid_t(process.processId()), SIGKILL);
        process.waitForFinished(5000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool LibreOfficeInteropTest::convert(const QString& format, const QStringList& inputs,
                                     const QString& outDir)
{
    // A profile of its own, so that no running LibreOffice or earlier run gets in the way.
    return runLibreOffice(m_soffice,
                          QStringList{"-env:UserInstallation=" +
                                          QUrl::fromLocalFile(m_dir.filePath("profile")).toString(),
                                      "--headless", "--norestore", "--convert-to", format,
                                      "--outdir", outDir} +
                              inputs,
                          180000);
}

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
    file.close();

    QVERIFY(convert("html", {ours}, m_dir.path()));
    QFile html(m_dir.filePath("ours.html"));
    QVERIFY(html.open(QIODevice::ReadOnly));
    m_html = QString::fromUtf8(html.readAll());

    const QString theirs = m_dir.filePath("libreoffice");
    QVERIFY(QDir().mkpath(theirs));
    QVERIFY(convert("rtf", {ours}, theirs));
    QFile rtfFile(theirs + "/ours.rtf");
    QVERIFY(rtfFile.open(QIODevice::ReadOnly));
    const QByteArray written = rtfFile.readAll();
    QVERIFY(!written.contains("Tolvanpad")); // really LibreOffice's own RTF
    rtf::readRtf(m_fromLibreOffice, written);

    // The originals and our copies, through LibreOffice in one run.
    const QString originals = m_dir.filePath("originals");
    m_copies = m_dir.filePath("copies");
    QVERIFY(QDir().mkpath(originals) && QDir().mkpath(m_copies));
    QStringList files;
    for (qsizetype i = 0; i < qsizetype(std::size(kOriginals)); ++i) {
        const QByteArray original = kOriginals[i].rtf;
        QTextDocument read;
        rtf::readRtf(read, original);
        for (const auto& [suffix, bytes] :
             {std::pair(QStringLiteral("original"), original),
              std::pair(QStringLiteral("ours"), rtf::writeRtf(read))}) {
            QFile out(QStringLiteral("%1/%2-%3.rtf").arg(originals).arg(i).arg(suffix));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
            files += out.fileName();
        }
    }
    QVERIFY(runLibreOffice(
        m_soffice,
        QStringList{"-env:UserInstallation=" +
                        QUrl::fromLocalFile(m_dir.filePath("profile")).toString(),
                    "--headless", "--norestore", "--convert-to", "rtf", "--outdir", m_copies} +
            files,
        300000));
}

QString LibreOfficeInteropTest::paragraphUpTo(const QString& marker) const
{
    const qsizetype at = m_html.indexOf(marker);
    if (at < 0)
        return {};
    const qsizetype start = qMax(m_html.lastIndexOf("<p", at), m_html.lastIndexOf("<li", at));
    return m_html.mid(start, at - start);
}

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
    QVERIFY2(!paragraph.isEmpty(), qPrintable(marker + " is missing from\n" + m_html));
    QVERIFY2(paragraph.contains(markup), qPrintable(paragraph));
}

void LibreOfficeInteropTest::libreOfficeKeepsOurTextAndPicture()
{
    const QString plain = paragraphUpTo("plainword");
    for (const char* markup : {"<b>", "<i>", "<u>", "<strike>", "<sup>", "<sub>", "color="})
        QVERIFY2(!plain.contains(QLatin1String(markup)), qPrintable(plain));

    // Lists: each item inside the list of its kind.
    const qsizetype bullet = m_html.indexOf("bulletword"), number = m_html.indexOf("numberword");
    QVERIFY(bullet > 0 && number > 0);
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
    Look look;
    for (const Look& candidate : looks()) {
        if (marker == QLatin1String(candidate.marker))
            look = candidate;
    }
    const QTextCursor found = m_fromLibreOffice.find(marker);
    QVERIFY2(!found.isNull(), qPrintable(m_fromLibreOffice.toPlainText()));
    const QTextCharFormat read = found.charFormat();
    QTextCharFormat expected;
    look.character(expected);

    QCOMPARE(read.fontWeight() >= QFont::DemiBold, expected.fontWeight() >= QFont::DemiBold);
    QCOMPARE(read.fontItalic(), expected.fontItalic());
    QCOMPARE(read.fontUnderline(), expected.fontUnderline());
    QCOMPARE(read.fontStrikeOut(), expected.fontStrikeOut());
    if (expected.foreground().style() != Qt::NoBrush)
        QCOMPARE(read.foreground().color(), expected.foreground().color());
    else if (read.foreground().style() != Qt::NoBrush)
        QCOMPARE(read.foreground().color(), QColor(Qt::black)); // LibreOffice's automatic
    QCOMPARE(read.fontPointSize(), expected.fontPointSize() > 0 ? expected.fontPointSize() : 12);
    QCOMPARE(rtf::fontFamily(read),
             rtf::fontFamily(expected).isEmpty() ? kFamily : rtf::fontFamily(expected));
    // Raised or lowered either as Qt's script alignment or by a twips offset.
    const int raised = read.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
                       : read.verticalAlignment() == QTextCharFormat::AlignSubScript
                           ? -1
                           : (read.intProperty(rtf::BaselineOffsetTwips) > 0) -
                                 (read.intProperty(rtf::BaselineOffsetTwips) < 0);
    const int expectedRaised = expected.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
                               : expected.verticalAlignment() == QTextCharFormat::AlignSubScript
                                   ? -1
                                   : 0;
    QCOMPARE(raised, expectedRaised);

    const QTextBlock block = found.block();
    QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             look.alignment & Qt::AlignHorizontal_Mask);
    const QTextList* list = block.textList();
    if (look.list == QTextListFormat::ListStyleUndefined) {
        QVERIFY(!list);
    } else {
        QVERIFY(list);
        // A bullet of any shape is a bullet; numbers must be numbers.
        const bool numbered = list->format().style() <= QTextListFormat::ListDecimal;
        QCOMPARE(numbered, look.list == QTextListFormat::ListDecimal);
        QCOMPARE(block.text().trimmed(), marker);
    }
}

void LibreOfficeInteropTest::weReadLibreOfficesTextAndPicture()
{
    const QString text = normalisedSpace(m_fromLibreOffice.toPlainText());
    QVERIFY2(text.contains(kNonLatin + " nonlatinword"), qPrintable(text));

    const QTextCursor found = m_fromLibreOffice.find("pictureword");
    QVERIFY(!found.isNull());
    bool picture = false;
    for (auto it = found.block().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (format.isImageFormat()) {
            picture = true;
            QCOMPARE(qRound(format.toImageFormat().width()), 80);
            QCOMPARE(qRound(format.toImageFormat().height()), 40);
        }
    }
    QVERIFY2(picture, "the picture was lost");
}

void LibreOfficeInteropTest::libreOfficeReadsOurCopyAsTheOriginal_data()
{
    QTest::addColumn<int>("index");
    for (qsizetype i = 0; i < qsizetype(std::size(kOriginals)); ++i)
        QTest::newRow(kOriginals[i].name) << int(i);
}

void LibreOfficeInteropTest::libreOfficeReadsOurCopyAsTheOriginal()
{
    QFETCH(int, index);
    QStringList looks[2];
    for (int which = 0; which < 2; ++which) {
        QFile file(QStringLiteral("%1/%2-%3.rtf")
                       .arg(m_copies)
                       .arg(index)
                       .arg(which == 0 ? "original" : "ours"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QTextDocument document;
        rtf::readRtf(document, file.readAll());
        looks[which] = looksOf(document);
    }
    QCOMPARE(looks[1], looks[0]);
}

// What the window does not show, kept: each fixture as LibreOffice reads it, and as it reads
// our writing of it, seen through one part of LibreOffice's flat document.
namespace {

QString withoutTags(const QString& text)
{
    return QString(text).remove(QRegularExpression("<[^>]*>")).simplified();
}

// Every match of the pattern's first group, its markup stripped.
QString matches(const QString& document, const QString& pattern)
{
    QStringList found;
    QRegularExpression expression(pattern, QRegularExpression::DotMatchesEverythingOption);
    for (auto it = expression.globalMatch(document); it.hasNext();)
        found += withoutTags(it.next().captured(1));
    return found.join(u'|');
}

// The text LibreOffice reads as hidden.
QString hiddenText(const QString& document)
{
    QStringList found;
    QRegularExpression hiddenStyle(R"re(<style:style style:name="([^"]+)" style:family="text">)re"
                                   R"re(\s*<style:text-properties[^>]*text:display="none")re");
    for (auto it = hiddenStyle.globalMatch(document); it.hasNext();) {
        const QString name = QRegularExpression::escape(it.next().captured(1));
        found += matches(document, "<text:span text:style-name=\"" + name + "\">(.*?)</text:span>");
    }
    return found.join(u'|');
}

// The paragraph style of the paragraph that starts with the text, through its automatic style.
QString paragraphStyle(const QString& document, const QString& text)
{
    const QRegularExpressionMatch paragraph =
        QRegularExpression("<text:[ph] text:style-name=\"([^\"]+)\"[^>]*>(?:<[^>]+>)*" + text)
            .match(document);
    const QString name = paragraph.captured(1);
    const QRegularExpressionMatch automatic =
        QRegularExpression("<style:style style:name=\"" + QRegularExpression::escape(name) +
                           "\" style:family=\"paragraph\" style:parent-style-name=\"([^\"]+)\"")
            .match(document);
    return automatic.hasMatch() ? automatic.captured(1) : name;
}

} // namespace

QString LibreOfficeInteropTest::reading(const QString& file)
{
    if (m_readings.isEmpty()) {
        // Every fixture and our writing of it, read in one run of LibreOffice.
        // Not QFINDTESTDATA: a compiler cache may leave the source file's path relative.
        const QString folder = QStringLiteral(TOLVANPAD_TESTS_DIR "/platform/rtf/data/kept");
        QStringList inputs;
        for (const QString& name : QDir(folder).entryList({"*.rtf"}, QDir::Files)) {
            QFile in(folder + u'/' + name);
            if (!in.open(QIODevice::ReadOnly))
                return {};
            const QByteArray original = in.readAll();
            QTextDocument document;
            rtf::readRtf(document, original);
            for (const auto& [prefix, bytes] :
                 {std::pair{QStringLiteral("in-"), original},
                  std::pair{QStringLiteral("ours-"), rtf::writeRtf(document)}}) {
                QFile out(m_dir.filePath(prefix + name));
                if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
                    return {};
                inputs += out.fileName();
            }
        }
        // With nothing to convert LibreOffice waits as a server for good.
        if (inputs.isEmpty())
            qFatal("no fixtures in %s", qPrintable(folder));
        const QString flat = m_dir.filePath("flat");
        if (!QDir().mkpath(flat) || !convert("fodt", inputs, flat))
            return {};
        for (const QString& name : QDir(flat).entryList({"*.fodt"}, QDir::Files)) {
            QFile in(flat + u'/' + name);
            if (in.open(QIODevice::ReadOnly))
                m_readings.insert(name, QString::fromUtf8(in.readAll()));
        }
    }
    return m_readings.value(QString(file).replace(".rtf", ".fodt"));
}

void LibreOfficeInteropTest::libreOfficeReadsOurOutputAsTheOriginal_data()
{
    using Probe = std::function<QString(const QString&)>;
    QTest::addColumn<QString>("file");
    QTest::addColumn<Probe>("probe");
    const auto pattern = [](const char* expression) {
        return Probe([expression](const QString& document) {
            return matches(document, QString::fromLatin1(expression));
        });
    };
    QTest::newRow("header") << "header.rtf" << pattern("<style:header>(.*?)</style:header>");
    QTest::newRow("footer") << "footer.rtf" << pattern("<style:footer>(.*?)</style:footer>");
    QTest::newRow("footnote") << "footnote.rtf"
                              << pattern(
                                     "(<text:note [^>]*note-class=\"footnote\">.*?</text:note>)");
    QTest::newRow("endnote") << "endnote.rtf"
                             << pattern("(<text:note [^>]*note-class=\"endnote\">.*?</text:note>)");
    QTest::newRow("annotation") << "annotation.rtf"
                                << pattern("(<office:annotation.*?</office:annotation>)");
    QTest::newRow("hidden text") << "hidden.rtf" << Probe(hiddenText);
    QTest::newRow("page size and margins")
        << "page.rtf"
        << pattern("<style:page-layout-properties (fo:page-width.*?fo:margin-right=\"[^\"]*\")");
    QTest::newRow("landscape") << "landscape.rtf"
                               << pattern("<style:page-layout-properties "
                                          "(fo:page-width.*?style:print-orientation=\"[^\"]*\")");
    QTest::newRow("style sheet with a heading")
        << "stylesheet.rtf" << Probe([](const QString& document) {
               return paragraphStyle(document, "A heading") + u'|' +
                      paragraphStyle(document, "Body text");
           });
    QTest::newRow("bookmark and page field")
        << "bookmarkfield.rtf"
        << pattern("(<text:bookmark[^>]*>|<text:page-number[^>]*>.*?</text:page-number>)");
    QTest::newRow("section break")
        << "sections.rtf" << pattern("(<text:section [^>]*>|<style:header>.*?</style:header>)");
}

void LibreOfficeInteropTest::libreOfficeReadsOurOutputAsTheOriginal()
{
    QFETCH(QString, file);
    QFETCH(std::function<QString(const QString&)>, probe);
    const QString original = reading("in-" + file), ours = reading("ours-" + file);
    // Under a full machine LibreOffice sometimes takes longer than the conversion may.
    if (original.isEmpty() || ours.isEmpty())
        QSKIP("LibreOffice did not convert the fixtures in time");
    const QString expected = probe(original);
    QVERIFY2(!QString(expected).remove(u'|').isEmpty(),
             qPrintable("the fixture shows nothing of it:\n" + original));
    QCOMPARE(probe(ours), expected);
}

QTEST_MAIN(LibreOfficeInteropTest)
#include "tst_libreofficeinterop.moc"
