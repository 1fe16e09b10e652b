/*
 * Prints through the program's own commands into PDF files and then measures those files with
 * poppler's command-line tools: their text, fonts, pictures, paper size and pixels. printTo()
 * queues an answer to the printer dialog that turns the printer to a PDF file, then triggers the
 * print action; the other helpers read the result. Page layout travels with the document as an
 * rtf::PageSetup, set either directly or through the Page Setup dialog, and the next print follows
 * it. The remaining tests cover cancelling, a printer that fails, and the CancelError switch that
 * both commands leave on.
 */
#include "platform/platformerror.h"
#include "platform/rtf/pagesetup.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

// Lets a PageSetup be a column of test data, which Qt Test keeps by its meta type.
Q_DECLARE_METATYPE(rtf::PageSetup)

namespace {

// The output of one of poppler's tools run on a file, or a null string when it failed.
QString poppler(const QString& tool, const QStringList& arguments)
{
    QProcess p;
    p.start(tool, arguments);
    // False when the tool did not start as well as when it ran past 60 seconds, so both end in the
    // null string.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString& pdf)
{
    // The dash sends the text to standard output. simplified() turns line and page breaks into
    // single spaces, so words can be looked for without regard to where lines wrapped.
    return poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
}

// The PDF's text holds each of printed and none of notPrinted.
void checkPrinted(const QString& pdf, const QStringList& printed, const QStringList& notPrinted)
{
    // A failing QVERIFY2 returns from this helper alone; a caller with more to check has to ask
    // QTest::currentTestFailed().
    const QString text = pdfText(pdf);
    for (const QString& word : printed)
        QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" missing from: ") + text));
    for (const QString& word : notPrinted)
        QVERIFY2(!text.contains(word), qPrintable(word + QStringLiteral(" printed in: ") + text));
}

int pdfImageCount(const QString& pdf)
{
    // Two heading lines, then one line per image.
    const QStringList lines = poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                  .split('\n', Qt::SkipEmptyParts);
    // One picture gives three lines and so 1. When the tool failed there are no lines, and the
    // lower bound turns -2 into 0.
    return std::max(0, int(lines.size()) - 2);
}

// The first page's size in points, as pdfinfo gives it.
QSizeF pdfPageSize(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
            .match(poppler(QStringLiteral("pdfinfo"), {pdf}));
    // An empty QSizeF has -1 for both sides, so a failed reading passes neither of the size checks
    // made on it.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The first page as a small picture.
QImage pdfPage(const QString& pdf, const QString& dir)
{
    // With -singlefile the tool adds just ".png" to this stem and no page number. A second call
    // with the same folder writes over the first picture.
    const QString stem = dir + QStringLiteral("/page");
    poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-singlefile"),
             QStringLiteral("-png"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

// The paper's size in points and the top-left corner of the first word's box.
struct PrintedPage
{
    QSizeF paper;
    QPointF firstWord;
};

// Reads the paper and the first word's position from pdftotext's box listing, in points from the
// top-left corner of the page.
PrintedPage printedPage(const QString& pdf)
{
    PrintedPage page;
    const QString bbox =
        poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Takes the first match in the listing. The page element comes before its words, so the first
    // "height" is the page's and the first "yMin" belongs to the first word. No match gives 0.
    const auto number = [&](const QString& name) {
        const QRegularExpression re(name + QStringLiteral("=\"([0-9.]+)\""));
        return re.match(bbox).captured(1).toDouble();
    };
    page.paper = QSizeF(number(QStringLiteral("<page width")), number(QStringLiteral("height")));
    page.firstWord = QPointF(number(QStringLiteral("<word xMin")), number(QStringLiteral("yMin")));
    return page;
}

// Prints the fixture's document to the given file. The answer has to be queued first, since the
// dialog comes up inside trigger(); the PDF can be read as soon as this returns.
void printTo(WindowFixture& f, const QString& pdf)
{
    f.seam.answerPrinter([pdf](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    });
    f.action(QStringLiteral("print"))->trigger();
}

void select(RichTextControl& rt, const QString& text)
{
    // Finds the first occurrence, so the text given should be one whose first place in the
    // document is the one meant.
    const int at = rt.Text().indexOf(text);
    QVERIFY(at >= 0);
    rt.setSelStart(at);
    rt.setSelLength(int(text.size()));
}

} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data supplies the rows for
// the slot of the same name without that ending. Each test makes its own WindowFixture, so no
// document or dialog answer carries over from one row to the next.
class PrintTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A skip in initTestCase() skips the whole class, so the tests below can take the tools
        // for granted.
        for (const char* tool : {"pdftotext", "pdfimages", "pdffonts", "pdftoppm", "pdfinfo"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP("poppler-utils is not installed");
    }

    void printsTheSelectionOrElseTheWholeDocument_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("notPrinted");
        // An empty string makes the test leave the selection alone.
        QTest::newRow("nothing selected: all of it")
            << QString()
            << QStringList{"Alpha opening line", "Bravo middle line", "Charlie closing line"}
            << QStringList{};
        QTest::newRow("part of one paragraph")
            << "middle" << QStringList{"middle"} << QStringList{"Alpha", "Bravo", "Charlie"};
        // The first match starts at the "line" of the opening paragraph: position 14, 30
        // characters long, ending after "Charlie" at 44. "Alpha" lies before it and "closing"
        // behind it.
        QTest::newRow("across paragraphs")
            << "line\nBravo middle line\nCharlie" << QStringList{"Bravo middle line", "Charlie"}
            << QStringList{"Alpha", "closing"};
    }

    void printsTheSelectionOrElseTheWholeDocument()
    {
        QFETCH(QString, selected);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, notPrinted);
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.setText(QStringLiteral("Alpha opening line\nBravo middle line\nCharlie closing line"));
        if (!selected.isEmpty())
            select(rt, selected);
        // Taken after the selection is made and before printing, to show below that printing
        // leaves the document as it was.
        const QByteArray before = rt.TextRTF();

        const QString pdf = f.path(QStringLiteral("out.pdf"));
        printTo(f, pdf);
        checkPrinted(pdf, printed, notPrinted);
        // The failed check only left checkPrinted(), so the test has to stop here by itself.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(rt.TextRTF(), before);
        QCOMPARE(f.seam.boxes().size(), 0);
        const auto& dialog = f.seam.shown().constFirst();
        QCOMPARE(dialog.kind, QStringLiteral("printer"));
        QCOMPARE(dialog.title, QStringLiteral("Print"));
        QCOMPARE(dialog.flags, 264);
    }

    // Qt widens a removal that crosses a table's edge to the whole table: a selection inside
    // a table used to print the text above the table and nothing of what was selected.
    void printsTheSelectedCells_data()
    {
        QTest::addColumn<QString>("from"); // the selection's anchor, then its end
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("notPrinted");
        const QStringList outside{"Before", "After"};
        // Starts inside "east" and stops inside "cell1", so "cell1" as a whole must be absent even
        // from the cell that is printed.
        QTest::newRow("part of one cell")
            << "ast"
            << "ast cel" << QStringList{"ast cel"}
            << outside + QStringList{"north", "cell1", "west", "Inner"};
        // A cursor selection over several cells of one table is a rectangle of cells, here the
        // second column. "south" lies between the two ends in reading order but in the first
        // column, so it is not printed.
        QTest::newRow("a column of cells")
            << "east"
            << "west" << QStringList{"east", "west"} << outside + QStringList{"north", "south"};
        // Both ends lie in the inner table's first row; neither its second row nor the outer cells
        // around it may come along.
        QTest::newRow("cells of a nested table")
            << "Inner1"
            << "Inner2" << QStringList{"Inner1", "Inner2"}
            << outside + QStringList{"north", "east", "south", "Inner3"};
        // The selection ends at "east", yet "west" in the row below is expected too: once it
        // crosses the table's edge, the whole table belongs to it.
        QTest::newRow("from the text into the table")
            << "fore"
            << "east" << QStringList{"fore", "north", "east", "west"} << QStringList{"After"};
    }
    void printsTheSelectedCells()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, notPrinted);
        WindowFixture f;
        RichTextControl& rt = f.rt();
        // An outer table of two rows and two columns between two paragraphs. Its last cell holds a
        // nested table of two by two, Inner1 to Inner4, followed by the word "west". The blank
        // after a control word such as \\cell ends that word and is not part of the text.
        rt.setTextRTF("{\\rtf1 Before\\par"
                      "\\trowd\\cellx2000\\cellx4000\\pard\\intbl north cell1\\cell"
                      " east cell1\\cell\\row"
                      "\\trowd\\cellx2000\\cellx4000\\pard\\intbl south cell\\cell"
                      "\\pard\\intbl\\itap2 Inner1\\nestcell Inner2\\nestcell"
                      "{\\*\\nesttableprops\\trowd\\cellx3000\\cellx3900\\nestrow}"
                      "Inner3\\nestcell Inner4\\nestcell"
                      "{\\*\\nesttableprops\\trowd\\cellx3000\\cellx3900\\nestrow}"
                      "\\pard\\intbl west\\cell\\row\\pard After\\par}");
        // find() searches from the start of the document and ignores case; it gives a null cursor
        // when the text is absent, which is checked before the positions are used.
        const QTextCursor anchor = rt.document()->find(from);
        const QTextCursor end = rt.document()->find(to);
        QVERIFY(!anchor.isNull() && !end.isNull());
        QTextCursor c(rt.document());
        // The first call sets anchor and position together, the second moves the position alone,
        // and so the range between them is selected.
        c.setPosition(anchor.selectionStart());
        c.setPosition(end.selectionEnd(), QTextCursor::KeepAnchor);
        rt.setTextCursor(c);

        const QString pdf = f.path(QStringLiteral("cells.pdf"));
        printTo(f, pdf);
        checkPrinted(pdf, printed, notPrinted);
    }

    void keepsFormattingPicturesAndBackground()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.setText(QStringLiteral("Plain words then a heavy run and the picture here: "));
        select(rt, QStringLiteral("heavy run"));
        rt.setSelBold(true);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString png = f.path(QStringLiteral("red.png"));
        QVERIFY(picture.save(png));
        // Moves away from the bold run to the end of the text before the picture is added.
        rt.setSelStart(int(rt.Text().size()));
        rt.EmbeddedObjectsAdd(png);
        // The lowest byte is red, as in Windows colour values: red FF, green FF, blue 00. Read as
        // RGB the same number would be cyan.
        rt.setBackColor(0x00FFFF); // yellow
        // Back to the start with nothing selected, because a selection would be printed in place
        // of the document.
        rt.setSelStart(0);

        const QString pdf = f.path(QStringLiteral("formatted.pdf"));
        printTo(f, pdf);

        QVERIFY(pdfText(pdf).contains(QStringLiteral("heavy run")));
        // pdffonts lists the fonts in the file by name, and a bold face carries "Bold" in its
        // name.
        QVERIFY2(poppler(QStringLiteral("pdffonts"), {pdf}).contains(QStringLiteral("Bold")),
                 "no bold font in the print");
        QCOMPARE(pdfImageCount(pdf), 1);
        // The background reaches into the margins, as it fills the control on screen.
        const QImage page = pdfPage(pdf, f.dir.path());
        QVERIFY(!page.isNull());
        // Two pixels at 20 dpi are a tenth of an inch, about 2.5 mm from the edge and so well
        // inside the margin. The next check looks the same distance in from the opposite corner.
        QCOMPARE(page.pixelColor(2, 2).name(), QColor(Qt::yellow).name());
        QCOMPARE(page.pixelColor(page.width() - 3, page.height() - 3).name(),
                 QColor(Qt::yellow).name());
    }

    void longDocumentRunsOverSeveralPagesWithinTheMarginsAndNoPageNumbers()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        // Lines named in letters, so that any digit in the print is a page number.
        auto name = [](int i) {
            // Counts in base 26: 0 gives "Line aa", and 199 gives "Line hr" because 199 is 7 * 26
            // + 17. Two letters are enough for 676 lines.
            return QStringLiteral("Line %1%2").arg(QChar('a' + i / 26)).arg(QChar('a' + i % 26));
        };
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << name(i);
        rt.setText(lines.join('\n'));

        const QString pdf = f.path(QStringLiteral("long.pdf"));
        printTo(f, pdf);

        const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
        // Takes what follows "Pages:" and keeps its first word. If the label is missing this is 0,
        // which fails the check below.
        const int pages =
            info.section(QStringLiteral("Pages:"), 1).simplified().section(' ', 0, 0).toInt();
        QVERIFY2(pages >= 2, qPrintable(info));
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(name(0)));
        QVERIFY(text.contains(name(199)));
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(text));
        // Nothing prints within 2 cm of the paper's edge (about 16 pixels at 20 dpi).
        const QImage page = pdfPage(pdf, f.dir.path());
        // 14 pixels are 17.8 mm, a little less than the margin, which leaves room for rounding and
        // for the soft edges of letters.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (x < 14 || y < 14 || x >= page.width() - 14 || y >= page.height() - 14)
                    QCOMPARE(page.pixelColor(x, y).name(), QColor(Qt::white).name());
    }

    void printsOnTheDocumentsOwnPageAndThenOnThePrintersAgain_data()
    {
        QTest::addColumn<rtf::PageSetup>("setup");
        QTest::addColumn<QSizeF>("paper");
        // Where the first word should begin, in points. PageSetup counts in twentieths of a point,
        // so for A5 the paper is 8391 / 20 = 419.55 by 11906 / 20 = 595.3 and a margin is 1701 /
        // 20 = 85.05.
        QTest::addColumn<QPointF>("corner");
        // A5 with 3 cm margins; US Letter turned, with a gutter beside a one-inch margin.
        QTest::newRow("A5, 3 cm") << rtf::PageSetup{.paperWidth = 8391,
                                                    .paperHeight = 11906,
                                                    .marginLeft = 1701,
                                                    .marginRight = 1701,
                                                    .marginTop = 1701,
                                                    .marginBottom = 1701}
                                  << QSizeF(419.5, 595.3) << QPointF(85.0, 85.0);
        // The gutter adds to the left margin: (1440 + 360) / 20 = 90 points across, and 720 / 20 =
        // 36 down. Width and height are given as they lie, already turned, so landscape must not
        // swap them again.
        QTest::newRow("Letter landscape") << rtf::PageSetup{.paperWidth = 15840,
                                                            .paperHeight = 12240,
                                                            .marginLeft = 1440,
                                                            .marginRight = 1440,
                                                            .marginTop = 720,
                                                            .marginBottom = 1440,
                                                            .gutter = 360,
                                                            .landscape = true}
                                          << QSizeF(792, 612) << QPointF(90.0, 36.0);
    }

    void printsOnTheDocumentsOwnPageAndThenOnThePrintersAgain()
    {
        QFETCH(rtf::PageSetup, setup);
        QFETCH(QSizeF, paper);
        QFETCH(QPointF, corner);
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.setText(QStringLiteral("Margins measured here"));
        rtf::setPageSetup(*rt.document(), setup);
        const QString own = f.path(QStringLiteral("own.pdf"));
        printTo(f, own);
        const PrintedPage printed = printedPage(own);
        QVERIFY2(std::abs(printed.paper.width() - paper.width()) < 1 &&
                     std::abs(printed.paper.height() - paper.height()) < 1,
                 qPrintable(QStringLiteral("paper %1 x %2")
                                .arg(printed.paper.width())
                                .arg(printed.paper.height())));
        // The height is allowed 3 points of play, since the top of a word's box depends on the
        // font's metrics and not just on the margin.
        QVERIFY2(std::abs(printed.firstWord.x() - corner.x()) < 1 &&
                     std::abs(printed.firstWord.y() - corner.y()) < 3,
                 qPrintable(QStringLiteral("text at %1, %2")
                                .arg(printed.firstWord.x())
                                .arg(printed.firstWord.y())));

        // The next document without a page of its own goes back to the printer's paper.
        const QSizeF printerPaper =
            f.cd().PrinterDC()->pageLayout().fullRect(QPageLayout::Point).size();
        // Takes the page away from the same document, so that a size left behind on the printer by
        // the first print would show.
        rtf::setPageSetup(*rt.document(), std::nullopt);
        const QString plain = f.path(QStringLiteral("plain.pdf"));
        printTo(f, plain);
        const PrintedPage back = printedPage(plain);
        QVERIFY(std::abs(back.paper.width() - printerPaper.width()) < 1);
        // Without a page of its own the text starts 20 mm from the left, which is 56.7 points.
        QVERIFY(std::abs(back.firstWord.x() - 20 / 25.4 * 72) < 1);
    }

    void cancelPrintsNothingAndSaysNothing_data()
    {
        QTest::addColumn<bool>("fromToolbar");
        QTest::newRow("menu entry") << false;
        QTest::newRow("toolbar button 5") << true;
    }

    void cancelPrintsNothingAndSaysNothing()
    {
        QFETCH(bool, fromToolbar);
        WindowFixture f;
        f.rt().setText(QStringLiteral("Not to be printed"));
        const QString pdf = f.path(QStringLiteral("never.pdf"));
        // The printer is pointed at a file beforehand, so that a print that went ahead despite the
        // cancel would leave that file behind.
        f.cd().PrinterDC()->setOutputFormat(QPrinter::PdfFormat);
        f.cd().PrinterDC()->setOutputFileName(pdf);

        // Both the menu entry and the toolbar button lead to one dialog, which takes this one
        // answer.
        f.seam.cancel();
        if (fromToolbar)
            f.clickToolbarButton(5);
        else
            f.action(QStringLiteral("print"))->trigger();

        QCOMPARE(f.seam.shown().size(), 1);
        QCOMPARE(f.seam.shown().constFirst().title, QStringLiteral("Print"));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(f.rt().Text(), QStringLiteral("Not to be printed"));
    }

    void aFailingPrinterIsPassedOverInSilence()
    {
        WindowFixture f;
        f.rt().setText(QStringLiteral("Nowhere to go"));
        // The folders do not exist, so the printer cannot create its output file.
        printTo(f, f.path(QStringLiteral("no/such/folder/out.pdf")));
        QCOMPARE(f.seam.boxes().size(), 0);
        // Shows that the printer dialog did come up and used its answer; otherwise the silence
        // would prove nothing.
        QVERIFY(f.seam.allAnswered());
    }

    void pageSetupMakesTheChoiceTheDocumentsPage_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    // Page Setup used to show the printer dialog, whose choices went nowhere.
    void pageSetupMakesTheChoiceTheDocumentsPage()
    {
        QFETCH(bool, accept);
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.setText(QStringLiteral("Set up, not printed"));
        rtf::PageSetup chosen;
        chosen.paperWidth = 16838; // A4 lying on its side
        chosen.paperHeight = 11906;
        chosen.landscape = true;
        // These differ from the 1134 the dialog starts with, so the comparison below can tell the
        // chosen page from the default one.
        chosen.marginLeft = chosen.marginRight = 720;
        chosen.marginTop = chosen.marginBottom = 1000;
        if (accept)
            f.seam.answerPageSetup(chosen);
        else
            f.seam.cancel();
        f.action(QStringLiteral("pagesetup"))->trigger();

        QCOMPARE(f.seam.shown().size(), 1);
        const ScriptedSeam::Shown& shown = f.seam.shown().constFirst();
        QCOMPARE(shown.kind, QStringLiteral("pagesetup"));
        QCOMPARE(shown.title, QStringLiteral("Page Setup"));
        // A document without a page starts from the printer's paper, upright, 20 mm margins.
        QVERIFY(shown.pageSetup);
        QVERIFY(!shown.pageSetup->landscape);
        QVERIFY(shown.pageSetup->paperWidth < shown.pageSetup->paperHeight);
        // 20 mm is 20 / 25.4 * 1440 = 1133.9 twentieths of a point, rounded to 1134.
        QCOMPARE(shown.pageSetup->marginLeft, 1134);
        // After Cancel the document must still have no page at all, rather than a copy of the one
        // the dialog started from.
        QCOMPARE(rtf::pageSetup(*rt.document()),
                 accept ? std::optional(chosen) : std::optional<rtf::PageSetup>());
        QCOMPARE(rt.Text(), QStringLiteral("Set up, not printed"));
        QCOMPARE(f.seam.boxes().size(), 0);
        // Holds after OK and Cancel alike. The command turns the switch on, and its own cancel
        // still ends without a message box.
        QVERIFY(f.cd().CancelError);

        // The next Print lays the pages out on the chosen paper.
        const QString pdf = f.path(QStringLiteral("setup.pdf"));
        printTo(f, pdf);
        const QSizeF page = pdfPageSize(pdf);
        // 16838 / 20 = 841.9 and 11906 / 20 = 595.3 points. After Cancel the print falls back to
        // the printer's upright paper.
        if (accept)
            QVERIFY2(qAbs(page.width() - 841.9) < 1 && qAbs(page.height() - 595.3) < 1,
                     qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
        else
            QVERIFY(page.height() > page.width());

        // The next Page Setup starts from the document's own page.
        f.seam.cancel();
        f.action(QStringLiteral("pagesetup"))->trigger();
        // The list of shown dialogs keeps growing, with the first Page Setup and the print before
        // this one, so the newest entry is the one to read.
        if (accept)
            QCOMPARE(f.seam.shown().constLast().pageSetup, std::optional(chosen));
        QCOMPARE(f.seam.boxes().size(), 0);
    }

    void cancelErrorStaysOnForLaterDialogs_data()
    {
        // The object name of the action to trigger, which also decides the kind of answer that is
        // queued.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("accept");
        QTest::newRow("printed") << "print" << true;
        QTest::newRow("print cancelled") << "print" << false;
        QTest::newRow("page setup") << "pagesetup" << true;
        QTest::newRow("page setup cancelled") << "pagesetup" << false;
    }

    void cancelErrorStaysOnForLaterDialogs()
    {
        QFETCH(QString, command);
        QFETCH(bool, accept);
        WindowFixture f;
        // The switch starts off, so finding it on later is the command's doing.
        QVERIFY(!f.cd().CancelError);
        const QString pdf = f.path(QStringLiteral("x.pdf"));
        // The two dialogs take different kinds of answer: a page for Page Setup, a function
        // working on the printer for Print. A cancel is the same for both.
        if (accept && command == QLatin1String("pagesetup")) {
            f.seam.answerPageSetup({});
        } else if (accept) {
            f.seam.answerPrinter([pdf](QPrinter& p) {
                p.setOutputFormat(QPrinter::PdfFormat);
                p.setOutputFileName(pdf);
            });
        } else {
            f.seam.cancel();
        }
        f.action(command)->trigger();

        // A later dialog's Cancel now raises the cancel error.
        f.seam.cancel();
        // Stays 0 if ShowColor() returns without raising an error, which the comparison at the end
        // then reports.
        int number = 0;
        try {
            // The colour dialog is opened on the same dialog object but outside any command, so
            // its error reaches this test.
            f.cd().ShowColor();
        } catch (const PlatformError& e) {
            number = e.number();
        }
        QCOMPARE(number, errors::CancelSelected);
    }
};

QTEST_MAIN(PrintTest)
#include "tst_print.moc"
