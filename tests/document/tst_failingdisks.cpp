/*
 * Makes saving fail in several ways, with a full disk, a read-only folder, a folder as the target
 * and a folder that has vanished, and checks that the old file, the document and the window come
 * through unchanged. Each of these tests prepares the document, takes a snapshot with remember(),
 * queues its answers and triggers the command, and checkRefused() then compares the window with
 * the snapshot. The last test is the opposite case: the file changed on disk while it was open,
 * and Save must succeed.
 */
#include "filefixture.h"
#include "support/tmpfs.h"

#include <QFile>
#include <QRegularExpression>

using namespace filetest;

namespace {

// Hidden entries are listed too, so a temporary file left behind under a dotted name would be
// noticed.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

// More than the 1 MB file system holds, in either format.
QString largeText()
{
    // The line is 33 bytes long, and 33 * 65536 = 2162688 bytes, about twice what the disk holds
    // even as plain text.
    return QString(QStringLiteral("a line that fills the small disk\n")).repeated(64 * 1024);
}

} // namespace

class FailingDisksTest : public QObject
{
    Q_OBJECT
    TemporaryHome home;

    // The parts of the window's state that a failed save must leave alone.
    struct Before
    {
        QString text;
        QString currentFile;
        FileFormat type;
        QString title;
    };

    // Call it after giveDocument() and before the command, or the comparison would be with the
    // wrong state. The values are listed in the order of the fields in Before.
    static Before remember(const WindowFixture& f)
    {
        return {f.rt().Text(), f.state().CurrentFile, f.state().CurrentFileType,
                f.window->windowTitle()};
    }

    // One box that names the file and gives a reason; the window and its document as before.
    static void checkRefused(WindowFixture& f, const Before& before, const QString& target,
                             const QString& reason)
    {
        const QList<ScriptedSeam::Shown> boxes = f.seam.boxes();
        // A failure here leaves only this helper, but it keeps constLast() below from running on
        // an empty list.
        QVERIFY(!boxes.isEmpty());
        // The last box is the refusal; saving over an existing name shows the overwrite question
        // before it.
        const QString text = boxes.constLast().text;
        // The path must follow the fixed text directly. The reason is a regular expression, so a
        // caller can allow several wordings with "|".
        QVERIFY2(
            text.startsWith(QStringLiteral("The document was not saved.\n\n%1: ").arg(target)) &&
                text.contains(QRegularExpression(reason)),
            qPrintable(text));
        QCOMPARE(boxes.constLast().icon, MsgIcon::Error);
        QVERIFY(f.seam.allAnswered());
        frmword& w = *f.window;
        QCOMPARE(f.rt().Text(), before.text);
        QCOMPARE(f.state().CurrentFile, before.currentFile);
        QCOMPARE(f.state().CurrentFileType, before.type);
        QCOMPARE(w.windowTitle(), before.title);
        // These tests never fill the recent files, so an entry here could only come from the
        // refused save.
        QCOMPARE(recentSlots(f), (QStringList{"", "", "", ""}));
        QVERIFY(!f.programEnded);
    }

private slots:
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("command");
        // 2 stands for text and 1 for RTF. Save As passes the number to the dialog, while for Save
        // it only selects the document's current type.
        QTest::addColumn<int>("entry");
        QTest::newRow("Save over the own file, as text") << "Save" << 2;
        QTest::newRow("Save over the own file, as RTF") << "Save" << 1;
        QTest::newRow("Save As a new file") << "Saveas" << 1;
        QTest::newRow("Save As over a file") << "Saveas over" << 2;
    }

    void fullDiskKeepsTheOldFile()
    {
        QFETCH(QString, command);
        QFETCH(int, entry);
        WindowFixture f;
        const QString disk = f.path(QStringLiteral("disk"));
        // Declared after the fixture, so it is destroyed first, while the folder it is mounted on
        // still exists.
        Tmpfs tmpfs(disk);
        if (!tmpfs.mounted())
            QSKIP("mounting a small file system needs root");
        // Written after the mount, so the old file lies on the small disk itself and not in the
        // folder hidden beneath it.
        const QString own = f.writeFile(QStringLiteral("disk/own.txt"), kOld);
        const FileFormat format = entry == 2 ? FileFormat::Text : FileFormat::Rtf;
        // The Save As rows start without a file of their own, so checkRefused() also proves that
        // the failed target was not taken as the current file.
        giveDocument(f, largeText(), command == QLatin1String("Save") ? own : QString(), format);
        const Before before = remember(f);

        QString target = own;
        if (command == QLatin1String("Save")) {
            // Save asks nothing when the document has a file; this OK is for the error box.
            f.seam.answerBox(AnswerOK);
            f.trigger("Save");
        } else if (command == QLatin1String("Saveas")) {
            target = disk + QStringLiteral("/new.rtf");
            f.seam.answerFile(target, entry);
            f.seam.answerBox(AnswerOK);
            f.trigger("Saveas");
        } else {
            f.seam.answerFile(own, entry);
            // Yes allows the overwrite, and the OK after it closes the error box. The old file
            // must survive although the user agreed to replace it.
            f.seam.answerBox(AnswerYes);
            f.seam.answerBox(AnswerOK);
            f.trigger("Saveas");
        }

        checkRefused(f, before, target, QStringLiteral("No space left on device"));
        QCOMPARE(WindowFixture::readFile(own), kOld);
        // Nothing half-written takes the space either.
        QCOMPARE(entries(disk), QStringList{"own.txt"});
    }

    void readOnlyFolderKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Save over the own file") << "Save";
        QTest::newRow("Save As a new file") << "Saveas";
        QTest::newRow("Save As over a file") << "Saveas over";
    }

    void readOnlyFolderKeepsTheOldFile()
    {
        QFETCH(QString, command);
        WindowFixture f;
        const QString folder = f.path(QStringLiteral("disk"));
        // Root writes through permissions, so root gets a file system mounted read-only.
        Tmpfs tmpfs(folder);
        const QString own = f.writeFile(QStringLiteral("disk/own.txt"), kOld);
        // The old file is already written at this point, as nothing can be added once the folder
        // is read-only.
        if (tmpfs.mounted()) {
            if (!tmpfs.remountReadOnly())
                QSKIP("the small file system cannot be made read-only");
        } else {
            // Reading and entering stay allowed, so the test can still list the folder and read
            // own.txt, but nothing can be created or renamed in it.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        }
        // Runs on every way out, skips and failed checks included, and before the fixture is
        // destroyed, whose temporary folder could not be emptied without write permission.
        auto restore = qScopeGuard([&] {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        // Tries the folder for real instead of trusting the steps above. If the probe can be
        // created the save would succeed too, so the test removes it and skips.
        QFile probe(folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("this user writes into read-only folders and cannot mount");
        }
        giveDocument(f, QStringLiteral("new text"),
                     command == QLatin1String("Save") ? own : QString(), FileFormat::Text);
        const Before before = remember(f);

        QString target = own;
        if (command == QLatin1String("Save")) {
            f.seam.answerBox(AnswerOK);
            f.trigger("Save");
        } else if (command == QLatin1String("Saveas")) {
            target = folder + QStringLiteral("/new.txt");
            f.seam.answerFile(target, 2);
            f.seam.answerBox(AnswerOK);
            f.trigger("Saveas");
        } else {
            f.seam.answerFile(own, 2);
            f.seam.answerBox(AnswerYes);
            f.seam.answerBox(AnswerOK);
            f.trigger("Saveas");
        }

        // The system's own words: a read-only file system, or a file or folder not writable.
        checkRefused(f, before, target,
                     QStringLiteral("Read-only file system|not writable|Permission denied"));
        QCOMPARE(WindowFixture::readFile(own), kOld);
        // Neither new.txt nor a temporary file may be left beside the old one.
        QCOMPARE(entries(folder), QStringList{"own.txt"});
    }

    void targetThatIsAFolderStaysAFolder()
    {
        WindowFixture f;
        const QString folder = f.path(QStringLiteral("chosen.rtf"));
        QDir().mkpath(folder);
        // A file inside shows whether the folder was emptied or replaced.
        f.writeFile(QStringLiteral("chosen.rtf/inside.txt"), kOld);
        const QString own = f.writeFile(QStringLiteral("own.rtf"), kOld);
        giveDocument(f, QStringLiteral("new text"), own);
        const Before before = remember(f);

        f.seam.answerFile(folder, 1);
        f.seam.answerBox(AnswerYes);
        f.seam.answerBox(AnswerOK);
        f.trigger("Saveas");

        // The path exists, so the program asks about overwriting as it would for a file. The box
        // is read directly here, not through shown(), so the text holds the full path.
        QCOMPARE(f.seam.boxes().first().text,
                 folder + QStringLiteral("already exists ! Over Ride?"));
        // The answer was Yes, so the refusal comes from the write itself.
        checkRefused(f, before, folder, QStringLiteral("refers to a directory"));
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(entries(folder), QStringList{"inside.txt"});
        QCOMPARE(WindowFixture::readFile(folder + QStringLiteral("/inside.txt")), kOld);
        QCOMPARE(WindowFixture::readFile(own), kOld);
    }

    void vanishedFolderIsReported_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Save As into a folder removed after the dialog") << "Saveas";
        QTest::newRow("Save after the own file's folder was removed") << "Save";
    }

    void vanishedFolderIsReported()
    {
        QFETCH(QString, command);
        WindowFixture f;
        const QString gone = f.path(QStringLiteral("gone"));
        const QString own = f.writeFile(QStringLiteral("gone/own.txt"), kOld);
        // Both targets lie in the folder that is about to go: the document's own file for Save, a
        // new name for Save As.
        const QString target =
            command == QLatin1String("Save") ? own : gone + QStringLiteral("/new.txt");
        giveDocument(f, QStringLiteral("new text"),
                     command == QLatin1String("Save") ? own : QString(), FileFormat::Text);
        const Before before = remember(f);
        // The scripted dialog answers at once: the folder goes before the program writes.
        QVERIFY(QDir(gone).removeRecursively());

        // Only Save As opens a dialog. An answer queued for Save would be left over and fail the
        // allAnswered() check.
        if (command == QLatin1String("Saveas"))
            f.seam.answerFile(target, 2);
        f.seam.answerBox(AnswerOK);
        f.trigger(command.toLatin1().constData());

        checkRefused(f, before, target, QStringLiteral("No such file or directory"));
        // The failed save must not bring the folder back either.
        QVERIFY(!QFileInfo::exists(gone));
    }

    void fileReplacedWhileOpenGetsTheDocument_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("rewritten in place") << "rewritten";
        QTest::newRow("another file renamed over it") << "renamed";
        QTest::newRow("deleted") << "deleted";
    }

    // Another program changed the file; Save writes what the user sees, nothing else.
    void fileReplacedWhileOpenGetsTheDocument()
    {
        QFETCH(QString, how);
        WindowFixture f;
        frmword& w = *f.window;
        const QString a = f.writeFile(QStringLiteral("a.txt"), kOld);
        f.seam.answerFile(a, 4);
        f.trigger("open");
        QCOMPARE(f.state().CurrentFile, a);
        // The edit makes the document differ from both the old file and what the other program
        // writes, so the final comparison shows whose text was saved.
        f.rt().textCursor().insertText(QStringLiteral("mine "));
        const QString document = f.rt().Text();

        if (how == QLatin1String("rewritten")) {
            // The same file with new content, whereas the rename below puts a different file under
            // the same name.
            f.writeFile(QStringLiteral("a.txt"), "theirs, longer than the old one\n");
        } else if (how == QLatin1String("renamed")) {
            const QString other = f.writeFile(QStringLiteral("other.txt"), "theirs\n");
            QVERIFY(::rename(QFile::encodeName(other).constData(),
                             QFile::encodeName(a).constData()) == 0);
        } else {
            QVERIFY(QFile::remove(a));
        }
        f.seam.clearShown();
        f.trigger("Save");

        // Save neither asks nor warns about the change on disk.
        QCOMPARE(shown(f), QStringList());
        // White space at the ends is ignored, so a line end added or dropped there does not
        // matter.
        QCOMPARE(QString::fromUtf8(WindowFixture::readFile(a)).trimmed(), document.trimmed());
        QCOMPARE(f.rt().Text(), document);
        QCOMPARE(f.state().CurrentFile, a);
        QCOMPARE(w.windowTitle(), titles::saved(a));
        // The filter matches ".txt" anywhere in a name, so a leftover such as "a.txt.tmp" would be
        // caught. In the renamed case other.txt is gone because it became a.txt.
        QCOMPARE(entries(f.dir.path()).filter(QStringLiteral(".txt")), QStringList{"a.txt"});
    }
};

QTEST_MAIN(FailingDisksTest)
#include "tst_failingdisks.moc"
