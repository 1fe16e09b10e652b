/*
 * Checks what the search dialog's replace buttons do to the text, the caret, the selection, the
 * message boxes and undo. Each test builds its own SearchDriver around a document, opens the
 * dialog through its "Replace" command, fills in the replacement separately and clicks buttons by
 * object name. It then reads the outcome back from the text control. Expected carets are character
 * positions from 0, with a paragraph break counting as one. Where a miss is expected, the OK
 * answer has to be given before the click that brings up the message.
 */
#include "searchdriver.h"

#include <QTextCursor>

namespace {

// One row of Replace or Replace All: the document and its selection, the dialog's texts and
// options, then the document and caret that follow, and whether "can't find" was shown.
struct ReplaceCase
{
    // The rows name these fields in their initialisers, which C++ accepts only in the order of
    // declaration, so moving a field means reordering the rows as well.
    QString document;
    int selStart = 0;
    // On a miss the same length must still be selected afterwards; after a replacement the
    // expected length is 0.
    int selLength = 0;
    QString text;
    QString replacement;
    // Holds one word at most, since the test compares the whole string: "case" and "up" can't be
    // combined in a row.
    QString options = {}; // "case", "word", "up" or "down"
    QString button;
    QString result;
    // Has no default worth relying on: a row that leaves it out expects 0.
    int caret;
    // Also makes the test supply the OK answer and expect exactly one message.
    bool notFound = false;
};

} // namespace

// Lets a ReplaceCase travel through QVariant, which the test table's addColumn and QFETCH need.
// The macro has to stand outside any namespace, after the complete type.
Q_DECLARE_METATYPE(ReplaceCase)

// Replace and Replace All through the real dialog.
class ReplaceStepsTest : public QObject
{
    Q_OBJECT
private slots:
    // After Replace All the caret is expected behind the last replacement: "cat\n\ncat x\ncat"
    // becomes 5 + 2 + 7 + 1 + 5 = 20 characters, and the caret is 20. A single Replace leaves it
    // behind the new text too, except going up, where it stands at the start, so that the next
    // search continues above it.
    void replaceChangesOnlyMatches_data()
    {
        // The whole case is one column, so a new field needs no column or QFETCH of its own.
        QTest::addColumn<ReplaceCase>("c");

        const QString all = QStringLiteral("cmdReplaceAll");
        const QString once = QStringLiteral("cmdReplace");
        const QList<std::pair<const char*, ReplaceCase>> cases = {
            {"all: cat cat cat by dog",
             {.document = "cat cat cat",
              .text = "cat",
              .replacement = "dog",
              .button = all,
              .result = "dog dog dog",
              .caret = 11}},
            {"all: also before the caret",
             {.document = "cat cat cat",
              .selStart = 5,
              .text = "cat",
              .replacement = "dog",
              .options = "down",
              .button = all,
              .result = "dog dog dog",
              .caret = 11}},
            {"all: abcabcabc by xy",
             {.document = "abcabcabc",
              .text = "abc",
              .replacement = "xy",
              .button = all,
              .result = "xyxyxy",
              .caret = 6}},
            {"all: a by ba ends",
             {.document = "aaa a",
              .text = "a",
              .replacement = "ba",
              .button = all,
              .result = "bababa ba",
              .caret = 9}},
            {"all: whole word",
             {.document = "cat cats cat",
              .text = "cat",
              .replacement = "dog",
              .options = "word",
              .button = all,
              .result = "dog cats dog",
              .caret = 12}},
            {"all: match case",
             {.document = "Cat cat CAT",
              .text = "cat",
              .replacement = "dog",
              .options = "case",
              .button = all,
              .result = "Cat dog CAT",
              .caret = 7}},
            {"all: every paragraph",
             {.document = "cat\n\ncat x\ncat",
              .text = "cat",
              .replacement = "a cat",
              .button = all,
              .result = "a cat\n\na cat x\na cat",
              .caret = 20}},
            {"all: nothing found with text selected changes nothing",
             {.document = "cat dog",
              .selStart = 4,
              .selLength = 3,
              .text = "bird",
              .replacement = "x",
              .button = all,
              .result = "cat dog",
              .caret = 4,
              .notFound = true}},
            {"all: blank search text",
             {.document = "a   b",
              .text = "   ",
              .replacement = "x",
              .button = all,
              .result = "a   b",
              .caret = 0,
              .notFound = true}},
            {"once: the selected match",
             {.document = "cat cat",
              .selStart = 4,
              .selLength = 3,
              .text = "cat",
              .replacement = "dog",
              .button = once,
              .result = "cat dog",
              .caret = 7}},
            {"once: the next match after the caret",
             {.document = "cat cat",
              .selStart = 1,
              .text = "cat",
              .replacement = "dog",
              .button = once,
              .result = "cat dog",
              .caret = 7}},
            {"once: a selection that is no match is left alone",
             {.document = "cat dog cat",
              .selStart = 4,
              .selLength = 3,
              .text = "cat",
              .replacement = "bird",
              .button = once,
              .result = "cat dog bird",
              .caret = 12}},
            {"once: up replaces the match above",
             {.document = "cat cat",
              .selStart = 5,
              .text = "cat",
              .replacement = "dog",
              .options = "up",
              .button = once,
              .result = "dog cat",
              .caret = 0}},
            {"once: nothing found with text selected changes nothing",
             {.document = "cat dog",
              .selStart = 4,
              .selLength = 3,
              .text = "bird",
              .replacement = "x",
              .button = once,
              .result = "cat dog",
              .caret = 4,
              .notFound = true}},
            {"once: blank search text changes nothing",
             {.document = "a   b",
              .selStart = 1,
              .selLength = 3,
              .text = "   ",
              .replacement = "x",
              .button = once,
              .result = "a   b",
              .caret = 1,
              .notFound = true}},
        };
        for (const auto& [name, c] : cases)
            QTest::newRow(name) << c;
    }

    // Runs once for each row, with a single click of the row's button.
    void replaceChangesOnlyMatches()
    {
        QFETCH(ReplaceCase, c);

        SearchDriver s(c.document, c.selStart, c.selLength);
        // Only the two directions are passed on. For "case", "word" or no option the string is
        // empty, and setDirection then leaves both radio buttons as the dialog has them.
        const QString direction =
            c.options == QLatin1String("up") || c.options == QLatin1String("down") ? c.options
                                                                                   : QString();
        s.fill("Replace", c.text, c.options == QLatin1String("case"),
               c.options == QLatin1String("word"), direction);
        // fill() sets the search text and options but not this field, and the control can be found
        // only once fill() has opened the dialog.
        SearchDriver::control<QLineEdit>("txtReplace")->setText(c.replacement);
        if (c.notFound)
            s.f.seam.answerBox(AnswerOK);
        SearchDriver::click(qPrintable(c.button));

        QCOMPARE(s.RT.Text(), c.result);
        QCOMPARE(s.RT.SelStart(), c.caret);
        // With "cat dog" and "dog" selected, a failed search for "bird" must leave start 4 and
        // length 3 as they were.
        QCOMPARE(s.RT.SelLength(), c.notFound ? c.selLength : 0);
        // The message joins the search text on without a space, so "bird" gives "can't findbird".
        // takeBoxes() marks a box with another icon or other buttons as unusual, so this
        // comparison covers those as well; the empty list proves that a successful replacement
        // shows nothing.
        QCOMPARE(s.takeBoxes(),
                 c.notFound ? QStringList{"No text found: can't find" + c.text} : QStringList{});
    }

    // Mixes Find Next and Replace on "a a" with "ba" as the replacement, which itself contains the
    // search text. A search that resumed inside the new text would stop at 1 instead of 3.
    void findNextThenReplaceWalksTheDocument()
    {
        SearchDriver s("a a", 0, 0);
        s.fill("Replace", "a");
        SearchDriver::control<QLineEdit>("txtReplace")->setText("ba");
        SearchDriver::click("cmdFindNext");
        QCOMPARE(s.RT.SelStart(), 0);
        // Replaces the match Find Next has just selected and stops there; the caret at 2 is right
        // behind "ba".
        SearchDriver::click("cmdReplace");
        QCOMPARE(s.RT.Text(), QStringLiteral("ba a"));
        QCOMPARE(s.RT.SelStart(), 2);
        // The inserted "ba" holds the search text but lies behind the caret.
        SearchDriver::click("cmdFindNext");
        QCOMPARE(s.RT.SelStart(), 3);
        SearchDriver::click("cmdReplace");
        QCOMPARE(s.RT.Text(), QStringLiteral("ba ba"));
        s.f.seam.answerBox(AnswerOK);
        SearchDriver::click("cmdReplace");
        QCOMPARE(s.takeBoxes(), QStringList{"No text found: can't finda"});
        QCOMPARE(s.RT.Text(), QStringLiteral("ba ba"));
        // After the miss, Find Next starts over at the top.
        SearchDriver::click("cmdFindNext");
        // Position 1 is the "a" inside the first "ba": starting over, the search no longer skips
        // replaced text.
        QCOMPARE(s.RT.SelStart(), 1);
    }

    // Replace used to answer "can't find" on every press after the last match.
    void replaceAfterAMissStartsOver_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("first");
        // An empty direction touches neither radio button and is expected to act like "down": from
        // caret 4 the next "cat" is at 6.
        QTest::newRow("neither") << "" << 4 << "cat x dog";
        QTest::newRow("down") << "down" << 4 << "cat x dog";
        // From caret 5 the nearest match above is the one at 0, so the first word changes first.
        QTest::newRow("up") << "up" << 5 << "dog x cat";
    }

    // Three presses: the first replaces the match on the caret's side, the second misses and
    // changes nothing, and the third reaches the remaining word from the other end of the
    // document.
    void replaceAfterAMissStartsOver()
    {
        QFETCH(QString, direction);
        QFETCH(int, caret);
        QFETCH(QString, first);
        SearchDriver s("cat x cat", caret, 0);
        s.fill("Replace", "cat", false, false, direction);
        SearchDriver::control<QLineEdit>("txtReplace")->setText("dog");
        SearchDriver::click("cmdReplace");
        QCOMPARE(s.RT.Text(), first);
        s.f.seam.answerBox(AnswerOK);
        SearchDriver::click("cmdReplace");
        QCOMPARE(s.takeBoxes(), QStringList{"No text found: can't findcat"});
        SearchDriver::click("cmdReplace");
        // takeBoxes() cleared the earlier message, so an empty list here means that the third
        // press showed none.
        QCOMPARE(s.takeBoxes(), QStringList{});
        QCOMPARE(s.RT.Text(), QStringLiteral("dog x dog"));
    }

    // Typing leaves the snapshot of the last key in force; a replacement takes its own, so
    // Undo takes back the replacement alone, formatting included. It used to give "cat ca".
    void undoTakesBackTheReplacementAlone_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Replace") << "cmdReplace";
        QTest::newRow("Replace All") << "cmdReplaceAll";
    }

    void undoTakesBackTheReplacementAlone()
    {
        QFETCH(QString, button);
        SearchDriver s;
        // Real key presses rather than setText(), since the test is about undo after typing.
        QTest::keyClicks(&s.RT, "cat cat");
        s.select(4, 3);
        s.RT.setSelBold(true);
        // Puts the caret before the plain first word, so Replace changes that one and Replace All
        // changes both.
        s.select(0, 0);
        s.fill("Replace", "cat");
        SearchDriver::control<QLineEdit>("txtReplace")->setText("dog");
        SearchDriver::click(qPrintable(button));
        // Without this check, a button that did nothing could pass the comparison after Undo.
        QVERIFY(s.RT.Text() != QStringLiteral("cat cat"));
        s.command("Undo");

        QCOMPARE(s.RT.Text(), QStringLiteral("cat cat"));
        QTextCursor c(s.RT.document());
        // charFormat() describes the character before the cursor, so position 5 reads the first
        // letter of the bold second word and position 1 the first letter of the plain one.
        c.setPosition(5);
        QVERIFY(c.charFormat().fontWeight() >= QFont::Bold);
        c.setPosition(1);
        QVERIFY(c.charFormat().fontWeight() < QFont::Bold);
    }

    // Only the first "cat" is bold. The replacement is one letter longer than the match, which
    // shows whether the added letter takes the format too.
    void replaceAllWritesInTheFormatOfEachMatch()
    {
        SearchDriver s("cat cat", 0, 3);
        s.RT.setSelBold(true);
        s.fill("Replace", "cat");
        SearchDriver::control<QLineEdit>("txtReplace")->setText("dogs");
        SearchDriver::click("cmdReplaceAll");
        QCOMPARE(s.RT.Text(), QStringLiteral("dogs dogs"));
        const auto boldAt = [&](int position) {
            QTextCursor c(s.RT.document());
            // One further on, because charFormat() looks at the character before the cursor.
            c.setPosition(position + 1);
            return c.charFormat().fontWeight() >= QFont::Bold;
        };
        QVERIFY(boldAt(0));
        // The "s" of the first "dogs", beyond the three letters that were bold; 4 is the space and
        // 5 the start of the second word.
        QVERIFY(boldAt(3));
        QVERIFY(!boldAt(4));
        QVERIFY(!boldAt(5));
    }

    // A replacement that holds the search text: going up, each press used to find the text
    // again inside the last replacement, giving "cat catss" and never reaching the first word.
    void replacePressesWalkPastTheirReplacements_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("caret");
        QTest::newRow("down") << "down" << 0;
        QTest::newRow("up") << "up" << 7;
    }
    // Going up from 7, the first press gives "cat cats" and the second has to reach the word at 0.
    // The third must miss, although both "cats" still contain "cat".
    void replacePressesWalkPastTheirReplacements()
    {
        QFETCH(QString, direction);
        QFETCH(int, caret);
        SearchDriver s("cat cat", caret, 0);
        s.fill("Replace", "cat", false, false, direction);
        SearchDriver::control<QLineEdit>("txtReplace")->setText("cats");
        SearchDriver::click("cmdReplace");
        SearchDriver::click("cmdReplace");
        QCOMPARE(s.RT.Text(), QStringLiteral("cats cats"));
        s.f.seam.answerBox(AnswerOK);
        SearchDriver::click("cmdReplace");
        QCOMPARE(s.takeBoxes(), QStringList{"No text found: can't findcat"});
        QCOMPARE(s.RT.Text(), QStringLiteral("cats cats"));
    }

    // Three matches must give one change notification and one step on the document's own undo
    // stack, which is called directly here instead of through the Undo command.
    void replaceAllIsOneUndoableEdit()
    {
        SearchDriver s("cat cat cat", 0, 0);
        s.fill("Replace", "cat");
        SearchDriver::control<QLineEdit>("txtReplace")->setText("dog");
        int changes = 0;
        // Connected after the document and the dialog are set up, so that only the click is
        // counted.
        QObject::connect(&s.RT, &RichTextControl::Change, [&] { ++changes; });
        SearchDriver::click("cmdReplaceAll");
        QCOMPARE(changes, 1);
        s.RT.document()->undo();
        QCOMPARE(s.RT.Text(), QStringLiteral("cat cat cat"));
    }
};

// Supplies main(), which creates the application and runs the private slots. The moc include after
// it is needed because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(ReplaceStepsTest)
#include "tst_replacesteps.moc"
