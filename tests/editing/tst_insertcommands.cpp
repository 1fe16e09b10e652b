/*
 * Drives the commands that insert a file, a picture file or the clipboard's picture, by triggering
 * the window's actions as a menu would. Each test sets up a WindowFixture, queues the answers for
 * the dialogs it expects in the fixture's seam, triggers the action, and then reads the document
 * and what the seam recorded. Answers must be queued before the trigger, because the command runs
 * to its end inside it. Several tests also save and reload the document, or use Undo, to show that
 * an insertion survives the file format and is taken back in one step.
 */
#include "editing/insertcommands.h"
#include "editingfixture.h"
#include "platform/fixedpaths.h"
#include "platform/rtf/textformats.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QTextTable>

using namespace editing;

namespace {

// The smallest GIF: one white pixel. Qt reads GIF but does not write it.
const QByteArray kGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// Gives the bytes of a 5 by 3 picture as Qt writes them in the named format. The buffer writes
// straight into the array, so no file is involved.
QByteArray encoded(const char* format)
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A cursor file is an icon file with type 2 in its header.
QByteArray cursorFile()
{
    QByteArray bytes = encoded("ICO");
    // The type is a little-endian 16-bit number at offset 2, and an icon has 1 there, so changing
    // the low byte is enough.
    bytes[2] = 2;
    return bytes;
}

// A placeholder metafile: the header of an enhanced metafile and nothing to draw.
QByteArray emfHeader()
{
    // Sets the first record's type, 1, and its size, 108, which is the whole array. Both are
    // little-endian numbers whose upper bytes stay zero. Replacing four bytes with four at offset
    // 40 puts in the signature and keeps the length.
    QByteArray bytes(108, '\0');
    bytes[0] = 1;
    bytes[4] = 108;
    bytes.replace(40, 4, " EMF");
    return bytes;
}

// Lists the kinds by walking the text fragments of each block, blocks in table cells included. It
// gives one entry per fragment, not per character: neighbouring pictures with an identical format
// would share a fragment and count once. A picture without the kind property comes out as kind 0,
// which is what intProperty gives for an unset property.
QList<rtf::PictureKind> pictureKinds(const QTextDocument& doc)
{
    QList<rtf::PictureKind> kinds;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat f = it.fragment().charFormat(); f.isImageFormat())
                kinds << rtf::PictureKind(f.intProperty(rtf::PictureKindProperty));
    return kinds;
}

// Loads the saved file into a second control, so a picture found there must have come through the
// RTF and not from the live document.
QList<rtf::PictureKind> kindsAfterSaveAndReload(const WindowFixture& f)
{
    const QString saved = f.path(QStringLiteral("saved.rtf"));
    f.rt().SaveFile(saved);
    RichTextControl reloaded;
    reloaded.LoadFile(saved);
    return pictureKinds(*reloaded.document());
}

} // namespace

class InsertCommandsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls the slot ending in _data first, then runs the test of the same name once for
    // each row, with a new fixture each time.
    void pictureFromFileInsertsEachReadableFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("BMP") << "p.bmp" << encoded("BMP");
        // Has the same bytes as the BMP row, so only the extension differs.
        QTest::newRow("DIB") << "p.dib" << encoded("BMP");
        QTest::newRow("GIF") << "p.gif" << kGif;
        QTest::newRow("JPEG") << "p.jpg" << encoded("JPEG");
        QTest::newRow("PNG") << "p.png" << encoded("PNG");
        QTest::newRow("ICO") << "p.ico" << encoded("ICO");
        QTest::newRow("CUR") << "p.cur" << cursorFile();
        QTest::newRow("EMF placeholder") << "p.emf" << emfHeader();
    }
    void pictureFromFileInsertsEachReadableFormat()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.setText(QStringLiteral("ab"));
        rt.setSelStart(1);
        // A name unlike the one the dialog answers with, so that the check further down can tell
        // whether the command leaves the shared dialog's FileName as it was.
        f.cd().FileName = QStringLiteral("own.rtf");
        f.seam.answerFile(f.writeFile(name, bytes), 3);
        f.action(QStringLiteral("FromFilePicture"))->trigger();

        QCOMPARE(f.seam.boxes().size(), 0);
        const ScriptedSeam::Shown& dialog = f.seam.shown().constFirst();
        QCOMPARE(dialog.title, QStringLiteral("Open file a Picture file"));
        QCOMPARE(dialog.initDir, fixedpaths::map(QStringLiteral("C:\\WINDOWS")));
        QCOMPARE(dialog.filter, InsertCommands::kPictureFilter);
        QCOMPARE(f.cd().FileName, QStringLiteral("own.rtf"));
        QCOMPARE(f.cd().FilterIndex, 1);

        // A picture counts as one character: "ab" with the caret at 1 becomes "a", picture, "b",
        // which makes 3 characters and leaves the caret at 2, just after the picture.
        QCOMPARE(rt.Text().size(), 3);
        QCOMPARE(rt.SelStart(), 2);
        // Only the number of pictures is compared, because one check serves all the formats in the
        // table.
        QCOMPARE(pictureKinds(*rt.document()).size(), 1);
        QCOMPARE(kindsAfterSaveAndReload(f).size(), 1);
        f.action(QStringLiteral("Undo"))->trigger();
        QCOMPARE(rt.Text(), QStringLiteral("ab"));
    }

    void fileThatIsNotAPictureShowsInvalidPath_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file"); // "" answers with a name that does not exist
        QTest::newRow("picture: text file") << "FromFilePicture"
                                            << "words.txt";
        QTest::newRow("picture: missing file") << "FromFilePicture"
                                               << "";
        QTest::newRow("document: missing file") << "FromFile"
                                                << "";
    }
    void fileThatIsNotAPictureShowsInvalidPath()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.setText(QStringLiteral("unchanged"));
        f.seam.answerFile(file.isEmpty() ? f.path(QStringLiteral("gone.rtf"))
                                         : f.writeFile(file, "just some words"));
        f.seam.answerBox(AnswerOK);
        f.action(command)->trigger();
        // The file dialog is not among the boxes, so the one entry expected here is the message
        // itself.
        const QList<ScriptedSeam::Shown> boxes = f.seam.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Invalid Path"));
        QCOMPARE(boxes[0].title, QStringLiteral("Path not available"));
        QCOMPARE(boxes[0].icon, MsgIcon::Information);
        QCOMPARE(rt.Text(), QStringLiteral("unchanged"));
        // The name that failed must not stay behind in the dialog, whose FileName was empty at the
        // start.
        QCOMPARE(f.cd().FileName, QString());
    }

    void cancelledDialogInsertsNothing_data()
    {
        // The rows pair both commands with both settings of CancelError, since a cancelled dialog
        // ends differently under each.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("cancelError");
        QTest::newRow("document") << "FromFile" << false;
        QTest::newRow("picture") << "FromFilePicture" << false;
        QTest::newRow("document, cancel is an error") << "FromFile" << true;
        QTest::newRow("picture, cancel is an error") << "FromFilePicture" << true;
    }
    void cancelledDialogInsertsNothing()
    {
        QFETCH(QString, command);
        QFETCH(bool, cancelError);
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.setText(QStringLiteral("unchanged"));
        // An earlier dialog's name must not be inserted in the cancelled one's place.
        f.cd().FileName = writePicture(f, QStringLiteral("earlier.png"), "PNG");
        // With CancelError set, cancelling is expected to lead to one message box, so its answer
        // is queued as well. Without it the command must end silently. The text stays the same
        // either way.
        f.cd().CancelError = cancelError;
        f.seam.cancel();
        if (cancelError)
            f.seam.answerBox(AnswerOK);
        f.action(command)->trigger();
        QCOMPARE(rt.Text(), QStringLiteral("unchanged"));
        QCOMPARE(f.seam.boxes().size(), cancelError ? 1 : 0);
        QVERIFY(f.seam.allAnswered());
    }

    void insertFromFilePutsTheFileAtTheCaret_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("bold"); // of the inserted characters
        QTest::newRow("RTF keeps its formatting")
            << QByteArray("{\\rtf1 {\\b mid}}") << "A mid Z" << true;
        QTest::newRow("text takes the caret's format") << QByteArray("mid") << "A mid Z" << false;
        QTest::newRow("a picture goes in as a picture")
            << encoded("PNG")
            << QStringLiteral("A ") + QChar(QChar::ObjectReplacementCharacter) + " Z" << false;
    }
    void insertFromFilePutsTheFileAtTheCaret()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QFETCH(bool, bold);
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.setText(QStringLiteral("A xxx Z"));
        f.cd().FileName = QStringLiteral("own.rtf");
        f.cd().DialogTitle = QStringLiteral("left by the last dialog");
        // Selects "xxx", so the insertion must replace the selection: "A xxx Z" becomes "A mid Z"
        // with both spaces kept.
        select(rt, 2, 3);
        // All rows use this one file name, so the extension says nothing, and whether the file
        // goes in as RTF, text or a picture must follow from its bytes.
        f.seam.answerFile(f.writeFile(QStringLiteral("in.file"), bytes), 4);
        f.action(QStringLiteral("FromFile"))->trigger();

        const ScriptedSeam::Shown& dialog = f.seam.shown().constFirst();
        QCOMPARE(dialog.filter, InsertCommands::kDocumentFilter);
        // Unlike the picture command, which shows a title of its own, this one opens the dialog
        // with the title it finds there.
        QCOMPARE(dialog.title, QStringLiteral("left by the last dialog"));
        QCOMPARE(f.seam.boxes().size(), 0);
        QCOMPARE(rt.Text(), expected);
        QCOMPARE(f.cd().FileName, QStringLiteral("own.rtf"));
        QCOMPARE(f.cd().FilterIndex, 1);
        // Selects just the first inserted character, the "m" or the picture, so the old text
        // around it has no part in the answer.
        select(rt, 2, 1);
        QCOMPARE(rt.SelBold(), std::optional<bool>(bold));
        f.action(QStringLiteral("Undo"))->trigger();
        QCOMPARE(rt.Text(), QStringLiteral("A xxx Z"));
    }

    // The first paragraph of a cell carries the cell's own look: an insertion in it used to
    // give that paragraph the inserted file's format, and the cell lost its shading, borders
    // and padding (rtfjs/sample.rtf's Cell 2 went flush against its left edge).
    void insertFromFileKeepsTheCellsLook_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one paragraph") << QByteArray("{\\rtf1 {\\b mid}}");
        QTest::newRow("two paragraphs") << QByteArray("{\\rtf1 {\\b mid}\\par more}");
    }
    void insertFromFileKeepsTheCellsLook()
    {
        QFETCH(QByteArray, bytes);
        WindowFixture f;
        RichTextControl& rt = f.rt();
        // The colour table starts with an empty entry 0, so \clcbpat1 picks entry 1, yellow.
        // Shading and left border stand before the first \cellx and therefore belong to the first
        // cell only.
        rt.setTextRTF("{\\rtf1{\\colortbl;\\red255\\green255\\blue0;}\\trowd\\trgaph108"
                      "\\clcbpat1\\clbrdrl\\brdrs\\brdrw10\\cellx3000\\cellx6000"
                      "\\pard\\intbl Cell one\\cell two\\cell\\row\\pard after\\par}");
        // Puts the caret after "Cell " in the cell's first paragraph, the one that carries the
        // cell's look.
        const int caret = int(rt.document()->find(QStringLiteral("one")).selectionStart());
        QTextCursor inCell(rt.document());
        inCell.setPosition(caret);
        QTextTable* table = inCell.currentTable();
        QVERIFY(table);
        const QTextTableCellFormat before = table->cellAt(0, 0).format().toTableCellFormat();
        // Makes sure the cell had its shading to begin with; otherwise two equally bare formats
        // would pass the comparisons below.
        QCOMPARE(before.background().color(), QColor(Qt::yellow));
        rt.setTextCursor(inCell);
        f.seam.answerFile(f.writeFile(QStringLiteral("in.rtf"), bytes), 2);
        f.action(QStringLiteral("FromFile"))->trigger();

        // A prefix is compared because the rest differs by row: the old "one" follows "mid"
        // directly, or comes after the second paragraph's "more".
        QVERIFY(table->cellAt(0, 0).firstCursorPosition().block().text().startsWith(
            QStringLiteral("Cell mid")));
        // Has to be read again from the table, as the earlier format is a copy that does not
        // follow later changes.
        const QTextTableCellFormat after = table->cellAt(0, 0).format().toTableCellFormat();
        QCOMPARE(after.background().color(), QColor(Qt::yellow));
        QCOMPARE(after.leftPadding(), before.leftPadding());
        QCOMPARE(after.leftBorder(), before.leftBorder());
        QCOMPARE(after.leftBorderStyle(), before.leftBorderStyle());
    }

    void clipboardPictureGoesInThroughAPrivateFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("From ClipBoard") << "fromClipboard";
        QTest::newRow("Paste Special") << "PasteSpecial";
    }
    void clipboardPictureGoesInThroughAPrivateFile()
    {
        QFETCH(QString, command);
        WindowFixture f;
        const QString temp = f.path(QStringLiteral("tmp"));
        QDir().mkpath(temp);
        const QByteArray oldTemp = qgetenv("TMPDIR");
        // Points the temporary folder at an empty one inside the fixture, so that the listing
        // after the command shows only what the command itself left there.
        qputenv("TMPDIR", temp.toLocal8Bit());
        // A guard, because a failing QCOMPARE returns from the method at once and the variable
        // holds for the whole process.
        auto restore = qScopeGuard([&] { qputenv("TMPDIR", oldTemp); });

        RichTextControl& rt = f.rt();
        rt.setText(QStringLiteral("ab"));
        rt.setSelStart(1);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QGuiApplication::clipboard()->setImage(image);
        f.action(command)->trigger();

        QCOMPARE(pictureKinds(*rt.document()), QList<rtf::PictureKind>{rtf::PictureKind::Bitmap});
        QVERIFY(!f.window->inserting().clipboardPicture().pixmap().isNull());
        // Hidden files are listed too, so a leftover whose name starts with a dot would also fail
        // the test.
        QCOMPARE(QDir(temp).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(kindsAfterSaveAndReload(f).size(), 1);
        f.action(QStringLiteral("Undo"))->trigger();
        QCOMPARE(rt.Text(), QStringLiteral("ab"));
    }

    void clipboardPictureWithoutAPlaceToWriteInsertsNothing()
    {
        WindowFixture f;
        const QByteArray oldTemp = qgetenv("TMPDIR");
        // A file where the folder should be: no file can be made in it, not even by root.
        qputenv("TMPDIR", f.writeFile(QStringLiteral("not a folder"), "x").toLocal8Bit());
        auto restore = qScopeGuard([&] { qputenv("TMPDIR", oldTemp); });
        f.rt().setText(QStringLiteral("ab"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QGuiApplication::clipboard()->setImage(image);
        f.action(QStringLiteral("fromClipboard"))->trigger();
        QCOMPARE(f.rt().Text(), QStringLiteral("ab"));
        // The failure is silent: neither a file dialog nor a message box appears.
        QCOMPARE(f.seam.shown().size(), 0);
    }

    void clipboardWithoutAPictureInsertsNothing()
    {
        WindowFixture f;
        f.rt().setText(QStringLiteral("ab"));
        QGuiApplication::clipboard()->setText(QStringLiteral("words"));
        f.action(QStringLiteral("fromClipboard"))->trigger();
        QCOMPARE(f.rt().Text(), QStringLiteral("ab"));
        // The picture label must stay empty too, where a successful insertion leaves the
        // clipboard's picture in it.
        QVERIFY(f.window->inserting().clipboardPicture().pixmap().isNull());
    }

    void insertMenuOpeningEnablesFromClipBoardForAPicture()
    {
        WindowFixture f;
        QAction* fromClipboard = f.action(QStringLiteral("fromClipboard"));
        // The clipboard is shared by all tests of the process and may still hold a picture from an
        // earlier one.
        QGuiApplication::clipboard()->clear();
        emit f.menu(QStringLiteral("Insert"))->aboutToShow();
        QVERIFY(!fromClipboard->isEnabled());
        QGuiApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_RGB32));
        // The signal is sent again because the action's state is brought up to date when the menu
        // opens. Sending it directly spares the test from showing the menu.
        emit f.menu(QStringLiteral("Insert"))->aboutToShow();
        QVERIFY(fromClipboard->isEnabled());
    }
};

QTEST_MAIN(InsertCommandsTest)
#include "tst_insertcommands.moc"
