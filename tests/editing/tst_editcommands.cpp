/*
 * Drives the editing commands through the window's actions, toolbar buttons and keys, and checks
 * the text, the selection, the clipboard and the size box afterwards; only generalDateTime is
 * called directly. Tests that use a window build their own WindowFixture, so documents and undo
 * steps do not carry over. The clipboard is shared by the whole process, so tests whose result
 * depends on its content set or clear it first. Tests that check Undo type their text with key
 * clicks, which gives them earlier steps that the command under test must leave intact.
 */
#include "chrome/statusbar.h"
#include "editing/editcommands.h"
#include "editing/generaldate.h"
#include "editingfixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>

using namespace editing;

namespace {

// Enabled states in a fixed order: the three actions, then toolbar buttons 8, 9 and 11. Comparing
// them as one list covers all six in a single check, and a failure reports the first index that
// differs.
QList<bool> selectionEntries(const WindowFixture& f)
{
    return {f.action(QStringLiteral("cut"))->isEnabled(),
            f.action(QStringLiteral("copy"))->isEnabled(),
            f.action(QStringLiteral("Delete"))->isEnabled(),
            f.toolbarButton(8)->isEnabled(),
            f.toolbarButton(9)->isEnabled(),
            f.toolbarButton(11)->isEnabled()};
}

// The length has to match the number of entries selectionEntries returns, since lists of different
// lengths do not compare equal.
const QList<bool> kAllOn(6, true);
const QList<bool> kAllOff(6, false);

} // namespace

class EditCommandsTest : public QObject
{
    Q_OBJECT
private slots:
    void cutCopyAndDeleteFollowTheSelection()
    {
        WindowFixture f;
        showAndFocus(f);
        RichTextControl& rt = f.rt();
        QCOMPARE(selectionEntries(f), kAllOff);
        QTest::keyClicks(&rt, QStringLiteral("some text"));
        // Shift+Left selects the last character typed, and the plain Left below drops the
        // selection again.
        QTest::keyClick(&rt, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(selectionEntries(f), kAllOn);
        QTest::keyClick(&rt, Qt::Key_Left);
        QCOMPARE(selectionEntries(f), kAllOff);
        select(rt, 0, 4);
        QCOMPARE(selectionEntries(f), kAllOn);
        // The Edit menu opening and the toolbar agree with what the selection says.
        emit f.menu(QStringLiteral("edit"))->aboutToShow();
        QCOMPARE(selectionEntries(f), kAllOn);
        QTest::mouseMove(f.toolBar().widgetForAction(f.toolbarButton(3)));
        QCOMPARE(selectionEntries(f), kAllOn);
        QCOMPARE(f.statusBar().panelText(2), QStringLiteral("Opens a document from a file"));
        rt.setSelStart(2);
        QCOMPARE(selectionEntries(f), kAllOff);
    }

    void delKey_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("after");
        // The caret stands after "a". With nothing selected the key removes "b" and leaves "acd";
        // with two characters selected it removes "bc" and leaves "ad".
        QTest::newRow("nothing selected deletes the next character") << 0 << "acd";
        QTest::newRow("a selection runs Delete") << 2 << "ad";
    }
    void delKey()
    {
        QFETCH(int, selected);
        QFETCH(QString, after);
        WindowFixture f;
        showAndFocus(f);
        RichTextControl& rt = f.rt();
        QTest::keyClicks(&rt, QStringLiteral("abcd"));
        select(rt, 1, selected);
        QTest::keyClick(&rt, Qt::Key_Delete);
        QCOMPARE(rt.Text(), after);
        // One step takes back the deletion and none of the typing.
        f.action(QStringLiteral("Undo"))->trigger();
        QCOMPARE(rt.Text(), QStringLiteral("abcd"));
    }

    void pasteWithoutTextChangesNothing_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("a picture only") << true;
        QTest::newRow("an empty clipboard") << false;
    }
    void pasteWithoutTextChangesNothing()
    {
        QFETCH(bool, picture);
        WindowFixture f;
        RichTextControl& rt = f.rt();
        QTest::keyClicks(&rt, QStringLiteral("keep me"));
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::green);
        if (picture)
            QGuiApplication::clipboard()->setImage(image);
        else
            QGuiApplication::clipboard()->clear();
        // With "keep" selected, a paste that removed the selection before looking for text would
        // leave " me".
        select(rt, 0, 4);
        f.action(QStringLiteral("paste"))->trigger();
        QCOMPARE(rt.Text(), QStringLiteral("keep me"));
        // No snapshot was taken either: Undo still takes back the last key.
        f.action(QStringLiteral("Undo"))->trigger();
        QCOMPARE(rt.Text(), QStringLiteral("keep m"));
    }

    void copyAndCutPutOnlyTheCharactersOnTheClipboard()
    {
        WindowFixture f;
        fillFormattedDocument(f);
        RichTextControl& rt = f.rt();
        QGuiApplication::clipboard()->setText(QStringLiteral("older"));
        select(rt, 0, int(rt.Text().size()));
        // The picture at the end of the document is an object replacement character in Text(), and
        // it must not reach the clipboard.
        const QString characters = rt.Text().remove(QChar::ObjectReplacementCharacter);
        f.action(QStringLiteral("copy"))->trigger();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(data->formats(), QStringList{QStringLiteral("text/plain")});
        QCOMPARE(data->text(), characters);

        select(rt, 0, 4);
        f.action(QStringLiteral("cut"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Bold"));
        QVERIFY(rt.Text().startsWith(QStringLiteral(" big")));
        // Pasted back, the characters take the format of the place they go into.
        rt.setSelStart(int(rt.Text().indexOf(QStringLiteral(" tail"))));
        f.action(QStringLiteral("paste"))->trigger();
        // The caret stood between "raised" and " tail", so the paste gives "raisedBold". Adding 6
        // skips "raised", and the four characters checked are the pasted ones: struck through like
        // "raised" and no longer bold.
        select(rt, int(rt.Text().indexOf(QStringLiteral("raisedBold"))) + 6, 4);
        QCOMPARE(rt.SelBold(), std::optional<bool>(false));
        QCOMPARE(rt.SelStrikeThru(), std::optional<bool>(true));
    }

    void pasteReplacesTheSelectionWithPlainLines()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.setText(QStringLiteral("one two three"));
        QGuiApplication::clipboard()->setText(QStringLiteral("A\r\nB"));
        select(rt, 4, 3);
        f.action(QStringLiteral("paste"))->trigger();
        QCOMPARE(rt.Text(), QStringLiteral("one A\nB three"));
        // "one " is 4 characters, and "A", the paragraph break and "B" bring it to 7. The CR LF
        // pair counts as one break, and the caret ends behind the pasted text.
        QCOMPARE(rt.SelStart(), 7);
    }

    void selectAllSelectsEveryCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("two paragraphs") << "ab\ncd";
    }
    void selectAllSelectsEveryCharacter()
    {
        QFETCH(QString, text);
        WindowFixture f;
        f.rt().setText(text);
        // Starting from the end makes the 0 below the command's doing and not the caret's earlier
        // place.
        f.rt().setSelStart(int(text.size()));
        f.action(QStringLiteral("selectall"))->trigger();
        QCOMPARE(f.rt().SelStart(), 0);
        QCOMPARE(f.rt().SelLength(), int(text.size()));
    }

    void generalDateTimeText_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("expected");
        const QDate day(2004, 6, 19);
        QTest::newRow("afternoon") << QDateTime(day, QTime(15, 4, 5)) << "19/06/2004 15:04:05";
        QTest::newRow("midnight gives the date alone")
            << QDateTime(day, QTime(0, 0)) << "19/06/2004";
        QTest::newRow("a second after midnight")
            << QDateTime(day, QTime(0, 0, 1)) << "19/06/2004 00:00:01";
        // 400 ms past midnight still gives the date alone, while the full second in the row above
        // brings the time with it.
        QTest::newRow("milliseconds are not a time")
            << QDateTime(day, QTime(0, 0, 0, 400)) << "19/06/2004";
    }
    void generalDateTimeText()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, expected);
        // The locale is fixed so that the expected day-month order and 24-hour clock do not depend
        // on the machine's settings.
        QCOMPARE(generalDateTime(moment, QLocale(QLocale::English, QLocale::UnitedKingdom)),
                 expected);
    }

    void dateTimeReplacesTheSelectionAndUndoTakesItBack()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        QTest::keyClicks(&rt, QStringLiteral("[x]"));
        select(rt, 1, 1);
        f.action(QStringLiteral("datetime"))->trigger();
        // The text inserted depends on the moment of the run, so only its outline is checked: more
        // than 8 characters in all, "x" gone and "]" still last.
        QVERIFY(rt.Text().size() > 8);
        QVERIFY(!rt.Text().contains(u'x'));
        QVERIFY(rt.Text().endsWith(u']'));
        f.action(QStringLiteral("Undo"))->trigger();
        QCOMPARE(rt.Text(), QStringLiteral("[x]"));
    }

    void contextMenuKeyOpensTheEditMenu_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("alone") << int(Qt::NoModifier);
        QTest::newRow("with Shift") << int(Qt::ShiftModifier);
        QTest::newRow("with Ctrl") << int(Qt::ControlModifier);
    }
    void contextMenuKeyOpensTheEditMenu()
    {
        QFETCH(int, modifiers);
        WindowFixture f;
        showAndFocus(f);
        RichTextControl& rt = f.rt();
        QTest::keyClicks(&rt, QStringLiteral("ab"));
        QGuiApplication::clipboard()->setText(QStringLiteral("P"));
        QMenu* shown = nullptr;
        // The handler waits for the menu; choose Paste from it as a user would.
        QTimer::singleShot(0, [&] {
            // Runs while the key click below is still waiting for the menu, so the timer has to be
            // set before the key is sent. Without a popup, shown stays null and the comparison
            // with the Edit menu fails.
            shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (shown) {
                shown->setActiveAction(f.action(QStringLiteral("paste")));
                QTest::keyClick(shown, Qt::Key_Return);
            }
        });
        QTest::keyClick(&rt, Qt::Key_Menu, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(shown, f.menu(QStringLiteral("edit")));
        QCOMPARE(rt.Text(), QStringLiteral("abP"));
        // The key itself changed nothing, so Undo takes back the paste alone.
        f.action(QStringLiteral("Undo"))->trigger();
        QCOMPARE(rt.Text(), QStringLiteral("ab"));
    }

    // "]" once came through with the context-menu key's code.
    void typedPunctuationIsNotTheContextMenuKey()
    {
        WindowFixture f;
        showAndFocus(f);
        bool popped = false;
        QTimer guard;
        connect(&guard, &QTimer::timeout, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                popped = true;
                popup->close();
            }
        });
        // A zero interval fires on each pass of the event loop, a popup's own loop included, so an
        // unwanted menu is closed and the test fails on popped instead of hanging.
        guard.start(0);
        QTest::keyClicks(&f.rt(), QStringLiteral("].[-()"));
        QVERIFY(!popped);
        QCOMPARE(f.rt().Text(), QStringLiteral("].[-()"));
    }

    void editMenuOpeningEnablesPasteSpecialForAPicture()
    {
        WindowFixture f;
        QAction* pasteSpecial = f.action(QStringLiteral("PasteSpecial"));
        QMenu* edit = f.menu(QStringLiteral("edit"));
        QGuiApplication::clipboard()->setText(QStringLiteral("words"));
        // The entry is looked at after aboutToShow, the signal a menu sends as it opens. Text
        // comes first, so the action has to go from disabled to enabled once the picture replaces
        // it.
        emit edit->aboutToShow();
        QVERIFY(!pasteSpecial->isEnabled());
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QGuiApplication::clipboard()->setImage(image);
        emit edit->aboutToShow();
        QVERIFY(pasteSpecial->isEnabled());
    }

    void changeShowsTheCaretsSizeInTheSizeBox()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        // With nothing selected, the size applies to the character typed next, and typing it is
        // the change that updates the box.
        rt.setSelFontSize(22);
        QTest::keyClick(&rt, Qt::Key_A);
        QCOMPARE(f.sizeBox().currentText(), QStringLiteral("22"));
        rt.setSelFontSize(10.5);
        QTest::keyClick(&rt, Qt::Key_B);
        QCOMPARE(f.sizeBox().currentText(), QStringLiteral("10.5"));
    }

    // Formatting is not a change of content, so the change handler never writes the size box
    // over a selection of several sizes.
    void formattingKeepsTheSizesOfAMixedSelection()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.setText(QStringLiteral("small large"));
        select(rt, 0, 5);
        rt.setSelFontSize(8);
        select(rt, 6, 5);
        rt.setSelFontSize(30);
        // 14 is neither of the sizes in the text, so if the box were applied to the whole
        // selection, the checks for 8 and 30 would fail.
        f.sizeBox().setEditText(QStringLiteral("14"));
        select(rt, 0, 11);
        rt.setSelBold(true);
        rt.setSelColor(255);
        rt.setSelAlignment(2);
        rt.setSelBaselineOffset(60);
        select(rt, 0, 5);
        QCOMPARE(rt.SelFontSize(), std::optional<double>(8));
        select(rt, 6, 5);
        QCOMPARE(rt.SelFontSize(), std::optional<double>(30));
    }
};

QTEST_MAIN(EditCommandsTest)
#include "tst_editcommands.moc"
