/*
 * Drives the search dialog through its real controls and checks what a user would notice: which
 * controls are on, where the keyboard is, what is selected and whether the window is shown. A test
 * builds its own SearchDriver, opens the dialog by command or toolbar button where it needs one,
 * and reaches the controls by object name. Message boxes are scripted, so an answer is queued
 * before the action that raises the box, and takeBoxes then tells what came up. Activation passes
 * between windows asynchronously, so the tests that follow it wait with QTRY_COMPARE before they
 * go on.
 */
#include "search/searchcommands.h"
#include "searchdriver.h"

#include <QGroupBox>
#include <QLabel>

// The search dialog as a window: its states at creation, its enabling rules, Enter in the
// search box, and closing.
class SearchDialogTest : public QObject
{
    Q_OBJECT

    static bool enabled(const char* name) { return SearchDriver::control(name)->isEnabled(); }

private slots:
    void findShowsANewDialogWithTheReplaceControlsOff()
    {
        SearchDriver s;
        // The dialog is made on demand: there is none until the first command asks for it.
        QVERIFY(!SearchDriver::dialog());
        s.command("Find");
        QWidget* d = SearchDriver::dialog();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Searching text"));
        // Kept above the main window, and out of the task bar.
        QCOMPARE(d->parentWidget(), s.f.window.get());
        QCOMPARE(d->windowType(), Qt::Tool);
        QVERIFY(
            !(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(d->minimumSize(), d->maximumSize());
        for (const char* off :
             {"lblreplace", "txtReplace", "cmdReplace", "cmdReplaceAll", "cmdFindNext"})
            QVERIFY2(!enabled(off), off);
        for (const char* on : {"txtSearch", "chkCase", "ChkWord", "CancelButton"})
            QVERIFY2(enabled(on), on);
        // Neither direction is chosen at first, so a search has to work with both optUp and
        // optDown unchecked.
        for (const char* unchecked : {"chkCase", "ChkWord", "optUp", "optDown"})
            QVERIFY2(!SearchDriver::control<QAbstractButton>(unchecked)->isChecked(), unchecked);
        const QList<std::pair<const char*, QString>> captions = {
            {"Label1", "&Enter the text to be searched"},
            {"chkCase", "&Match Case"},
            {"ChkWord", "&Whole Word"},
            {"optUp", "Up"},
            {"optDown", "Down"},
            {"cmdFindNext", "&Find Next"},
            {"CancelButton", "&Cancel"},
            {"cmdReplace", "&Replace"},
            {"cmdReplaceAll", "Replace &All"},
            {"lblreplace", "Replace With :"}};
        for (const auto& [name, caption] : captions) {
            QWidget* c = SearchDriver::control(name);
            // The captions belong to labels and to buttons, which share no text() in a common base
            // class; the cast gives null for a button, and the next line then reads it as one.
            const auto* label = qobject_cast<QLabel*>(c);
            QCOMPARE(label ? label->text() : qobject_cast<QAbstractButton*>(c)->text(), caption);
        }
        QCOMPARE(SearchDriver::control<QGroupBox>("Frame1")->title(), QStringLiteral("&Direction"));
        // The buddy is what makes the label's mnemonic work: Alt+E moves the keyboard to the
        // search box.
        QCOMPARE(SearchDriver::control<QLabel>("Label1")->buddy(),
                 SearchDriver::control("txtSearch"));
        QVERIFY(s.f.seam.shown().isEmpty());
    }

    void toolbarFindButtonOpensTheDialogForFinding()
    {
        // Opening for Replace first turns the replace controls on, so the check at the end fails
        // if the toolbar button merely shows the dialog again without turning them off.
        SearchDriver s;
        s.command("Replace");
        SearchDriver::click("CancelButton");
        s.f.clickToolbarButton(13);
        QVERIFY(SearchDriver::dialog()->isVisible());
        QVERIFY(!enabled("txtReplace"));
    }

    void tabGoesThroughTheControlsInOrder()
    {
        SearchDriver s;
        s.command("Replace");
        const QStringList expected = {"txtSearch",     "chkCase",     "ChkWord",      "optUp",
                                      "optDown",       "cmdFindNext", "CancelButton", "cmdReplace",
                                      "cmdReplaceAll", "txtReplace"};
        QStringList order;
        QWidget* w = SearchDriver::control("txtSearch");
        // The focus chain is a ring, so the walk ends when it comes back to its starting box.
        // Widgets that Tab does not stop at, such as labels, are in the ring too and are left out
        // by their focus policy.
        do {
            if (w->focusPolicy() & Qt::TabFocus)
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != SearchDriver::control("txtSearch"));
        QCOMPARE(order, expected);
    }

    void blankTextsDisableTheirButtons_data()
    {
        // Only ordinary spaces count as blank. The no-break space row keeps that rule exact:
        // QString::trimmed() would strip that character as well, and a test for blankness built on
        // it would turn the buttons off.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces only") << "   " << false;
        QTest::newRow("a letter") << "a" << true;
        QTest::newRow("a letter among spaces") << " a " << true;
        QTest::newRow("a no-break space") << QStringLiteral("\u00a0") << true;
    }

    void blankTextsDisableTheirButtons()
    {
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        SearchDriver s;
        s.command("Replace");
        // Both boxes get an "x" first because QLineEdit reports a change only when the text
        // differs. In the "empty" row the boxes would otherwise go from empty to empty, no rule
        // would run, and the replace buttons would stay on as the Replace command left them.
        SearchDriver::control<QLineEdit>("txtSearch")->setText("x");
        SearchDriver::control<QLineEdit>("txtReplace")->setText("x");
        SearchDriver::control<QLineEdit>("txtSearch")->setText(text);
        SearchDriver::control<QLineEdit>("txtReplace")->setText(text);
        // The fetched variable hides the static helper of the same name, hence the class name in
        // front of the call.
        QCOMPARE(SearchDialogTest::enabled("cmdFindNext"), enabled);
        QCOMPARE(SearchDialogTest::enabled("cmdReplace"), enabled);
        QCOMPARE(SearchDialogTest::enabled("cmdReplaceAll"), enabled);
    }

    void replaceButtonsAreOnUntilFindTurnsThemOff()
    {
        SearchDriver s("cat cat cat");
        s.command("Replace");
        // The replace text is still empty here: opening for Replace turns the buttons on without
        // looking at it.
        QVERIFY(enabled("cmdReplace") && enabled("cmdReplaceAll"));
        // A blank Replace With deletes the matches; it used to leave both buttons off.
        SearchDriver::control<QLineEdit>("txtSearch")->setText("cat");
        SearchDriver::click("cmdReplaceAll");
        // Three matches are gone and the two spaces that stood between them remain.
        QCOMPARE(s.RT.Text(), QStringLiteral("  "));

        SearchDriver::control<QLineEdit>("txtReplace")->setText("dog");
        s.command("Find");
        for (const char* off : {"lblreplace", "txtReplace", "cmdReplace", "cmdReplaceAll"})
            QVERIFY2(!enabled(off), off);
        s.command("Replace");
        QVERIFY(enabled("lblreplace") && enabled("txtReplace"));
        // The text from before is still there, but only a change turns the buttons on.
        QVERIFY(!enabled("cmdReplace") && !enabled("cmdReplaceAll"));
        // The text has to differ from "dog", or the box would signal no change and the buttons
        // would stay off.
        SearchDriver::control<QLineEdit>("txtReplace")->setText("dogs");
        QVERIFY(enabled("cmdReplace") && enabled("cmdReplaceAll"));
    }

    void showingBringsTheDialogBackWithItsTextSelected_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("Find") << "Find";
        QTest::newRow("Replace") << "Replace";
        QTest::newRow("toolbar button") << "toolbar";
    }

    void showingBringsTheDialogBackWithItsTextSelected()
    {
        QFETCH(QString, opener);
        SearchDriver s;
        s.f.window->show();
        s.command("Find");
        auto* box = SearchDriver::control<QLineEdit>("txtSearch");
        QTest::keyClicks(box, "cat");
        QWidget* d = SearchDriver::dialog();
        d->showMinimized();
        // Makes sure the dialog really was minimized; without this the later check that it is not
        // could pass with nothing restored.
        QVERIFY(d->isMinimized());

        if (opener == QLatin1String("toolbar"))
            s.f.clickToolbarButton(13);
        else
            s.command(qPrintable(opener));
        QVERIFY(d->isVisible());
        QVERIFY(!d->isMinimized());
        QCOMPARE(box->selectedText(), QStringLiteral("cat"));
        // Typing replaces a selection, so the box ends with "dog". Had the text come back
        // unselected, the keys would have been added to "cat".
        QTest::keyClicks(box, "dog");
        QCOMPARE(box->text(), QStringLiteral("dog"));
    }

    // Each box leaves the activation with the main window, as the real one does; afterwards the
    // keyboard must be back where it was in the dialog.
    void keyboardComesBackToTheDialogAfterItsBoxes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Find Next") << "cmdFindNext";
        QTest::newRow("Replace") << "cmdReplace";
        QTest::newRow("Replace All") << "cmdReplaceAll";
        QTest::newRow("Enter in the search box") << "enter";
        // F3 repeats the window's search from the dialog too; its box used to leave the
        // keyboard in the main window.
        QTest::newRow("F3 in the dialog") << "F3";
    }

    void keyboardComesBackToTheDialogAfterItsBoxes()
    {
        QFETCH(QString, button);
        SearchDriver s("cat");
        s.f.window->show();
        QVERIFY(QTest::qWaitForWindowActive(s.f.window.get()));
        // The document holds only "cat", so a search for "bird" finds nothing and every row ends
        // in a box.
        s.fill("Replace", "bird");
        SearchDriver::control<QLineEdit>("txtReplace")->setText("x");
        QWidget* d = SearchDriver::dialog();
        auto* box = SearchDriver::control<QLineEdit>("txtSearch");
        QTRY_COMPARE(QApplication::activeWindow(), d);
        QCOMPARE(QApplication::focusWidget(), box);
        // Runs while the box counts as open and takes the activation away from the dialog. A
        // QTRY_COMPARE that fails in here leaves only the lambda, not the test, though the failure
        // is still recorded.
        s.f.seam.whileBoxShown = [&] {
            s.f.window->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), s.f.window.get());
        };
        s.f.seam.answerBox(AnswerOK);
        if (button == QLatin1String("enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (button == QLatin1String("F3"))
            QTest::keyClick(box, Qt::Key_F3);
        else
            SearchDriver::click(qPrintable(button));

        // Exactly one box proves that the activation was in fact taken away; with none, the focus
        // checks below would pass for the wrong reason.
        QCOMPARE(s.takeBoxes().size(), 1);
        QTRY_COMPARE(QApplication::activeWindow(), d);
        // The rows that press a button expect the search box as well, since that is where the
        // keyboard was before the press.
        QCOMPARE(QApplication::focusWidget(), box);
    }

    // F3's box used to leave the keyboard wherever the box had put it: the user typed into
    // nothing until a click.
    void keyboardComesBackToTheDocumentAfterF3_data()
    {
        QTest::addColumn<bool>("dialogShown");
        QTest::newRow("no search dialog") << false;
        QTest::newRow("search dialog beside the window") << true;
    }

    void keyboardComesBackToTheDocumentAfterF3()
    {
        QFETCH(bool, dialogShown);
        SearchDriver s("cat");
        s.f.window->show();
        QVERIFY(QTest::qWaitForWindowActive(s.f.window.get()));
        // The dialog takes the activation when it opens, so it is handed back to the main window
        // before F3 is pressed there.
        if (dialogShown) {
            s.command("Find");
            QTRY_COMPARE(QApplication::activeWindow(), SearchDriver::dialog());
            s.f.window->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), s.f.window.get());
        }
        s.RT.setFocus();
        QCOMPARE(QApplication::focusWidget(), &s.RT);
        // Each row loses the keyboard in its own way: to the dialog if it is there, otherwise by
        // leaving no widget of the window with the focus.
        s.f.seam.whileBoxShown = [&] {
            if (dialogShown) {
                SearchDriver::dialog()->activateWindow();
                QTRY_COMPARE(QApplication::activeWindow(), SearchDriver::dialog());
            } else {
                s.RT.clearFocus();
            }
        };
        s.f.seam.answerBox(AnswerOK);
        QTest::keyClick(&s.RT, Qt::Key_F3);

        // F3 says "search finished.." where the dialog's own Find Next says "search failed..", so
        // the text also shows which of the two searches ran.
        QCOMPARE(s.takeBoxes(), QStringList{"Search finished: search finished.."});
        QTRY_COMPARE(QApplication::activeWindow(), s.f.window.get());
        QCOMPARE(QApplication::focusWidget(), &s.RT);
        // The key goes to whatever has the focus, as a user's would. The caret is still at the
        // start, so "cat" becomes "xcat".
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        QCOMPARE(s.RT.Text(), QStringLiteral("xcat"));
    }

    void enterInTheSearchBoxRunsFindNext()
    {
        SearchDriver s("cat cat", 0, 0);
        s.command("Find");
        auto* box = SearchDriver::control<QLineEdit>("txtSearch");
        QTest::keyClicks(box, "cat");
        QTest::keyClick(box, Qt::Key_Return);
        // The caret was at 0 already, so this alone does not prove a search. The next key does: it
        // finds the match at 4, which it would not reach if the first had done nothing. Key_Return
        // is the main key and Key_Enter the one on the keypad, and both must work.
        QCOMPARE(s.RT.SelStart(), 0);
        QTest::keyClick(box, Qt::Key_Enter);
        QCOMPARE(s.RT.SelStart(), 4);
        s.f.seam.answerBox(AnswerOK);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(s.takeBoxes(), QStringList{"Search finished: search failed.."});

        // A blank text searches nothing; the failure before it is reported again.
        box->setText("  ");
        // Enter does not depend on the button: the button is off, yet the key press below still
        // raises a box.
        QVERIFY(!enabled("cmdFindNext"));
        s.f.seam.answerBox(AnswerOK);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(s.takeBoxes(), QStringList{"Search finished: search failed.."});
        QCOMPARE(s.RT.SelStart(), 4);
        // The blank text has replaced "cat" in the search values even though nothing was searched
        // for.
        QCOMPARE(s.f.window->search().values().Strr, QStringLiteral("  "));
    }

    void closingHidesTheDialogAndKeepsItsState()
    {
        SearchDriver s("cat cat", 0, 0);
        s.f.window->show();
        s.fill("Replace", "cat", true, true, "down");
        SearchDriver::control<QLineEdit>("txtReplace")->setText("dog");
        SearchDriver::click("cmdFindNext");
        QWidget* d = SearchDriver::dialog();

        // close() returns false because the dialog refuses the close event and hides instead. That
        // keeps the object alive, and with it the texts, the options and the place of the search.
        QVERIFY(!d->close());
        QVERIFY(!d->isVisible());
        QVERIFY(s.f.window->isVisible());
        s.command("Replace");
        // The same pointer shows that the dialog was brought back and not built anew with matching
        // contents.
        QCOMPARE(SearchDriver::dialog(), d);
        QVERIFY(d->isVisible());
        QCOMPARE(SearchDriver::control<QLineEdit>("txtSearch")->text(), QStringLiteral("cat"));
        QCOMPARE(SearchDriver::control<QLineEdit>("txtReplace")->text(), QStringLiteral("dog"));
        QVERIFY(SearchDriver::control<QAbstractButton>("chkCase")->isChecked());
        QVERIFY(SearchDriver::control<QAbstractButton>("ChkWord")->isChecked());
        QVERIFY(SearchDriver::control<QAbstractButton>("optDown")->isChecked());
        QVERIFY(enabled("cmdFindNext"));
        // The search goes on from where it was.
        SearchDriver::click("cmdFindNext");
        // The click before closing selected the match at 0, so going on means the one at 4; a
        // search started afresh would give 0 again.
        QCOMPARE(s.RT.SelStart(), 4);

        SearchDriver::click("CancelButton");
        QVERIFY(!d->isVisible());
        s.command("Find");
        QCOMPARE(SearchDriver::dialog(), d);
        QVERIFY(d->isVisible());
    }

    void closingTheMainWindowHidesTheDialog()
    {
        SearchDriver s;
        s.f.window->show();
        s.command("Find");
        s.f.window->queryUnload = nullptr;
        // The main window, unlike the dialog, accepts its close event, and the dialog must not be
        // left on the screen without it.
        QVERIFY(s.f.window->close());
        QVERIFY(!SearchDriver::dialog()->isVisible());
    }
};

// The generated moc code is included below because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(SearchDialogTest)
#include "tst_searchdialog.moc"
