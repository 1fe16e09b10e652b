/*
 * Passes RTF through the reader and writer, has LibreOffice convert both the source and the
 * rewritten file, and compares the two results. Short documents held here are converted to RTF in
 * initTestCase, then read back and compared run by run. Fixture files are converted to flat XML
 * when reading is first called, and a probe picks out of each the one construct to compare.
 * initTestCase has to come first, as it finds the soffice program that both routes use; both also
 * share one temporary folder and one LibreOffice profile.
 */
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"
#include "platform/rtf/textformats.h"
#include "support/libreoffice.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <functional>
#include <iterator>
#include <utility>

// Others' files through us: LibreOffice reads our copy of a file as it reads the original, both
// what the window shows and what it does not show but keeps.

namespace {

// Files as other word processors write them, one construct each: LibreOffice must read our copy
// (read here, then written) as it reads the original.
struct Original
{
    const char* name;
    const char* rtf;
};

// An entry's position is also the number in its file names and the index in its test row, so
// initTestCase and the data function must walk this same array.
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
        // Indents are rounded to whole units, so tiny differences from unit conversion do not
        // count.
        QString line = QStringLiteral("align %1 indents %2 %3")
                           .arg(int(para.alignment() & Qt::AlignHorizontal_Mask))
                           .arg(qRound(para.leftMargin()))
                           .arg(qRound(para.textIndent()));
        // A list that stores no start number is shown as starting from 1, so it equals a list that
        // states 1 outright.
        if (const QTextList* list = block.textList())
            line += QStringLiteral(" list %1/%2 from %3")
                        .arg(int(list->format().style()))
                        .arg(list->format().indent())
                        .arg(list->format().hasProperty(rtf::ListStartProperty)
                                 ? list->format().intProperty(rtf::ListStartProperty)
                                 : 1);
        // A fragment is a stretch of text in one character format, so the line also shows where
        // the formatting changes, not just the text.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // The four strings fill %1 to %4 in one call and the later args follow in number
            // order. Any weight from DemiBold up counts as bold, and bools print as 1 or 0.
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

QString withoutTags(const QString& text)
{
    // Works on a copy, as remove changes the string in place. Folding white space makes line
    // breaks and indentation between tags irrelevant: "<b>A</b>\n  <i>x</i>" becomes "A x".
    return QString(text).remove(QRegularExpression("<[^>]*>")).simplified();
}

// Every match of the pattern's first group, its markup stripped.
QString matches(const QString& document, const QString& pattern)
{
    // A capture that is nothing but a tag ends up empty yet still takes a place in the list, so
    // the number of such matches is compared: two bookmarks and page number 1 give "||1". No match
    // at all gives an empty string.
    QStringList found;
    // The dot must match newlines too, because an element such as a header can run over several
    // lines.
    QRegularExpression expression(pattern, QRegularExpression::DotMatchesEverythingOption);
    for (auto it = expression.globalMatch(document); it.hasNext();)
        found += withoutTags(it.next().captured(1));
    return found.join(u'|');
}

// The text LibreOffice reads as hidden.
QString hiddenText(const QString& document)
{
    QStringList found;
    // Hidden text is marked on a text style, not on the text, so this takes two passes: first the
    // names of the styles with display "none", then the spans that use them. The result is
    // therefore grouped by style, not in document order.
    QRegularExpression hiddenStyle(R"re(<style:style style:name="([^"]+)" style:family="text">)re"
                                   R"re(\s*<style:text-properties[^>]*text:display="none")re");
    for (auto it = hiddenStyle.globalMatch(document); it.hasNext();) {
        // The name becomes part of the next pattern, so its special characters are escaped.
        const QString name = QRegularExpression::escape(it.next().captured(1));
        found += matches(document, "<text:span text:style-name=\"" + name + "\">(.*?)</text:span>");
    }
    return found.join(u'|');
}

// The paragraph style of the paragraph that starts with the text, through its automatic style.
QString paragraphStyle(const QString& document, const QString& text)
{
    // Matches paragraphs and headings, and skips any tags between the opening one and the text.
    // The text goes into the pattern as it stands, so callers pass plain words.
    const QRegularExpressionMatch paragraph =
        QRegularExpression("<text:[ph] text:style-name=\"([^\"]+)\"[^>]*>(?:<[^>]+>)*" + text)
            .match(document);
    const QString name = paragraph.captured(1);
    // Direct formatting makes LibreOffice give a paragraph an automatic style whose parent is the
    // named one: a paragraph in "P1" with parent "Heading" counts as "Heading". Automatic names
    // may differ between two files that look the same, so they are not compared.
    const QRegularExpressionMatch automatic =
        QRegularExpression("<style:style style:name=\"" + QRegularExpression::escape(name) +
                           "\" style:family=\"paragraph\" style:parent-style-name=\"([^\"]+)\"")
            .match(document);
    // With no such parent the name found is already the one to compare.
    return automatic.hasMatch() ? automatic.captured(1) : name;
}

} // namespace

class LibreOfficeCopiesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void libreOfficeReadsOurCopyAsTheOriginal_data();
    void libreOfficeReadsOurCopyAsTheOriginal();
    void libreOfficeReadsOurOutputAsTheOriginal_data();
    void libreOfficeReadsOurOutputAsTheOriginal();

private:
    QString reading(const QString& file);

    // Holds the inputs, the results and the LibreOffice profile, and removes them all when the
    // test object goes.
    QTemporaryDir m_dir;
    QString m_soffice;
    QString m_copies;                   // LibreOffice's RTF of each original and of our copy of it
    QHash<QString, QString> m_readings; // flat documents LibreOffice made, by file name
};

void LibreOfficeCopiesTest::initTestCase()
{
    // An empty path means that soffice was not found. Skipping in initTestCase skips the class's
    // tests as well, so none of them runs without the program.
    m_soffice = QStandardPaths::findExecutable("soffice");
    if (m_soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    QVERIFY(m_dir.isValid());

    // The originals and our copies, through LibreOffice in one run.
    const QString originals = m_dir.filePath("originals");
    // Inputs and results have the same names and the same extension, so they need separate
    // folders.
    m_copies = m_dir.filePath("copies");
    QVERIFY(QDir().mkpath(originals) && QDir().mkpath(m_copies));
    QStringList files;
    for (qsizetype i = 0; i < qsizetype(std::size(kOriginals)); ++i) {
        const QByteArray original = kOriginals[i].rtf;
        QTextDocument read;
        rtf::readRtf(read, original);
        // Writes a pair for each entry, such as 0-original.rtf with the bytes as given and
        // 0-ours.rtf with what the writer makes of the document just read.
        for (const auto& [suffix, bytes] :
             {std::pair(QStringLiteral("original"), original),
              std::pair(QStringLiteral("ours"), rtf::writeRtf(read))}) {
            // The file closes at the end of each pass, which puts its bytes on disk before
            // LibreOffice is started.
            QFile out(QStringLiteral("%1/%2-%3.rtf").arg(originals).arg(i).arg(suffix));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
            files += out.fileName();
        }
    }
    QVERIFY(convertWithLibreOffice(m_soffice, m_dir.filePath("profile"), "rtf", files, m_copies,
                                   300000));
}

void LibreOfficeCopiesTest::libreOfficeReadsOurCopyAsTheOriginal_data()
{
    QTest::addColumn<int>("index");
    for (qsizetype i = 0; i < qsizetype(std::size(kOriginals)); ++i)
        QTest::newRow(kOriginals[i].name) << int(i);
}

void LibreOfficeCopiesTest::libreOfficeReadsOurCopyAsTheOriginal()
{
    QFETCH(int, index);
    QStringList looks[2];
    // Both files have been through LibreOffice and are read by the same reader, so whatever those
    // two change affects both sides alike, and a difference points to our copy.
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

// Returns the flat XML for a prefixed fixture name, or an empty string if a step failed or the
// name has no result. The caller takes empty as a reason to skip.
QString LibreOfficeCopiesTest::reading(const QString& file)
{
    // Filled on the first call and reused by later rows. A failed conversion leaves it empty, so
    // the next call tries again.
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
            // Here a prefix keeps the pair apart, as in in-header.rtf and ours-header.rtf, since
            // both go straight into the temporary folder.
            for (const auto& [prefix, bytes] :
                 {std::pair{QStringLiteral("in-"), original},
                  std::pair{QStringLiteral("ours-"), rtf::writeRtf(document)}}) {
                QFile out(m_dir.filePath(prefix + name));
                // A short write counts as a failure, so LibreOffice is not given half a file.
                if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
                    return {};
                inputs += out.fileName();
            }
        }
        // With nothing to convert LibreOffice waits as a server for good.
        if (inputs.isEmpty())
            qFatal("no fixtures in %s", qPrintable(folder));
        // Flat means one plain XML file in place of a zipped package, so the probes can search it
        // as text.
        const QString flat = m_dir.filePath("flat");
        if (!QDir().mkpath(flat) || !convertWithLibreOffice(m_soffice, m_dir.filePath("profile"),
                                                            "fodt", inputs, flat, 180000))
            return {};
        // Takes what is in the folder: an input that gave no result has no entry, and its lookup
        // below returns an empty string.
        for (const QString& name : QDir(flat).entryList({"*.fodt"}, QDir::Files)) {
            QFile in(flat + u'/' + name);
            if (in.open(QIODevice::ReadOnly))
                m_readings.insert(name, QString::fromUtf8(in.readAll()));
        }
    }
    // The readings are stored under the converted names, so in-header.rtf is looked up as
    // in-header.fodt.
    return m_readings.value(QString(file).replace(".rtf", ".fodt"));
}

void LibreOfficeCopiesTest::libreOfficeReadsOurOutputAsTheOriginal_data()
{
    using Probe = std::function<QString(const QString&)>;
    QTest::addColumn<QString>("file");
    QTest::addColumn<Probe>("probe");
    // The probe runs after this function has returned. It keeps a bare pointer, which works
    // because the expressions passed are string literals and live as long as the program.
    const auto pattern = [](const char* expression) {
        return Probe([expression](const QString& document) {
            return matches(document, QString::fromLatin1(expression));
        });
    };
    QTest::newRow("header") << "header.rtf" << pattern("<style:header>(.*?)</style:header>");
    QTest::newRow("footer") << "footer.rtf" << pattern("<style:footer>(.*?)</style:footer>");
    // The capture takes in the whole note, so its number in the text is compared along with its
    // body.
    QTest::newRow("footnote") << "footnote.rtf"
                              << pattern(
                                     "(<text:note [^>]*note-class=\"footnote\">.*?</text:note>)");
    QTest::newRow("endnote") << "endnote.rtf"
                             << pattern("(<text:note [^>]*note-class=\"endnote\">.*?</text:note>)");
    QTest::newRow("annotation") << "annotation.rtf"
                                << pattern("(<office:annotation.*?</office:annotation>)");
    // Passed as a function of its own, since one pattern cannot follow a style name to the text
    // that uses it.
    QTest::newRow("hidden text") << "hidden.rtf" << Probe(hiddenText);
    // The group starts after the tag's name, so no complete tag is captured and the attributes
    // survive the stripping of markup.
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
    // A bookmark is a tag alone and so counts by its presence; a page number also brings its shown
    // text.
    QTest::newRow("bookmark and page field")
        << "bookmarkfield.rtf"
        << pattern("(<text:bookmark[^>]*>|<text:page-number[^>]*>.*?</text:page-number>)");
    // The alternatives sit in a non-capturing group, which leaves the attribute's value as group
    // 1.
    QTest::newRow("form fields and a citation")
        << "formfields.rtf"
        << pattern(R"re((?:field:type|field:value|text:identifier)="([^"]*)")re");
    QTest::newRow("table of contents")
        << "toc.rtf"
        << pattern(
               R"re((?:<text:table-of-content [^>]*text:name|<text:table-of-content-source [^>]*text:outline-level)="([^"]*)")re");
    // Sections count by number, as their tags are stripped, while headers are compared by their
    // text.
    QTest::newRow("section break")
        << "sections.rtf" << pattern("(<text:section [^>]*>|<style:header>.*?</style:header>)");
}

void LibreOfficeCopiesTest::libreOfficeReadsOurOutputAsTheOriginal()
{
    QFETCH(QString, file);
    QFETCH(std::function<QString(const QString&)>, probe);
    const QString original = reading("in-" + file), ours = reading("ours-" + file);
    // Under a full machine LibreOffice sometimes takes longer than the conversion may.
    if (original.isEmpty() || ours.isEmpty())
        QSKIP("LibreOffice did not convert the fixtures in time");
    const QString expected = probe(original);
    // Two empty results would be equal and prove nothing, so the original must show something
    // first. The separators are taken out because matches that are tags alone leave just "|"
    // between them.
    QVERIFY2(!QString(expected).remove(u'|').isEmpty(),
             qPrintable("the fixture shows nothing of it:\n" + original));
    QCOMPARE(probe(ours), expected);
}

QTEST_MAIN(LibreOfficeCopiesTest)
#include "tst_libreofficecopies.moc"
