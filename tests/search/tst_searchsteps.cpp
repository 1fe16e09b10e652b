#include "searchdriver.h"

#include <QTextCursor>

// Find Next, Replace and Replace All through the real dialog, and the main window's F3.
class SearchStepsTest : public QObject
{
    Q_OBJECT
private slots:
    // Each step is a token: the expected start of the selected match, or "-" for "search
    // failed.."; a leading "u" or "d" first selects Up or Down.
    void findNextSelectsEachMatch_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("steps");

        QTest::newRow("match at 0 with neither direction, then wrap after a failure")
            << "abc xabc abc" << 0 << 0 << "abc" << false << false << ""
            << "0 5 9 - 0";
        QTest::newRow("down starts at the caret")
            << "cat cat cat" << 5 << 0 << "cat" << false << false << "down"
            << "8 - 0 4";
        QTest::newRow("down starts after the selection")
            << "cat cat cat" << 0 << 5 << "cat" << false << false << "down"
            << "8";
        QTest::newRow("the last match, then again from the top")
            << "x cat" << 0 << 0 << "cat" << false << false << ""
            << "2 - 2";
        QTest::newRow("up searches backward, then from the end")
            << "cat cat cat" << 6 << 0 << "cat" << false << false << "up"
            << "0 - 8 4 0";
        QTest::newRow("up skips a match overlapping the caret")
            << "cat cat cat" << 5 << 0 << "cat" << false << false << "up"
            << "0";
        QTest::newRow("up from a selected match")
            << "cat cat cat" << 4 << 3 << "cat" << false << false << "up"
            << "0";
        QTest::newRow("a failure starts over only in its own direction")
            << "cat cat" << 7 << 0 << "cat" << false << false << "down"
            << "- u4 d- d0";
        QTest::newRow("letter case ignored")
            << "Cat cat CAT" << 0 << 0 << "cat" << false << false << ""
            << "0 4 8 -";
        QTest::newRow("match case") << "Cat cat CAT" << 0 << 0 << "cat" << true << false << ""
                                    << "4 - 4";
        QTest::newRow("whole word against word parts")
            << "concat cat cats cat" << 0 << 0 << "cat" << false << true << ""
            << "7 16 - 7";
        QTest::newRow("whole word found just after a rejected part")
            << "a-a-" << 0 << 0 << "a-" << false << true << ""
            << "2 - 2";
        QTest::newRow("whole word upward")
            << "cats cat scat" << 13 << 0 << "cat" << false << true << "up"
            << "5 - 5";
        QTest::newRow("whole word and match case")
            << "Cat CAT cat CATs" << 0 << 0 << "CAT" << true << true << ""
            << "4 - 4";
        QTest::newRow("in a later paragraph")
            << "one\ntwo cat\nthree" << 0 << 0 << "cat" << false << false << ""
            << "8 -";
        QTest::newRow("a no-break space matches a space")
            << QStringLiteral("a\u00a0b") << 0 << 0 << "a b" << false << false << ""
            << "0";
        QTest::newRow("not in the document") << "cat" << 1 << 1 << "dog" << false << false << ""
                                             << "- -";
    }

    void findNextSelectsEachMatch()
    {
        QFETCH(QString, document);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, text);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QString, direction);
        QFETCH(QString, steps);

        SearchDriver s(document, selStart, selLength);
        s.fill("Find", text, matchCase, wholeWord, direction);
        int expectStart = selStart;
        int expectLength = selLength;
        for (QString step : steps.split(QLatin1Char(' '))) {
            if (step.startsWith(QLatin1Char('u')) || step.startsWith(QLatin1Char('d'))) {
                SearchDriver::setDirection(step.startsWith(QLatin1Char('u')) ? "up" : "down");
                step.remove(0, 1);
            }
            const bool fails = step == QLatin1String("-");
            if (fails)
                s.f.seam.answerBox(AnswerOK);
            else
                expectStart = step.toInt(), expectLength = int(text.size());
            SearchDriver::click("cmdFindNext");
            QCOMPARE(s.takeBoxes(),
                     fails ? QStringList{"Search finished: search failed.."} : QStringList{});
            QCOMPARE(s.RT.SelStart(), expectStart);
            QCOMPARE(s.RT.SelLength(), expectLength);
        }
    }

    void replaceChangesOnlyMatches_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("options"); // "case", "word", "up"
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("notFound");

        QTest::newRow("all: cat cat cat by dog") << "cat cat cat" << 0 << 0 << "cat"
                                                 << "dog"
                                                 << ""
                                                 << "cmdReplaceAll"
                                                 << "dog dog dog" << 11 << false;
        QTest::newRow("all: also before the caret") << "cat cat cat" << 5 << 0 << "cat"
                                                    << "dog"
                                                    << "down"
                                                    << "cmdReplaceAll"
                                                    << "dog dog dog" << 11 << false;
        QTest::newRow("all: abcabcabc by xy") << "abcabcabc" << 0 << 0 << "abc"
                                              << "xy"
                                              << ""
                                              << "cmdReplaceAll"
                                              << "xyxyxy" << 6 << false;
        QTest::newRow("all: a by ba ends") << "aaa a" << 0 << 0 << "a"
                                           << "ba"
                                           << ""
                                           << "cmdReplaceAll"
                                           << "bababa ba" << 9 << false;
        QTest::newRow("all: whole word") << "cat cats cat" << 0 << 0 << "cat"
                                         << "dog"
                                         << "word"
                                         << "cmdReplaceAll"
                                         << "dog cats dog" << 12 << false;
        QTest::newRow("all: match case") << "Cat cat CAT" << 0 << 0 << "cat"
                                         << "dog"
                                         << "case"
                                         << "cmdReplaceAll"
                                         << "Cat dog CAT" << 7 << false;
        QTest::newRow("all: every paragraph") << "cat\n\ncat x\ncat" << 0 << 0 << "cat"
                                              << "a cat"
                                              << ""
                                              << "cmdReplaceAll"
                                              << "a cat\n\na cat x\na cat" << 20 << false;
        QTest::newRow("all: nothing found with text selected changes nothing")
            << "cat dog" << 4 << 3 << "bird"
            << "x"
            << ""
            << "cmdReplaceAll"
            << "cat dog" << 4 << true;
        QTest::newRow("all: blank search text") << "a   b" << 0 << 0 << "   "
                                                << "x"
                                                << ""
                                                << "cmdReplaceAll"
                                                << "a   b" << 0 << true;
        QTest::newRow("once: the selected match") << "cat cat" << 4 << 3 << "cat"
                                                  << "dog"
                                                  << ""
                                                  << "cmdReplace"
                                                  << "cat dog" << 7 << false;
        QTest::newRow("once: the next match after the caret") << "cat cat" << 1 << 0 << "cat"
                                                              << "dog"
                                                              << ""
                                                              << "cmdReplace"
                                                              << "cat dog" << 7 << false;
        QTest::newRow("once: a selection that is no match is left alone")
            << "cat dog cat" << 4 << 3 << "cat"
            << "bird"
            << ""
            << "cmdReplace"
            << "cat dog bird" << 12 << false;
        QTest::newRow("once: up replaces the match above") << "cat cat" << 5 << 0 << "cat"
                                                           << "dog"
                                                           << "up"
                                                           << "cmdReplace"
                                                           << "dog cat" << 3 << false;
        QTest::newRow("once: nothing found with text selected changes nothing")
            << "cat dog" << 4 << 3 << "bird"
            << "x"
            << ""
            << "cmdReplace"
            << "cat dog" << 4 << true;
        QTest::newRow("once: blank search text changes nothing") << "a   b" << 1 << 3 << "   "
                                                                 << "x"
                                                                 << ""
                                                                 << "cmdReplace"
                                                                 << "a   b" << 1 << true;
    }

    void replaceChangesOnlyMatches()
    {
        QFETCH(QString, document);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, text);
        QFETCH(QString, replacement);
        QFETCH(QString, options);
        QFETCH(QString, button);
        QFETCH(QString, result);
        QFETCH(int, caret);
        QFETCH(bool, notFound);

        SearchDriver s(document, selStart, selLength);
        const QString direction = options == QLatin1String("up") || options == QLatin1String("down")
                                      ? options
                                      : QString();
        s.fill("Replace", text, options == QLatin1String("case"), options == QLatin1String("word"),
               direction);
        SearchDriver::control<QLineEdit>("txtReplace")->setText(replacement);
        if (notFound)
            s.f.seam.answerBox(AnswerOK);
        SearchDriver::click(qPrintable(button));

        QCOMPARE(s.RT.Text(), result);
        QCOMPARE(s.RT.SelStart(), caret);
        QCOMPARE(s.RT.SelLength(), notFound ? selLength : 0);
        QCOMPARE(s.takeBoxes(),
                 notFound ? QStringList{"No text found: can't find" + text} : QStringList{});
    }

    void findNextThenReplaceWalksTheDocument()
    {
        SearchDriver s("a a", 0, 0);
        s.fill("Replace", "a");
        SearchDriver::control<QLineEdit>("txtReplace")->setText("ba");
        SearchDriver::click("cmdFindNext");
        QCOMPARE(s.RT.SelStart(), 0);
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
        QCOMPARE(s.RT.SelStart(), 1);
    }

    // Replace used to answer "can't find" on every press after the last match.
    void replaceAfterAMissStartsOver_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("first");
        QTest::newRow("neither") << "" << 4 << "cat x dog";
        QTest::newRow("down") << "down" << 4 << "cat x dog";
        QTest::newRow("up") << "up" << 5 << "dog x cat";
    }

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
        QTest::keyClicks(&s.RT, "cat cat");
        s.select(4, 3);
        s.RT.setSelBold(true);
        s.select(0, 0);
        s.fill("Replace", "cat");
        SearchDriver::control<QLineEdit>("txtReplace")->setText("dog");
        SearchDriver::click(qPrintable(button));
        QVERIFY(s.RT.Text() != QStringLiteral("cat cat"));
        s.command("Undo");

        QCOMPARE(s.RT.Text(), QStringLiteral("cat cat"));
        QTextCursor c(s.RT.document());
        c.setPosition(5);
        QVERIFY(c.charFormat().fontWeight() >= QFont::Bold);
        c.setPosition(1);
        QVERIFY(c.charFormat().fontWeight() < QFont::Bold);
    }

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
            c.setPosition(position + 1);
            return c.charFormat().fontWeight() >= QFont::Bold;
        };
        QVERIFY(boldAt(0));
        QVERIFY(boldAt(3));
        QVERIFY(!boldAt(4));
        QVERIFY(!boldAt(5));
    }

    void replaceAllIsOneUndoableEdit()
    {
        SearchDriver s("cat cat cat", 0, 0);
        s.fill("Replace", "cat");
        SearchDriver::control<QLineEdit>("txtReplace")->setText("dog");
        int changes = 0;
        QObject::connect(&s.RT, &RichTextControl::Change, [&] { ++changes; });
        SearchDriver::click("cmdReplaceAll");
        QCOMPARE(changes, 1);
        s.RT.document()->undo();
        QCOMPARE(s.RT.Text(), QStringLiteral("cat cat cat"));
    }

    // One search from the dialog, then F3 steps: the expected FindPos of each, -1 for
    // "search finished..".
    void findNextRepeatsTheDialogsSearch_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QList<int>>("steps");

        QTest::newRow("plain, wrapping after the end")
            << "cat cat"
            << "cat" << false << false << "" << QList<int>{4, -1, 0, 4};
        QTest::newRow("with match case") << "Cat cat CAT cat"
                                         << "cat" << true << false << "" << QList<int>{12, -1, 4};
        QTest::newRow("with whole word") << "cat cats xcat cat"
                                         << "cat" << false << true << "" << QList<int>{14, -1, 0};
        QTest::newRow("forward after an upward search")
            << "cat cat cat"
            << "cat" << false << false << "up" << QList<int>{4, 8, -1};
    }

    void findNextRepeatsTheDialogsSearch()
    {
        QFETCH(QString, document);
        QFETCH(QString, text);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QString, direction);
        QFETCH(QList<int>, steps);

        SearchDriver s(document, direction == QLatin1String("up") ? 3 : 0, 0);
        s.fill("Find", text, matchCase, wholeWord, direction);
        SearchDriver::click("cmdFindNext");
        SearchDriver::click("CancelButton");
        // Options changed after the search do not change what F3 repeats.
        SearchDriver::control<QCheckBox>("chkCase")->setChecked(!matchCase);
        for (const int expected : steps) {
            if (expected == -1)
                s.f.seam.answerBox(AnswerOK);
            const int before = s.RT.SelStart();
            s.command("Findnext");
            QCOMPARE(s.f.state().FindPos, expected);
            QCOMPARE(s.takeBoxes(), expected == -1
                                        ? QStringList{"Search finished: search finished.."}
                                        : QStringList{});
            QCOMPARE(s.RT.SelStart(), expected == -1 ? before : expected);
        }
    }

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
        SearchDriver s(QString(40000, QLatin1Char('x')) + " cat cat", 0, 0);
        s.fill("Find", "cat");
        SearchDriver::click("cmdFindNext");
        QCOMPARE(s.RT.SelStart(), 40001);
        s.command("Findnext");
        QCOMPARE(s.f.state().FindPos, 40005);
    }
};

QTEST_MAIN(SearchStepsTest)
#include "tst_searchsteps.moc"
