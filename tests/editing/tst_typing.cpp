/*
 * Puts text into a fresh window, runs a command or sends a key with a modifier, and checks what
 * the next character looks like or whether one appears. In the first test the key X is typed
 * behind whatever the command left, and its size and weight are read back from the document. The
 * second test uses Undo as a probe as well: the text it brings back tells whether the key took a
 * snapshot. Answers for dialogs and boxes are queued in the seam before the command that asks for
 * them.
 */
#include "editingfixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

using namespace editing;

namespace {

// The format of the character just typed before the caret.
QTextCharFormat typedFormat(RichTextControl& rt)
{
    QTextCursor c(rt.document());
    // Without a selection, charFormat() describes the character before the position, so the caret
    // behind the new key reads that key's format.
    c.setPosition(rt.SelStart());
    return c.charFormat();
}

} // namespace

class TypingTest : public QObject
{
    Q_OBJECT
private slots:
    void typingAfterACommandTakesTheRightFormat_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        // Text went on at 9 points, the picture's format, instead of the text's before it.
        QTest::newRow("Picture From File") << "FromFilePicture" << 20.0 << true;
        QTest::newRow("Insert From File with a picture") << "FromFile" << 20.0 << true;
        QTest::newRow("From ClipBoard") << "fromClipboard" << 20.0 << true;
        QTest::newRow("Paste Special") << "PasteSpecial" << 20.0 << true;
        // The document's own 14 points, where it used to be 9 or the old document's format.
        QTest::newRow("Select All and Delete") << "emptied" << 14.0 << false;
        QTest::newRow("a plain-text file") << "plaintext" << 14.0 << false;
        QTest::newRow("New") << "New" << 14.0 << false;
    }
    void typingAfterACommandTakesTheRightFormat()
    {
        QFETCH(QString, command);
        QFETCH(double, size);
        QFETCH(bool, bold);
        // Each row has its own window and document; only the clipboard outlives a row, so it is
        // filled again below.
        WindowFixture f;
        RichTextControl& rt = f.rt();
        QTest::keyClicks(&rt, QStringLiteral("big "));
        select(rt, 0, 4);
        rt.setSelFontSize(20);
        rt.setSelBold(true);
        // The caret goes behind the four bold 20-point characters with nothing selected, so a
        // command inserts after them and replaces none.
        rt.setSelStart(4);

        const QString picture = writePicture(f, QStringLiteral("red.png"), "PNG");
        QImage clip(3, 3, QImage::Format_RGB32);
        clip.fill(Qt::blue);
        QGuiApplication::clipboard()->setImage(clip);
        if (command == QLatin1String("emptied")) {
            f.action(QStringLiteral("selectall"))->trigger();
            f.action(QStringLiteral("Delete"))->trigger();
        } else if (command == QLatin1String("plaintext")) {
            rt.LoadFile(f.writeFile(QStringLiteral("plain.txt"), "plain words"));
            // Moves behind the eleven characters of "plain words", so that X follows loaded text.
            rt.setSelStart(int(rt.Text().size()));
        } else if (command == QLatin1String("New")) {
            f.seam.answerBox(AnswerNo);
            f.action(command)->trigger();
        } else {
            // The test is case-sensitive: it takes in FromFile and FromFilePicture but not
            // fromClipboard, which asks for no file.
            if (command.startsWith(QLatin1String("FromFile")))
                f.seam.answerFile(picture);
            f.action(command)->trigger();
        }
        QVERIFY(f.seam.allAnswered());
        // Nothing failed: New's save prompt is the only box.
        QCOMPARE(f.seam.boxes().size(), command == QLatin1String("New") ? 1 : 0);

        QTest::keyClick(&rt, Qt::Key_X);
        const QTextCharFormat typed = typedFormat(rt);
        // A key that inherited the picture's own format would be an image format, whatever its
        // size.
        QVERIFY(!typed.isImageFormat());
        QCOMPARE(typed.font().pointSizeF(), size);
        QCOMPARE(typed.font().bold(), bold);
    }

    void altWithALetterTypesNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Alt+V") << int(Qt::Key_V) << int(Qt::AltModifier) << "";
        QTest::newRow("Alt+I") << int(Qt::Key_I) << int(Qt::AltModifier) << "";
        QTest::newRow("Alt+O") << int(Qt::Key_O) << int(Qt::AltModifier) << "";
        QTest::newRow("Alt+Shift+O")
            << int(Qt::Key_O) << int(Qt::AltModifier | Qt::ShiftModifier) << "";
        QTest::newRow("AltGr still types")
            << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << "@";
    }
    void altWithALetterTypesNothing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        WindowFixture f;
        RichTextControl& rt = f.rt();
        QTest::keyClicks(&rt, QStringLiteral("ab"));
        // Letter key codes equal the capital's character code: Key_V is 0x56, "V", which becomes
        // "v". The event carries this text despite Alt, so the control has something it must
        // refuse.
        const QString text =
            key == Qt::Key_At ? QStringLiteral("@") : QString(QChar(key)).toLower();
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QCoreApplication::sendEvent(&rt, &press);
        QCOMPARE(rt.Text(), QStringLiteral("ab") + typed);
        // A key that typed nothing took no snapshot either.
        f.action(QStringLiteral("Undo"))->trigger();
        // The last snapshot after "ab" was taken before the b, so Undo gives "a". The @ takes a
        // newer one, and Undo then stops at "ab".
        QCOMPARE(rt.Text(), typed.isEmpty() ? QStringLiteral("a") : QStringLiteral("ab"));
    }
};

QTEST_MAIN(TypingTest)
#include "tst_typing.moc"
