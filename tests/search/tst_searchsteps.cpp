/*
 * Checks where searches land, step by step, in tables of small documents. A row fills in the
 * dialog once and then repeats Find Next or F3, comparing the position, the selection and the
 * boxes after each step. The two report differently: Find Next is judged by the selection and
 * "search failed..", F3 also by FindPos and "search finished..". A step that should fail needs its
 * box answer queued before the search runs, and a step that should succeed must raise no box.
 */
#include "searchdriver.h"

namespace {

// One row of Find Next: the document and its selection, the dialog's search text and options,
// and the steps to take. Each step is a token: the expected start of the selected match, or
// "-" for "search failed.."; a leading "u" or "d" first selects Up or Down.
struct FindCase
{
    // The tables name these fields in designated initializers, which must follow the order of
    // declaration. A row leaves out what it does not need and gets the default.
    QString document;
    int selStart = 0;
    int selLength = 0;
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
    QString direction = {}; // "", "up" or "down"
    QString steps;
};

// One row of F3 after a search from the dialog: the expected FindPos of each step, -1 for
// "search finished..".
struct RepeatCase
{
    QString document;
    QString text = QStringLiteral("cat");
    bool matchCase = false;
    bool wholeWord = false;
    QString direction = {};
    QList<int> steps;
};

} // namespace

// Lets the row types travel through the test table's QVariant-like columns; the macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(FindCase)
Q_DECLARE_METATYPE(RepeatCase)

// Find Next through the real dialog, and the main window's F3.
class SearchStepsTest : public QObject
{
    Q_OBJECT
private slots:
    void findNextSelectsEachMatch_data()
    {
        QTest::addColumn<FindCase>("c");

        // Positions count from 0, and a paragraph break is one character, so "cat" in "one\ntwo
        // cat" is at 8. An upward search takes only matches that end at or before the caret: from
        // 6 in "cat cat cat" the one at 4 reaches to 7 and is skipped. In "- u4 d- d0" down fails
        // from 7, up finds 4, down fails again from the end of that match, and only its repeat
        // starts at 0. In "a-a-" the whole word at 2 begins right where the rejected one ends.
        const QList<std::pair<const char*, FindCase>> cases = {
            {"match at 0 with neither direction, then wrap after a failure",
             {.document = "abc xabc abc", .text = "abc", .steps = "0 5 9 - 0"}},
            {"down starts at the caret",
             {.document = "cat cat cat",
              .selStart = 5,
              .text = "cat",
              .direction = "down",
              .steps = "8 - 0 4"}},
            {"down starts after the selection",
             {.document = "cat cat cat",
              .selLength = 5,
              .text = "cat",
              .direction = "down",
              .steps = "8"}},
            {"the last match, then again from the top",
             {.document = "x cat", .text = "cat", .steps = "2 - 2"}},
            {"up searches backward, then from the end",
             {.document = "cat cat cat",
              .selStart = 6,
              .text = "cat",
              .direction = "up",
              .steps = "0 - 8 4 0"}},
            {"up skips a match overlapping the caret",
             {.document = "cat cat cat",
              .selStart = 5,
              .text = "cat",
              .direction = "up",
              .steps = "0"}},
            {"up from a selected match",
             {.document = "cat cat cat",
              .selStart = 4,
              .selLength = 3,
              .text = "cat",
              .direction = "up",
              .steps = "0"}},
            {"a failure starts over only in its own direction",
             {.document = "cat cat",
              .selStart = 7,
              .text = "cat",
              .direction = "down",
              .steps = "- u4 d- d0"}},
            {"letter case ignored", {.document = "Cat cat CAT", .text = "cat", .steps = "0 4 8 -"}},
            {"match case",
             {.document = "Cat cat CAT", .text = "cat", .matchCase = true, .steps = "4 - 4"}},
            {"whole word against word parts",
             {.document = "concat cat cats cat",
              .text = "cat",
              .wholeWord = true,
              .steps = "7 16 - 7"}},
            {"whole word found just after a rejected part",
             {.document = "a-a-", .text = "a-", .wholeWord = true, .steps = "2 - 2"}},
            {"whole word upward",
             {.document = "cats cat scat",
              .selStart = 13,
              .text = "cat",
              .wholeWord = true,
              .direction = "up",
              .steps = "5 - 5"}},
            {"whole word and match case",
             {.document = "Cat CAT cat CATs",
              .text = "CAT",
              .matchCase = true,
              .wholeWord = true,
              .steps = "4 - 4"}},
            {"in a later paragraph",
             {.document = "one\ntwo cat\nthree", .text = "cat", .steps = "8 -"}},
            {"a no-break space matches a space",
             {.document = QStringLiteral("a\u00a0b"), .text = "a b", .steps = "0"}},
            {"not in the document",
             {.document = "cat", .selStart = 1, .selLength = 1, .text = "dog", .steps = "- -"}},
        };
        for (const auto& [name, c] : cases)
            QTest::newRow(name) << c;
    }

    void findNextSelectsEachMatch()
    {
        QFETCH(FindCase, c);

        SearchDriver s(c.document, c.selStart, c.selLength);
        s.fill("Find", c.text, c.matchCase, c.wholeWord, c.direction);
        // Starts from the row's own selection, so a first step that fails must leave it alone:
        // "not in the document" keeps start 1 and length 1 through both failures.
        int expectStart = c.selStart;
        int expectLength = c.selLength;
        // A token such as "u4" picks Up, loses its first letter and is then read as 4; "d-" picks
        // Down and expects a failure.
        for (QString step : c.steps.split(QLatin1Char(' '))) {
            if (step.startsWith(QLatin1Char('u')) || step.startsWith(QLatin1Char('d'))) {
                SearchDriver::setDirection(step.startsWith(QLatin1Char('u')) ? "up" : "down");
                step.remove(0, 1);
            }
            const bool fails = step == QLatin1String("-");
            if (fails)
                s.f.seam.answerBox(AnswerOK);
            else
                expectStart = step.toInt(), expectLength = int(c.text.size());
            SearchDriver::click("cmdFindNext");
            // An empty list is compared as well, so a box beside a successful match fails the
            // step.
            QCOMPARE(s.takeBoxes(),
                     fails ? QStringList{"Search finished: search failed.."} : QStringList{});
            // After a failure the last match stays selected: at the "-" of "0 5 9 - 0" the
            // selection is still at 9.
            QCOMPARE(s.RT.SelStart(), expectStart);
            QCOMPARE(s.RT.SelLength(), expectLength);
        }
    }

    // One search from the dialog, then F3 steps.
    void findNextRepeatsTheDialogsSearch_data()
    {
        QTest::addColumn<RepeatCase>("c");

        // The steps leave out the match the dialog finds first. In "Cat cat CAT cat" with match
        // case that is 4, so F3 gives 12, then fails, then wraps to 4.
        const QList<std::pair<const char*, RepeatCase>> cases = {
            {"plain, wrapping after the end", {.document = "cat cat", .steps = {4, -1, 0, 4}}},
            {"with match case",
             {.document = "Cat cat CAT cat", .matchCase = true, .steps = {12, -1, 4}}},
            {"with whole word",
             {.document = "cat cats xcat cat", .wholeWord = true, .steps = {14, -1, 0}}},
            {"forward after an upward search",
             {.document = "cat cat cat", .direction = "up", .steps = {4, 8, -1}}},
        };
        for (const auto& [name, c] : cases)
            QTest::newRow(name) << c;
    }

    void findNextRepeatsTheDialogsSearch()
    {
        QFETCH(RepeatCase, c);

        // An upward search needs text before the caret: from 3 it finds the match at 0, and F3
        // then goes forward to 4 and 8.
        SearchDriver s(c.document, c.direction == QLatin1String("up") ? 3 : 0, 0);
        s.fill("Find", c.text, c.matchCase, c.wholeWord, c.direction);
        SearchDriver::click("cmdFindNext");
        SearchDriver::click("CancelButton");
        // Options changed after the search do not change what F3 repeats.
        SearchDriver::control<QCheckBox>("chkCase")->setChecked(!c.matchCase);
        for (const int expected : c.steps) {
            if (expected == -1)
                s.f.seam.answerBox(AnswerOK);
            // Read before the command, because a failed F3 sets FindPos to -1 but must leave the
            // selection where it was.
            const int before = s.RT.SelStart();
            s.command("Findnext");
            QCOMPARE(s.f.state().FindPos, expected);
            QCOMPARE(s.takeBoxes(), expected == -1
                                        ? QStringList{"Search finished: search finished.."}
                                        : QStringList{});
            QCOMPARE(s.RT.SelStart(), expected == -1 ? before : expected);
        }
    }

    // The document does contain "cat", but nothing has been asked for yet, so F3 reports the end
    // and does not create the dialog.
    void findNextBeforeAnySearchFindsNothing()
    {
        SearchDriver s("cat", 0, 0);
        s.f.seam.answerBox(AnswerOK);
        s.command("Findnext");
        QCOMPARE(s.takeBoxes(), QStringList{"Search finished: search finished.."});
        QCOMPARE(s.f.state().FindPos, -1);
        QVERIFY(!SearchDriver::dialog());
    }

    void findNextReachesPositionsBeyondSixteenBits()
    {
        // The matches are at 40001 and 40005, above 32767, the largest value of a signed
        // sixteen-bit integer.
        SearchDriver s(QString(40000, QLatin1Char('x')) + " cat cat", 0, 0);
        s.fill("Find", "cat");
        SearchDriver::click("cmdFindNext");
        QCOMPARE(s.RT.SelStart(), 40001);
        s.command("Findnext");
        QCOMPARE(s.f.state().FindPos, 40005);
    }
};

// The moc output is included here since the test class has no header of its own.
QTEST_MAIN(SearchStepsTest)
#include "tst_searchsteps.moc"
