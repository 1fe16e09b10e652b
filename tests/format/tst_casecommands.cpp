/*
 * Runs the four commands that change the case of the selection, two from the menu and two from the
 * format bar, and checks that nothing but the letters changes. Expected text, caret and selection
 * are compared for plain strings, and a document with a picture and several formats is listed run
 * by run before and after. The last two tests cover a caret without a selection and Undo. The
 * commands work on what is selected at the time, so a test selects first and then runs.
 */
#include "support/windowfixture.h"

#include <QAction>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// A menu entry by name, or a format bar button by its number.
void run(const WindowFixture& f, const QString& command)
{
    bool isButton = false;
    // toInt tells the two kinds apart: "15" is a number and clicks button 15, while "Uppercase"
    // fails to convert and is looked up as a menu action.
    const int button = command.toInt(&isButton);
    if (isButton)
        f.clickFormatButton(FormatButton(button));
    else
        f.action(command)->trigger();
}

} // namespace

class CaseCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void changeCase_data();
    void changeCase();
    void formatsPicturesAndParagraphsStay_data();
    void formatsPicturesAndParagraphsStay();
    void emptySelectionChangesNothing();
    void undoRestoresTheDocument();
};

void CaseCommandsTest::changeCase_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("result");

    QTest::newRow("Upper Case") << "Uppercase"
                                << "abc 12"
                                << "ABC 12";
    QTest::newRow("Lower Case") << "LowerCase"
                                << "ABC 12"
                                << "abc 12";
    QTest::newRow("All Caps button") << "15"
                                     << "abc 12"
                                     << "ABC 12";
    QTest::newRow("Small Letters button") << "16"
                                          << "ABC 12"
                                          << "abc 12";
    QTest::newRow("accented letters up") << "Uppercase"
                                         << "été à Ölbaum"
                                         << "ÉTÉ À ÖLBAUM";
    QTest::newRow("accented letters down") << "LowerCase"
                                           << "ÉTÉ À ÖLBAUM"
                                           << "été à ölbaum";
    // One letter for one: the text keeps its length, so nothing after it moves.
    QTest::newRow("sharp s stays one letter") << "Uppercase"
                                              << "straße"
                                              << "STRAßE";
    // The small letter U+10428 and its capital U+10400 each take two UTF-16 units. A conversion of
    // one QChar at a time would leave the letter as it is.
    QTest::newRow("letters beyond the basic plane") << "Uppercase"
                                                    << "𐐨x"
                                                    << "𐐀X";
    // A zero-width no-break space, which some programs put in their files, used to vanish.
    QTest::newRow("zero-width no-break space stays") << "Uppercase"
                                                     << "a\uFEFFb"
                                                     << "A\uFEFFB";
    // The line break counts as one position in the selection and has to come back as a paragraph
    // break.
    QTest::newRow("across paragraphs") << "Uppercase"
                                       << "one\ntwo"
                                       << "ONE\nTWO";
}

void CaseCommandsTest::changeCase()
{
    QFETCH(QString, command);
    QFETCH(QString, selected);
    QFETCH(QString, result);

    WindowFixture f;
    RichTextControl& rt = f.rt();
    // The text on both sides has a capital and a small letter, so a change that reached past the
    // selection would show in either direction.
    rt.setText(QStringLiteral("Xy ") + selected + QStringLiteral(" Zw"));
    select(rt, 3, int(selected.size()));

    run(f, command);

    QCOMPARE(rt.Text(), QStringLiteral("Xy ") + result + QStringLiteral(" Zw"));
    // The caret ends behind the changed text: for "abc 12" that is 3 + 6 = 9.
    QCOMPARE(rt.SelStart(), 3 + int(result.size()));
    QCOMPARE(rt.SelLength(), 0);
    // Nothing is selected now, so a second click changes nothing.
    run(f, command);
    QCOMPARE(rt.Text(), QStringLiteral("Xy ") + result + QStringLiteral(" Zw"));
    // The commands must not open a box, not even when nothing is selected.
    QVERIFY(f.seam.shown().isEmpty());
}

namespace {

// A stretch of text within one paragraph that shares one character format; a picture forms a run
// of its own.
struct Run
{
    QString text;
    QTextCharFormat format;
};

QList<Run> runsOf(const QTextDocument& doc)
{
    QList<Run> runs;
    // Fragments never cross a paragraph, so the outer loop goes through the blocks and the inner
    // one through the fragments of each. An empty paragraph adds no run.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            runs.append({it.fragment().text(), it.fragment().charFormat()});
    return runs;
}

// Paragraph formats are kept apart from the runs, since alignment belongs to the block and would
// not show in a fragment's character format.
QList<QTextBlockFormat> paragraphsOf(const QTextDocument& doc)
{
    QList<QTextBlockFormat> formats;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        formats.append(b.blockFormat());
    return formats;
}

} // namespace

void CaseCommandsTest::formatsPicturesAndParagraphsStay_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("upper");
    QTest::newRow("Upper Case") << "Uppercase" << true;
    QTest::newRow("Lower Case") << "LowerCase" << false;
    QTest::newRow("All Caps button") << "15" << true;
    QTest::newRow("Small Letters button") << "16" << false;
}

// The commands used to write the selection back as plain text: the picture was deleted, the
// bold and the 20-point run took the first run's format, and the first paragraph the last
// one's alignment.
void CaseCommandsTest::formatsPicturesAndParagraphsStay()
{
    QFETCH(QString, command);
    QFETCH(bool, upper);

    WindowFixture f;
    RichTextControl& rt = f.rt();
    // The offsets below count from 0: "Bold" is at 6 to 9, "Big" at 11 to 13, the break at 14, and
    // "Right tail" starts at 15.
    rt.setText(QStringLiteral("Plain Bold Big\nRight tail"));
    select(rt, 6, 4);
    rt.setSelBold(true);
    select(rt, 11, 3);
    rt.setSelFontSize(20);
    rt.setSelColor(255);
    // Position 16 lies inside the second paragraph, so only that one gets the new alignment.
    select(rt, 16, 0);
    rt.setSelAlignment(1);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString picture = f.path(QStringLiteral("red.png"));
    QVERIFY(image.save(picture));
    // The picture goes in last, between "Bold" and the space behind it. Inserted earlier, it would
    // move "Big" and the second paragraph by one and the offsets above would miss.
    rt.setSelStart(10);
    rt.EmbeddedObjectsAdd(picture);
    const QList<Run> before = runsOf(*rt.document());
    const QList<QTextBlockFormat> paragraphs = paragraphsOf(*rt.document());
    // Fails early if the document was not built as planned; otherwise the comparison below could
    // pass on too few runs.
    QCOMPARE(before.size(), 6); // plain, bold, picture, " ", big, "Right tail"

    select(rt, 0, int(rt.Text().size()));
    run(f, command);

    const QList<Run> after = runsOf(*rt.document());
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        // The picture's placeholder character has no case, so the same rule holds for its run.
        QCOMPARE(after[i].text, upper ? before[i].text.toUpper() : before[i].text.toLower());
        // Equal formats also mean that the picture run still refers to the same image.
        QCOMPARE(after[i].format, before[i].format);
    }
    QCOMPARE(paragraphsOf(*rt.document()), paragraphs);
    QCOMPARE(rt.SelLength(), 0);
    QCOMPARE(rt.SelStart(), int(rt.Text().size()));
}

void CaseCommandsTest::emptySelectionChangesNothing()
{
    WindowFixture f;
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("abc def"));
    // The caret stands inside "abc", so a command that fell back on the word around it would be
    // noticed.
    select(rt, 2, 0);
    rt.setSelBold(true);
    f.action(QStringLiteral("Uppercase"))->trigger();
    QCOMPARE(rt.Text(), QStringLiteral("abc def"));
    QCOMPARE(rt.SelStart(), 2);
}

void CaseCommandsTest::undoRestoresTheDocument()
{
    WindowFixture f;
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("abc def"));
    select(rt, 0, 3);
    rt.setSelBold(true);
    select(rt, 4, 3);
    rt.setSelItalic(true);
    const QByteArray before = rt.TextRTF();
    f.action(QStringLiteral("Uppercase"))->trigger();
    // Only the italic word was selected. The check shows that there was a change to undo.
    QCOMPARE(rt.Text(), QStringLiteral("abc DEF"));

    f.action(QStringLiteral("Undo"))->trigger();
    // RTF is compared instead of text, so the bold and the italic must come back along with the
    // small letters.
    QCOMPARE(rt.TextRTF(), before);
}

QTEST_MAIN(CaseCommandsTest)
#include "tst_casecommands.moc"
