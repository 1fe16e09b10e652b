/*
 * Each seed drives one generator that builds a QTextDocument, which is written to RTF, read into a
 * second document and compared in three steps: plain text, a textual description of parts and
 * blocks, and the bytes of a second write. The build functions draw from the same generator one
 * after another, so adding, removing or reordering a draw changes what every later draw of that
 * seed gives. The describe functions turn both documents into lists of strings, leaving out
 * differences that do not count, such as how the text is split into fragments.
 */
#include "platform/rtf/baselineoffset.h"
#include "platform/rtf/documentparts.h"
#include "platform/rtf/keptrtf.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"
#include "platform/rtf/textformats.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

// A property test: any document made of the attributes the program edits reads back from the
// RTF it was written to with the same text and attributes. A failure names its seed; set
// TOLVANPAD_SEED to run that one document alone.

namespace {

// Seeds run from 1 to this number when no single seed is asked for.
constexpr int kDocuments = 400;
const QString kDefaultFamily = QStringLiteral("Liberation Sans");

// The list must not be empty. The result refers into the list, so with a temporary list it has to
// be used or copied within the same full expression, as the callers do.
template <typename T> const T& pick(QRandomGenerator& random, const QList<T>& values)
{
    return values[random.bounded(int(values.size()))];
}

// Each side is 1 to 20 pixels, so the image is never empty and its hex stays short in a printed
// failure.
QByteArray png(QRandomGenerator& random)
{
    QImage image(1 + random.bounded(20), 1 + random.bounded(20), QImage::Format_RGB32);
    image.fill(QColor::fromRgb(random.generate() & 0xffffff));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Family, size, weight, italic, underline and strike-out are set on every run, also when off.
// Colours are set on some runs only; the others keep no brush, which describe() shows as "auto".
QTextCharFormat randomCharFormat(QRandomGenerator& random)
{
    QTextCharFormat format;
    format.setFontFamilies({pick(random, QList<QString>{kDefaultFamily, "Liberation Serif",
                                                        "DejaVu Sans Mono", "Courier New"})});
    // RTF counts font sizes in half points, so 10.5 is the finest step it can hold: it becomes
    // \fs21.
    format.setFontPointSize(pick(random, QList<double>{8, 10, 10.5, 12, 14, 24, 36}));
    format.setFontWeight(random.bounded(3) == 0 ? QFont::Bold : QFont::Normal);
    format.setFontItalic(random.bounded(3) == 0);
    format.setFontUnderline(random.bounded(4) == 0);
    format.setFontStrikeOut(random.bounded(5) == 0);
    if (random.bounded(3) == 0)
        format.setForeground(QColor::fromRgb(random.generate() & 0xffffff));
    if (random.bounded(6) == 0)
        format.setBackground(pick(random, QList<QColor>{Qt::yellow, Qt::cyan, Qt::green}));
    // One draw decides between a baseline offset, superscript and subscript, so a run has at most
    // one of them; five of the eight values leave the text on the line.
    switch (random.bounded(8)) {
    case 0:
        rtf::setBaselineOffsetTwips(format, pick(random, QList<int>{60, 120, -40, -100}));
        break;
    case 1:
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        break;
    case 2:
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        break;
    default:
        break;
    }
    return format;
}

// What the window does not show, as the reader keeps it: font 0 is Liberation Serif, colour 1 red.
QVariant kept(const QByteArray& raw)
{
    // The two lookups ignore the number they are given, so raw text passed here should name no
    // font but \f0 and no colour but \cf1. Any other number would silently become the same serif
    // font or red.
    return rtf::keepRtf(
               raw, [](int) { return rtf::keptFont(QStringLiteral("Liberation Serif"), {}); },
               [](int) { return QColor(Qt::red); })
        .toVariant();
}

QVariant randomKept(QRandomGenerator& random)
{
    static const QList<const char*> pieces = {
        "{\\*\\bkmkstart place}", "{\\*\\bkmkend place}",
        "{\\*\\atnid JD}{\\*\\atnauthor Jane}\\chatn{\\*\\annotation\\pard\\plain\\f0 A remark.}",
        "{\\xe {\\v index entry}}"};
    // Built by hand instead of through kept(): \f0 goes with the one font listed and \cf1 with the
    // one colour.
    if (random.bounded(3) == 0) // hidden text, as the reader keeps it
        return rtf::KeptRtf{"{\\f0\\fs20\\cf1\\v hidden words}",
                            {rtf::keptFont("Liberation Serif", {})},
                            {0xff0000}}
            .toVariant();
    return kept(pick(random, pieces));
}

QString randomText(QRandomGenerator& random)
{
    // The pieces aim at what RTF treats specially: braces and backslashes need escaping, emoji
    // take two UTF-16 units, and U+2028 breaks a line without ending the paragraph. "0123 " begins
    // with digits, which would join a control word written right before it: \fs24 and 0123 would
    // read as \fs240123 without the space between them.
    static const QList<QString> pieces = {
        "plain words ", "café crème ", "naïve façade ",    "Ωμέγα ",
        "Привет ",      "中文字 ",     "日本語 ",          "한국어 ",
        "😀🎉 ",          "{braces} ",   "back\\slash ",     "tab\there ",
        "€ – — “” ‘’ ", "a\u00a0b ",   "line\u2028break ", "x",
        "; semicolon ", "0123 "};
    QString text;
    for (int n = 1 + random.bounded(4); n > 0; --n)
        text += pick(random, pieces);
    return text;
}

// Formats and fills the block the cursor is in; it adds no block, so the caller must have made an
// empty one. The footnote count is shared by all calls for one document.
void insertRandomParagraph(QTextCursor& cursor, QRandomGenerator& random, bool inTable,
                           int& footnotes)
{
    QTextBlockFormat block;
    block.setAlignment(pick(random, QList<Qt::Alignment>{Qt::AlignLeft, Qt::AlignRight,
                                                         Qt::AlignHCenter, Qt::AlignJustify}));
    // 0 gives a paragraph with its own indents, 1 a bullet, 2 a number, and 3 and 4 a plain
    // paragraph without indents. Cells take 0 without a draw, so they hold no lists.
    const int list = inTable ? 0 : random.bounded(5);
    if (list == 0) {
        block.setLeftMargin(pick(random, QList<double>{0, 18, 36}));
        block.setRightMargin(pick(random, QList<double>{0, 9}));
        block.setTextIndent(pick(random, QList<double>{0, 18, -9}));
    }
    block.setTopMargin(pick(random, QList<double>{0, 6}));
    block.setBottomMargin(pick(random, QList<double>{0, 3}));
    // A section break needs a paragraph before it and stays out of cells. The block number in the
    // header text makes each section's words differ, so breaks that changed places would be
    // noticed.
    if (!inTable && cursor.block().previous().isValid() && random.bounded(8) == 0)
        block.setProperty(rtf::SectionBreakBefore,
                          kept("\\sectd\\sbknone{\\header\\pard\\plain\\f0 Head " +
                               QByteArray::number(cursor.block().blockNumber()) + "\\par}"));
    // 0 to 4 runs; with 0 the paragraph stays empty, and only then can it carry kept RTF of its
    // own.
    const int runs = random.bounded(5);
    // Kept with an empty paragraph, written once where the paragraph before keeps the same.
    if (runs == 0 && random.bounded(3) == 0 &&
        !cursor.block().previous().blockFormat().hasProperty(rtf::KeptInParagraph))
        block.setProperty(rtf::KeptInParagraph, randomKept(random));
    // This has to come before the list code: a block's list membership is part of its block
    // format, so setting the whole format afterwards would take the block out of its list.
    cursor.setBlockFormat(block);
    if (list == 1 || list == 2) {
        // The older list form that the writer uses cannot restart numbering between two
        // adjacent lists of one kind, so adjacent items of a kind share their list.
        const auto style = list == 1 ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal;
        QTextList* previous = cursor.block().previous().textList();
        if (previous && previous->format().style() == style)
            previous->add(cursor.block());
        else
            cursor.createList(style);
    }

    for (int run = 0; run < runs; ++run) {
        QTextCharFormat format = randomCharFormat(random);
        // A run is a link or a field, not both: the field is drawn only when the link is not.
        if (random.bounded(12) == 0) {
            format.setAnchor(true);
            format.setAnchorHref(QStringLiteral("https://example.org/page%1").arg(run));
        } else if (random.bounded(12) == 0) {
            format.setProperty(rtf::FieldInstruction, kept("{\\*\\fldinst { PAGE }}"));
        }
        // Only the first run can have kept RTF before it. Between two runs it is always stored as
        // the KeptAfter of the earlier one.
        if (run == 0 && random.bounded(6) == 0)
            format.setProperty(rtf::KeptBefore, randomKept(random));
        if (random.bounded(6) == 0)
            format.setProperty(rtf::KeptAfter, randomKept(random));
        // The mark replaces the run's text, and the footnote replaces any KeptAfter drawn just
        // above. The property holds the same number as the inserted text.
        if (random.bounded(10) == 0) {
            // A footnote's mark and the footnote after it; marks count through the document.
            const QString mark = QString::number(++footnotes);
            format.setProperty(rtf::FootnoteMark, mark);
            format.setProperty(rtf::KeptAfter,
                               kept("{\\footnote\\pard\\plain\\f0{\\super\\chftn} A note.}"));
            cursor.insertText(mark, format);
            continue;
        }
        if (random.bounded(10) == 0) {
            // insertPicture() gets no format of its own, so the run's format is put on the cursor
            // first. Both sizes are multiples of 20, from 200 to 2180.
            cursor.setCharFormat(format);
            rtf::insertPicture(cursor, png(random), rtf::PictureKind::Png,
                               20 * (10 + random.bounded(100)), 20 * (10 + random.bounded(100)));
        } else {
            cursor.insertText(randomText(random), format);
        }
    }
}

void buildRandomDocument(QTextDocument& document, quint32 seed)
{
    QRandomGenerator random(seed);
    document.setDefaultFont(QFont(kDefaultFamily, 12));
    if (random.bounded(3) == 0) {
        rtf::DocumentParts parts;
        // Values in braces are evaluated from left to right, so the draws have a fixed order. The
        // four margins all differ, so two that were swapped on the way would change the page line
        // of describeParts().
        parts.page = rtf::PageSetup{pick(random, QList<int>{8391, 11906, 12240, 16838}),
                                    pick(random, QList<int>{11906, 15840, 16838}),
                                    1701,
                                    1134,
                                    1440,
                                    720,
                                    pick(random, QList<int>{0, 360}),
                                    random.bounded(2) == 0};
        if (random.bounded(2) == 0)
            parts.styleSheet = rtf::KeptRtf::fromVariant(
                kept("{\\stylesheet{\\s0\\f0\\fs24 Normal;}{\\s1\\sbasedon0\\snext0\\b\\fs32 "
                     "heading 1;}}"));
        if (random.bounded(2) == 0)
            parts.info =
                rtf::KeptRtf::fromVariant(kept("{\\info{\\title A title}{\\author Jane}}"));
        if (random.bounded(2) == 0)
            parts.firstSection = rtf::KeptRtf::fromVariant(
                kept("\\sectd\\titlepg{\\headerf\\pard\\plain\\f0\\cf1 First page\\par}"));
        rtf::setDocumentParts(document, parts);
    }
    QTextCursor cursor(&document);
    int footnotes = 0;
    const int paragraphs = 1 + random.bounded(8);
    for (int p = 0; p < paragraphs; ++p) {
        // A new document already has one empty block, which the first paragraph uses. Later blocks
        // get fresh formats, as insertBlock() without arguments would copy the list and other
        // attributes of the block before.
        if (p > 0)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        if (random.bounded(12) == 0) {
            const int rows = 1 + random.bounded(3), columns = 1 + random.bounded(3);
            QTextTable* table = cursor.insertTable(rows, columns);
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < columns; ++c) {
                    QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
                    insertRandomParagraph(cell, random, true, footnotes);
                }
            }
            // insertTable() leaves the cursor in the first cell. The end of the document is the
            // block Qt keeps after the table; when another paragraph follows, that block stays
            // behind as an empty one.
            cursor.movePosition(QTextCursor::End);
        } else {
            insertRandomParagraph(cursor, random, false, footnotes);
        }
    }
}

// An absent value gives an empty string, while a value that is present gives at least "||", so the
// two never compare equal. Latin-1 maps each byte to one character, so no byte is lost in the
// comparison.
QString keptText(const QVariant& value)
{
    if (!value.isValid())
        return {};
    const rtf::KeptRtf kept = rtf::KeptRtf::fromVariant(value);
    QStringList colours;
    for (QRgb rgb : kept.colours)
        colours += QString::number(rgb, 16);
    return QString::fromLatin1(kept.rtf) + u'|' + kept.fonts.join(u',') + u'|' + colours.join(u',');
}

QStringList describeParts(const QTextDocument& document)
{
    const rtf::DocumentParts parts = rtf::documentParts(document);
    QStringList lines;
    if (parts.page) {
        const rtf::PageSetup& p = *parts.page;
        lines += QStringLiteral("page %1x%2 margins %3 %4 %5 %6 gutter %7 landscape %8")
                     .arg(p.paperWidth)
                     .arg(p.paperHeight)
                     .arg(p.marginLeft)
                     .arg(p.marginRight)
                     .arg(p.marginTop)
                     .arg(p.marginBottom)
                     .arg(p.gutter)
                     .arg(p.landscape);
    }
    // An empty part still adds an empty line, so there are always five of these, after the page
    // line if there is one.
    for (const rtf::KeptRtf* part :
         {&parts.styleSheet, &parts.listTables, &parts.info, &parts.firstSection, &parts.trailing})
        lines += keptText(part->isEmpty() ? QVariant() : part->toVariant());
    return lines;
}

// What a user sees of a character, as one comparable line.
QString describe(const QTextCharFormat& format, const QTextDocument& document)
{
    // A picture is compared by size, kind and number of bytes. Its font, colours and link are left
    // out.
    if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        return QStringLiteral("picture %1x%2 pt, kind %3, %4 bytes")
            .arg(qRound(image.width() * 20))
            .arg(qRound(image.height() * 20))
            .arg(image.intProperty(rtf::PictureKindProperty))
            .arg(image.property(rtf::PictureData).toByteArray().size());
    }
    // A run that names no family or size is described with the document's defaults, so with a
    // default of 12 points an unset size and an explicit 12 both give "12pt".
    QString family = rtf::fontFamily(format);
    if (family.isEmpty())
        family = document.defaultFont().family();
    const double size =
        format.fontPointSize() > 0 ? format.fontPointSize() : document.defaultFont().pointSizeF();
    // An unset colour is "auto" and not black: explicit black gives "#000000", so a reader that
    // turned one into the other would fail.
    const auto colour = [](const QBrush& brush) {
        return brush.style() == Qt::NoBrush ? QStringLiteral("auto") : brush.color().name();
    };
    // Each arg() fills the lowest marker left, also inside text inserted earlier. A family or link
    // must therefore not contain something like %12.
    return QStringLiteral("%1 %2pt%3%4%5%6 fg %7 bg %8 offset %9 valign %10 link %11 field %12 "
                          "mark %13")
        .arg(family)
        .arg(size)
        .arg(format.fontWeight() >= QFont::DemiBold ? " bold" : "")
        .arg(format.fontItalic() ? " italic" : "")
        .arg(format.fontUnderline() ? " underline" : "")
        .arg(format.fontStrikeOut() ? " strike" : "")
        .arg(colour(format.foreground()), colour(format.background()))
        .arg(rtf::baselineOffsetTwips(format))
        .arg(format.verticalAlignment())
        .arg(format.isAnchor() ? format.anchorHref() : QString())
        .arg(keptText(format.property(rtf::FieldInstruction)))
        .arg(format.stringProperty(rtf::FootnoteMark));
}

QString describe(const QTextBlock& block, const QTextDocument& document)
{
    const QTextBlockFormat format = block.blockFormat();
    QString text = QStringLiteral("paragraph align %1 space %2/%3")
                       .arg(int(format.alignment() & Qt::AlignHorizontal_Mask))
                       .arg(format.topMargin())
                       .arg(format.bottomMargin());
    if (const QTextList* list = block.textList()) {
        // A list item's own indent is the list's business; only its kind must come back.
        text += QStringLiteral(" list %1").arg(int(list->format().style()));
    } else {
        text += QStringLiteral(" indent %1/%2/%3")
                    .arg(format.leftMargin())
                    .arg(format.rightMargin())
                    .arg(format.textIndent());
    }
    // currentTable() is null outside a table. The cell position and the table's size are both
    // compared, so text that moved to another cell fails even if the words are right.
    if (QTextTable* table = QTextCursor(block).currentTable()) {
        const QTextTableCell cell = table->cellAt(block.position());
        text += QStringLiteral(" in cell %1,%2 of %3x%4")
                    .arg(cell.row())
                    .arg(cell.column())
                    .arg(table->rows())
                    .arg(table->columns());
    }
    text += QStringLiteral(" kept %1 section %2\n")
                .arg(keptText(format.property(rtf::KeptInParagraph)),
                     keptText(format.property(rtf::SectionBreakBefore)));
    // Adjacent fragments that look the same are one run, however the reader splits them. Kept
    // RTF goes before and after a run of the characters that carry it.
    QString previous, before, after;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const QString look = describe(format, document);
        const QString keptBefore = keptText(format.property(rtf::KeptBefore));
        const QString keptAfter = keptText(format.property(rtf::KeptAfter));
        // The KeptAfter of a run is written only once a fragment with another value follows, so it
        // lands behind the whole run. Fragments "ab" and "cd" with the same look and the same
        // value A give "[look] abcd<after A>", with one mark. This must come before the next run's
        // mark and text are added.
        if (keptAfter != after && !after.isEmpty())
            text += QStringLiteral("<after ") + after + u'>';
        after = keptAfter;
        if (keptBefore != before && !keptBefore.isEmpty())
            text += QStringLiteral("<before ") + keptBefore + u'>';
        before = keptBefore;
        // Text of an unchanged look continues without a new heading. A picture always gets one, so
        // two neighbouring fragments with pictures of equal size are still told apart.
        if (look != previous || look.startsWith(u"picture"))
            text += QStringLiteral("\n  [") + look + QStringLiteral("] ");
        text += fragment.text();
        previous = look;
    }
    // No later fragment closes the last run, so its mark is added here.
    if (!after.isEmpty())
        text += QStringLiteral("<after ") + after + u'>';
    return text;
}

QStringList describe(const QTextDocument& document)
{
    QStringList lines = describeParts(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += describe(block, document);
    return lines;
}

} // namespace

class RtfRoundTripTest : public QObject
{
    Q_OBJECT

private slots:
    void randomDocumentsReadBackTheSame();
};

void RtfRoundTripTest::randomDocumentsReadBackTheSame()
{
    bool ok = false;
    // What counts is whether the variable holds a number, not its value, so seed 0 can be run too.
    // Unset or not a number, it leaves ok false and the whole range runs.
    const quint32 only = qEnvironmentVariableIntValue("TOLVANPAD_SEED", &ok);
    const quint32 first = ok ? only : 1;
    const quint32 last = ok ? only : kDocuments;
    for (quint32 seed = first; seed <= last; ++seed) {
        QTextDocument original;
        buildRandomDocument(original, seed);
        // The variable has the namespace's name. Before :: only namespaces and types are looked
        // up, so the rtf:: calls below still compile.
        const QByteArray rtf = rtf::writeRtf(original);
        if (ok) // one seed alone: show what is read, in case reading it goes wrong
            qInfo().noquote() << rtf;
        QTextDocument read;
        // Both documents need the same default font, because describe() falls back on it for runs
        // that name no family or size.
        read.setDefaultFont(original.defaultFont());
        rtf::readRtf(read, rtf);

        const QString failure = QStringLiteral("seed %1 (TOLVANPAD_SEED=%1 to repeat)").arg(seed);
        // toPlainText() turns no-break spaces into plain ones and U+2028 into a newline, so it
        // cannot see those get lost. The description below uses the fragments' raw text and does.
        // QFAIL leaves the function, so the first failing seed ends the run.
        if (read.toPlainText() != original.toPlainText()) {
            qWarning().noquote() << "written:\n" << rtf;
            QFAIL(qPrintable(failure + ": text differs\nwas:  " + original.toPlainText() +
                             "\nread: " + read.toPlainText()));
        }
        const QStringList expected = describe(original), actual = describe(read);
        // value() gives an empty string past the end, so a missing or extra block is reported as a
        // difference. The index counts the lines of describeParts() first: without a page setup
        // the first block is 5, with one it is 6.
        for (qsizetype i = 0; i < qMax(expected.size(), actual.size()); ++i) {
            if (expected.value(i) != actual.value(i)) {
                qWarning().noquote() << "written:\n" << rtf;
                QFAIL(qPrintable(failure + QStringLiteral(": paragraph %1 differs\nwas:  ").arg(i) +
                                 expected.value(i) + "\nread: " + actual.value(i)));
            }
        }
        // Nothing the writer wrote was lost or added, in what the comparison above ignores.
        const QByteArray again = rtf::writeRtf(read);
        if (again != rtf) {
            qsizetype at = 0;
            // If one result is the beginning of the other, this stops at the shorter one's length.
            while (at < rtf.size() && at < again.size() && rtf[at] == again[at])
                ++at;
            // Shows 60 bytes before the difference and 100 from it on. Near the start mid() cuts
            // the part before the first byte: at byte 10 it gives bytes 0 to 109.
            QFAIL(qPrintable(failure + ": written again differs at byte " + QString::number(at) +
                             "\nwas:  " + rtf.mid(at - 60, 160) +
                             "\nread: " + again.mid(at - 60, 160)));
        }
    }
}

// Creates the application object that fonts need before the test runs. The class is declared in a
// .cpp file, so its moc output has to be included below it.
QTEST_MAIN(RtfRoundTripTest)
#include "tst_rtfroundtrip.moc"
