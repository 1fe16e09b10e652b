/*
 * Checks the single-level Undo of the editor window. A test brings the document to a known state,
 * lets one command or key change it, triggers Undo and compares the text or the whole RTF with
 * what was there before. Many tests type a key first, because that key's snapshot is the one Undo
 * would fall back on if the command under test took none. Others check that keys without effect
 * leave the snapshot alone, and what Undo brings back after Open, New or start-up.
 */
#include "chrome/toolbars.h"
#include "editing/undosnapshot.h"
#include "editingfixture.h"
#include "format/formatcommands.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>

using namespace editing;

namespace {

// Opens another file over the changed document, its changes not saved; gives that file's path.
QString openOther(WindowFixture& f)
{
    // The No answers the question about unsaved changes and the file answers the Open dialog; both
    // must be queued before "open" is triggered. The caller changes the document first, so that
    // there is something to ask about.
    const QString other = f.writeFile(QStringLiteral("other.rtf"), "{\\rtf1 Other text}");
    f.state().CurrentFile = f.path(QStringLiteral("mine.rtf"));
    f.seam.answerBox(AnswerNo);
    f.seam.answerFile(other);
    f.trigger("open");
    return other;
}

} // namespace

class UndoSnapshotTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row runs one command that takes a snapshot; Undo must bring
    // back the document byte for byte as RTF, formatting, bullets and pictures included.
    void undoAfterEachSnapshotSiteRestoresTheExactDocument_data()
    {
        // The ranges differ because a command has to change what it is given: a row whose command
        // leaves the RTF as it was fails before Undo is even tried.
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("start"); // the selection the command works on
        QTest::addColumn<int>("length");
        QTest::newRow("Cut") << "cut" << 5 << 3;
        QTest::newRow("Paste") << "paste" << 5 << 3;
        QTest::newRow("Delete") << "Delete" << 5 << 3;
        QTest::newRow("Paste Special") << "PasteSpecial" << 5 << 3;
        QTest::newRow("From ClipBoard") << "fromClipboard" << 5 << 3;
        QTest::newRow("Insert From File") << "FromFile" << 5 << 3;
        QTest::newRow("Picture From File") << "FromFilePicture" << 5 << 3;
        QTest::newRow("Sub Script") << "subScript" << 5 << 3;
        QTest::newRow("Super Script") << "SuperScript" << 5 << 3;
        QTest::newRow("Normal") << "Normal" << 34 << 6;
        QTest::newRow("Upper Case") << "Uppercase" << 5 << 3;
        // The text starts with a capital B, and these four characters take it in, so there is a
        // letter to lower.
        QTest::newRow("Lower Case") << "LowerCase" << 0 << 4;
        QTest::newRow("Fore Color") << "color" << 5 << 3;
        QTest::newRow("Font") << "font" << 5 << 3;
        QTest::newRow("a typed key") << "key" << 5 << 3;
        // These used to take no snapshot, so Undo also took back the key typed before them.
        QTest::newRow("Date/Time") << "datetime" << 5 << 3;
        // Buttons are listed by the name formatButtonName gives and run through f.trigger like the
        // menu commands.
        QTest::newRow("right alignment button")
            << formatButtonName(FormatButton::AlignRight) << 5 << 3;
        QTest::newRow("left alignment button")
            << formatButtonName(FormatButton::AlignLeft) << 13 << 3;
        QTest::newRow("centre alignment button")
            << formatButtonName(FormatButton::Center) << 5 << 3;
        QTest::newRow("justify button") << formatButtonName(FormatButton::Justify) << 13 << 3;
        QTest::newRow("bullet button") << formatButtonName(FormatButton::Bullet) << 5 << 3;
        QTest::newRow("bold button") << formatButtonName(FormatButton::Bold) << 5 << 3;
        QTest::newRow("italic button") << formatButtonName(FormatButton::Italic) << 0 << 3;
        QTest::newRow("underline button") << formatButtonName(FormatButton::Underline) << 5 << 3;
        QTest::newRow("strike-through button")
            << formatButtonName(FormatButton::StrikeThru) << 5 << 3;
        QTest::newRow("upper case button") << formatButtonName(FormatButton::AllCaps) << 5 << 3;
        QTest::newRow("size box pick") << "sizebox" << 5 << 3;
        QTest::newRow("size box Enter") << "sizeboxEnter" << 5 << 3;
        QTest::newRow("name box pick") << "namebox" << 5 << 3;
        QTest::newRow("name box Enter") << "nameboxEnter" << 5 << 3;
        QTest::newRow("palette") << "palette" << 5 << 3;
        QTest::newRow("Ctrl+B") << "ctrlB" << 5 << 3;
    }
    void undoAfterEachSnapshotSiteRestoresTheExactDocument()
    {
        QFETCH(QString, command);
        QFETCH(int, start);
        QFETCH(int, length);
        WindowFixture f;
        fillFormattedDocument(f);
        RichTextControl& rt = f.rt();
        QImage clip(3, 3, QImage::Format_RGB32);
        clip.fill(Qt::blue);
        // Only the plain Paste row needs text; the other rows find a picture on the clipboard,
        // whether they use it or not.
        if (command == QLatin1String("paste"))
            QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        else
            QGuiApplication::clipboard()->setImage(clip);
        // FromFile and FromFilePicture are compared in full here, since one gets an RTF file and
        // the other a bitmap.
        if (command == QLatin1String("FromFile"))
            f.seam.answerFile(f.writeFile(QStringLiteral("in.rtf"), "{\\rtf1 {\\b inserted}}"));
        if (command == QLatin1String("FromFilePicture"))
            f.seam.answerFile(writePicture(f, QStringLiteral("in.bmp"), "BMP"));
        if (command == QLatin1String("color"))
            f.seam.answerColor(0x00ff00);
        if (command == QLatin1String("font"))
            f.seam.answerFont({QStringLiteral("Serif"), 30, true, true, false, true, 0xff});

        // A key typed just before: Undo must leave it in place.
        if (command != QLatin1String("key")) {
            // If the command took no snapshot, Undo would go back to the one from before this k
            // and the comparison would fail. The "key" row needs no such step, as its own key is
            // the change under test.
            rt.setSelStart(1);
            QTest::keyClick(&rt, Qt::Key_K);
        }
        select(rt, start, length);
        // Taken after the k and the selection, so the command is the only change between this RTF
        // and the Undo.
        const QByteArray before = rt.TextRTF();
        if (command == QLatin1String("key")) {
            QTest::keyClick(&rt, Qt::Key_X);
        } else if (command.startsWith(QLatin1String("sizebox"))) {
            QComboBox* box = &f.sizeBox();
            // setEditText changes the text without emitting activated, so the pick is finished by
            // the emit below, or by Return in the Enter rows.
            box->setEditText(QStringLiteral("33"));
            if (command.endsWith(QLatin1String("Enter")))
                QTest::keyClick(box, Qt::Key_Return);
            else
                emit box->activated(box->currentIndex());
        } else if (command.startsWith(QLatin1String("namebox"))) {
            QComboBox* box = &f.fontBox();
            box->setEditText(QStringLiteral("Tolvan Other Face"));
            if (command.endsWith(QLatin1String("Enter")))
                QTest::keyClick(box, Qt::Key_Return);
            else
                emit box->activated(box->currentIndex());
        } else if (command == QLatin1String("palette")) {
            // Button 10 is the palette's red. Its action is triggered directly, so the palette
            // need not be open.
            f.window->formatting().palette().Toolbar2Button(10)->trigger();
        } else if (command == QLatin1String("ctrlB")) {
            // The keys go to the window, not to the text control, and a shortcut is matched only
            // in an active window, so it is shown and focused first.
            showAndFocus(f);
            QTest::keySequence(f.window.get(), QKeySequence(Qt::CTRL | Qt::Key_B));
        } else {
            f.trigger(qPrintable(command));
        }
        // Without this check a command that did nothing would pass, since Undo would have nothing
        // to bring back.
        QVERIFY2(rt.TextRTF() != before, "the command changed nothing");
        QVERIFY(f.seam.allAnswered());

        f.trigger("Undo");
        QCOMPARE(rt.TextRTF(), before);
        // The filled document holds one picture. A row that inserts another must lose it again,
        // and one that replaces text must not lose the first.
        QCOMPARE(pictureCount(*rt.document()), 1);
    }

    // The text starts with "Bold" and the caret stands at 2, so a and b give "Boabld" and the c
    // gives "Boabcld". Undo has to stop at "Boabld".
    void typingThenUndoTakesBackOneKey()
    {
        WindowFixture f;
        fillFormattedDocument(f);
        RichTextControl& rt = f.rt();
        rt.setSelStart(2);
        QTest::keyClicks(&rt, QStringLiteral("ab"));
        const QByteArray afterTwo = rt.TextRTF();
        QTest::keyClick(&rt, Qt::Key_C);
        // From here on the keys only move the caret, select, or do nothing. If one of them took a
        // snapshot, it would hold the c and Undo would seem to do nothing.
        QTest::keyClick(&rt, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&rt, Qt::Key_Shift);
        QTest::keyClick(&rt, Qt::Key_End);
        QTest::keyClick(&rt, Qt::Key_F2);

        f.trigger("Undo");
        QCOMPARE(rt.TextRTF(), afterTwo);
        QVERIFY(rt.Text().startsWith(QStringLiteral("Boabld")));
        // The snapshot brings back the document without the selection.
        QCOMPARE(rt.SelLength(), 0);
        // The second Undo finds the same snapshot: there is no redo and no older level.
        f.trigger("Undo");
        QCOMPARE(rt.TextRTF(), afterTwo);
    }

    void keysThatChangeNothingLeaveTheSnapshot_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("caret");
        // Backspace and Del normally change the text, but at 0 and at 3 in "abc" there is nothing
        // left for them to delete.
        QTest::newRow("Backspace at the start") << int(Qt::Key_Backspace) << 0;
        QTest::newRow("Del at the end") << int(Qt::Key_Delete) << 3;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 1;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 1;
    }
    void keysThatChangeNothingLeaveTheSnapshot()
    {
        QFETCH(int, key);
        QFETCH(int, caret);
        WindowFixture f;
        RichTextControl& rt = f.rt();
        QTest::keyClicks(&rt, QStringLiteral("abc"));
        rt.setSelStart(caret);
        QTest::keyClick(&rt, Qt::Key(key));
        QCOMPARE(rt.Text(), QStringLiteral("abc"));
        f.trigger("Undo");
        // The snapshot from before the c must still be the current one. Had the key taken its own,
        // Undo would give "abc".
        QCOMPARE(rt.Text(), QStringLiteral("ab"));
    }

    // The user's own steps: type "Hello", Ctrl+A, Bold, Undo used to give "Hell", unbolded.
    void undoTakesBackTheLastCommandOnly()
    {
        WindowFixture f;
        showAndFocus(f);
        RichTextControl& rt = f.rt();
        QTest::keyClicks(&rt, QStringLiteral("Hello"));
        QTest::keySequence(f.window.get(), QKeySequence(Qt::CTRL | Qt::Key_A));
        f.clickFormatButton(FormatButton::Bold);
        // Makes sure that Ctrl+A and the button took effect, so the unbolded text further down is
        // the work of Undo.
        QCOMPARE(rt.SelBold(), std::optional<bool>(true));
        f.trigger("Undo");
        QCOMPARE(rt.Text(), QStringLiteral("Hello"));
        // Selects the word afresh instead of relying on the selection Undo leaves behind.
        select(rt, 0, 5);
        QCOMPARE(rt.SelBold(), std::optional<bool>(false));
    }

    void ctrlZFromTheKeyboardUndoesTheLastChange()
    {
        WindowFixture f;
        showAndFocus(f);
        RichTextControl& rt = f.rt();
        QTest::keyClicks(&rt, QStringLiteral("xy"));
        // The second round must give "x" again: Undo neither goes back a further level nor turns
        // into a redo.
        for (int i = 0; i < 2; ++i) {
            // Control goes down as an event of its own, as on a real keyboard. If that press took
            // a snapshot, it would hold "xy" and Undo would change nothing.
            QTest::keyPress(&rt, Qt::Key_Control);
            QTest::keyClick(&rt, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyRelease(&rt, Qt::Key_Control);
            QCOMPARE(rt.Text(), QStringLiteral("x"));
        }
    }

    void undoAfterBackgroundKeepsTheBackground()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        QTest::keyClicks(&rt, QStringLiteral("ab"));
        f.seam.answerColor(0x00ffff);
        f.trigger("background");
        f.trigger("Undo");
        // The background colour is not part of what Undo restores, so the new one stays.
        QCOMPARE(rt.BackColor(), OleColor(0x00ffff));
        // The b's snapshot holds only "a". Getting "ab" back shows that Undo used a newer one,
        // taken for the background command.
        QCOMPARE(rt.Text(), QStringLiteral("ab"));
    }

    void undoBeforeAnySnapshotEmptiesTheDocument()
    {
        WindowFixture f;
        // setSelText writes without taking a snapshot, so Undo finds only the empty start-up state
        // and the caret goes to 0.
        f.rt().setSelText(QStringLiteral("written, not typed"));
        f.trigger("Undo");
        QCOMPARE(f.rt().Text(), QString());
        QCOMPARE(f.rt().SelStart(), 0);
    }

    // The empty document of start-up came back in Qt's own font, so what the user typed next
    // was 9-point "Sans Serif" instead of the program's 14 points.
    void undoBackToStartUpTypesInTheStartFont_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("nothing done since start-up") << false;
        QTest::newRow("right after Open") << true;
    }
    void undoBackToStartUpTypesInTheStartFont()
    {
        QFETCH(bool, open);
        WindowFixture f;
        RichTextControl& rt = f.rt();
        // Read before anything is written, as the start font that the typed text must have after
        // Undo.
        const QString family = rt.Font().family();
        if (open) {
            // \fs40 counts half points, so the file's text is 20 points. A size left over from it
            // would show as 20 instead of 14.
            f.seam.answerFile(f.writeFile(QStringLiteral("big.rtf"), "{\\rtf1 {\\fs40 Big}}"));
            f.trigger("open");
        } else {
            rt.setSelText(QStringLiteral("written, not typed"));
        }
        f.trigger("Undo");
        QCOMPARE(rt.Text(), QString());
        // The size box has to show the start size while the document is still empty, before a key
        // is typed.
        QCOMPARE(f.sizeBox().currentText(), QStringLiteral("14"));
        QTest::keyClicks(&rt, QStringLiteral("hi"));
        // Selects both typed letters, so the size and the font name are checked for the whole
        // text.
        f.trigger("selectall");
        QCOMPARE(rt.SelFontSize(), std::optional<double>(14));
        QCOMPARE(rt.SelFontName(), std::optional<QString>(family));
    }

    void undoAfterOpenBringsBackTheEarlierDocument()
    {
        WindowFixture f;
        fillFormattedDocument(f);
        RichTextControl& rt = f.rt();
        rt.setSelStart(4);
        QTest::keyClick(&rt, Qt::Key_Exclam, Qt::NoModifier);
        const QByteArray typed = rt.TextRTF();
        // This key takes the snapshot that Undo returns to after Open: the document with the "!"
        // but without the "?".
        QTest::keyClick(&rt, Qt::Key_Question);
        // Undo rebuilds the document from RTF, and reading and writing RTF may change its bytes.
        // The expected value therefore makes the same trip through a control of its own before the
        // two are compared.
        const QByteArray snapshot = [&] {
            RichTextControl probe;
            probe.setTextRTF(typed);
            return probe.TextRTF();
        }();

        const QString other = openOther(f);
        QCOMPARE(rt.Text(), QStringLiteral("Other text"));

        f.trigger("Undo");
        QCOMPARE(rt.TextRTF(), snapshot);
        QCOMPARE(pictureCount(*rt.document()), 1);
        // Undo restores the document but not its file name, so the window still names the file
        // opened last.
        QCOMPARE(f.state().CurrentFile, other);
        // Back on the old document, typing and Undo work as before.
        QTest::keyClick(&rt, Qt::Key_Z);
        f.trigger("Undo");
        QCOMPARE(rt.TextRTF(), snapshot);
    }

    // The snapshot of a document about to be replaced used to be Qt's clone, which drops the
    // formats of an empty first paragraph: after Undo it was left-aligned in the default size.
    void undoAfterOpenKeepsAnEmptyFirstParagraphsFormats()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        // The first paragraph is empty but centred, with 400 twips above it and a size of \fs40,
        // which is 20 points. The second paragraph has other formats, so a mix-up would show.
        rt.setTextRTF("{\\rtf1\\ansi\\pard\\qc\\sb400\\fs40\\par\\pard\\fs20 text\\par}");
        // A key typed at the end, as in the test above, gives the history a mark.
        rt.setSelStart(int(rt.Text().size()));
        QTest::keyClick(&rt, Qt::Key_Exclam, Qt::NoModifier);
        openOther(f);
        QCOMPARE(rt.Text(), QStringLiteral("Other text"));
        f.trigger("Undo");
        const QTextBlock first = rt.document()->firstBlock();
        // alignment() can carry vertical flags too; the mask leaves the horizontal part to
        // compare.
        QCOMPARE(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // At 96 dots per inch a pixel is 15 twips, so 400 twips make about 26.7 pixels.
        QCOMPARE(first.blockFormat().topMargin(), 400 / 15.0);
        // An empty paragraph has no character to hold a font size, so it is read from the block's
        // own character format.
        QCOMPARE(first.charFormat().fontPointSize(), 20.0);
    }

    void undoAfterNewBringsBackTheEarlierDocument()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        QTest::keyClicks(&rt, QStringLiteral("old"));
        f.state().CurrentFile = f.path(QStringLiteral("mine.rtf"));
        f.seam.answerBox(AnswerNo);
        f.trigger("New");
        QVERIFY(rt.Text() != QStringLiteral("old"));
        f.trigger("Undo");
        // As after Open, Undo goes back to the snapshot of the last key typed before the command:
        // "old" loses its d.
        QCOMPARE(rt.Text(), QStringLiteral("ol"));
    }
};

QTEST_MAIN(UndoSnapshotTest)
#include "tst_undosnapshot.moc"
