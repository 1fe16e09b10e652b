/*
 * Checks the ways a file gets into the window: the open dialog, the recent entries and a name
 * given at start-up. A test prepares files and a document, queues the answers, triggers the
 * command, then compares what was shown with the text, own file, format, title and recent entries
 * that result. The answers must be queued first because the command asks for them while it runs.
 * Much of it concerns the offer to save that comes before a document is replaced: after a Cancel
 * there, Open still goes on to its dialog, while a recent entry loads nothing.
 */
#include "document/filecommands.h"
#include "newopenfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>

using namespace filetest;

namespace {

// One row of Open: the dialog's CancelError and the answers given, then what was shown and the
// document, its own file and its format that follow.
struct OpenCase
{
    bool cancelError = false;
    QStringList steps = {};
    QStringList shown = {};
    QString text = {};
    QString current = {}; // "" for none
    // Rtf is also what a cancelled or failed Open has to leave, so those rows rely on the default.
    FileFormat type = FileFormat::Rtf;
};

// One row of the offer to save that Open makes first: the document's own file there before,
// its text, the answers given, and what was shown, left on disk and named after.
struct OfferCase
{
    QString own = {}; // "" for none
    QString text = QStringLiteral("hello");
    bool cancelError = false;
    // Replaces the text box's writer with one that reports an error, so the save fails without a
    // damaged disk or folder.
    bool failingWrite = false;
    // A document without an own file gets no Yes or No question here: its first answer already
    // goes to the save dialog.
    QStringList steps = {};
    QStringList shown = {};
    QStringList files = {}; // "name=old", "name=rtf", "name=absent" or "name=text <first line>"
    QString current = {};
};

// One row of a recent entry whose offer to save is cancelled somewhere along the way.
struct CancelledEntryCase
{
    QString own = {}; // the document's own file, "" for none
    bool cancelError = false;
    QStringList steps = {};
    QStringList shown = {};
};

} // namespace

// Needed for QFETCH and addColumn to pass the rows through QVariant.
Q_DECLARE_METATYPE(OpenCase)
Q_DECLARE_METATYPE(OfferCase)
Q_DECLARE_METATYPE(CancelledEntryCase)

class OpenCommandsTest : public QObject
{
    Q_OBJECT
    TemporaryHome home;

private slots:
    void initTestCase()
    {
        // New's fixed file must come from the temporary home, never the user's own.
        QVERIFY2(home.untitled().startsWith(home.dir.path()), qPrintable(home.untitled()));
    }

    void open_data()
    {
        QTest::addColumn<OpenCase>("c");

        const QString dialog = QStringLiteral("open SELECT A FILE TO OPEN");
        const QString invalid = QStringLiteral("box Tolvanpad: Invaild Path ");
        // The number that ends a file step counts the dialog's filter entries from 1, so
        // file:doc.rtf:4 picks doc.rtf under TEXT FILES. The format expected follows the file and
        // not the entry: doc.rtf stays Rtf under entry 4, and notes.txt is Text under entry 1.
        // This matters for the next Save, which writes in that format.
        const QList<std::pair<const char*, OpenCase>> cases = {
            {"RTF file through TPD Files",
             {.steps = {"file:doc.rtf:1"},
              .shown = {dialog},
              .text = "rich text",
              .current = "doc.rtf"}},
            {"RTF file through RTF Files",
             {.steps = {"file:doc.rtf:2"},
              .shown = {dialog},
              .text = "rich text",
              .current = "doc.rtf"}},
            {"RTF file through TEXT FILES is still written back as RTF",
             {.steps = {"file:doc.rtf:4"},
              .shown = {dialog},
              .text = "rich text",
              .current = "doc.rtf"}},
            {"text file through TEXT FILES",
             {.steps = {"file:notes.txt:4"},
              .shown = {dialog},
              .text = "plain notes",
              .current = "notes.txt",
              .type = FileFormat::Text}},
            {"text file through TPD Files is written back as text",
             {.steps = {"file:notes.txt:1"},
              .shown = {dialog},
              .text = "plain notes",
              .current = "notes.txt",
              .type = FileFormat::Text}},
            {"cancelled: nothing loaded, nothing shown", {.steps = {"Escape"}, .shown = {dialog}}},
            {"CancelError on: the Cancel is an invalid path",
             {.cancelError = true, .steps = {"Escape", "OK"}, .shown = {dialog, invalid}}},
            {"missing file: invalid path",
             {.steps = {"file:gone.rtf:1", "OK"}, .shown = {dialog, invalid}}},
        };
        for (const auto& [name, c] : cases)
            QTest::newRow(name) << c;
    }

    void open()
    {
        QFETCH(OpenCase, c);

        WindowFixture f;
        frmword& w = *f.window;
        prepareFiles(f);
        // A cancelled dialog must not reload the name it had before.
        f.cd().FileName = f.path(QStringLiteral("doc.rtf"));
        f.cd().CancelError = c.cancelError;
        script(f, c.steps);
        f.trigger("open");

        QCOMPARE(shown(f), c.shown);
        QVERIFY(f.seam.allAnswered());
        QCOMPARE(f.rt().Text(), c.text);
        QCOMPARE(relative(f, f.state().CurrentFile), c.current);
        QCOMPARE(f.state().CurrentFileType, c.type);
        QCOMPARE(w.windowTitle(),
                 c.current.isEmpty() ? titles::startup() : titles::opened(f.path(c.current)));
        // A cancelled or failed Open has an empty current, so this line then demands four empty
        // slots: only a file that was loaded becomes a recent entry.
        QCOMPARE(recentSlots(f), (QStringList{c.current, "", "", ""}));
        // The menu entry follows its slot and stays hidden while there is nothing to open.
        QCOMPARE(f.action(QStringLiteral("f1"))->isVisible(), !c.current.isEmpty());
    }

    void openDialogOffersItsOwnList()
    {
        WindowFixture f;
        // One answer is enough, since an empty document is replaced without an offer to save.
        f.seam.cancel();
        f.trigger("open");
        const ScriptedSeam::Shown dialog = f.seam.shown().constFirst();
        QCOMPARE(dialog.kind, QStringLiteral("open"));
        QCOMPARE(dialog.filter,
                 QStringLiteral("TPD Files(*.tpd)|*.tpd|RTF Files(*.rtf)|*.rtf|Document "
                                "Files(*.doc)|*.doc|TEXT FILES(*.txt)|*.TXT|ALL FILES(*.*)| *.*"));
        QCOMPARE(dialog.initDir, home.documents());
        // Text without an own file makes Open show the save dialog first, so two Escapes are
        // needed: one for that dialog and one for the open dialog after it.
        giveDocument(f, QStringLiteral("x"));
        script(f, {"Escape", "Escape"});
        f.trigger("open");
        // Index 0 is the open dialog of the first command, so 1 is the save dialog of the second.
        // Its list has another order, with TEXT FILES second and not fourth, so an entry number
        // means different things in the two dialogs.
        QCOMPARE(f.seam.shown()[1].filter,
                 QStringLiteral("TPD Files|*.tpd|TEXT FILES|*.TXT|RTF Files(*.rtf)|*.rtf|"
                                "Document Files(*.doc)|*.doc|ALL FILES|*.*"));
    }

    // exit1, as Open runs it before its dialog.
    void offerToSaveBeforeReplacing_data()
    {
        QTest::addColumn<OfferCase>("c");

        const QString prompt =
            QStringLiteral("box save as: do you want to save the document  a.rtf");
        // No trailing space here, unlike the title of the save dialog that New shows.
        const QString loop = QStringLiteral("save save file as");
        const QString dialog = QStringLiteral("open SELECT A FILE TO OPEN");
        const QString again = QStringLiteral("box save again: Error Occured Please save again");
        // Except where the write fails, each row goes on to the open dialog and leaves it with
        // Escape. With CancelError on, the first Escape fails the save dialog and brings the save
        // again box, Cancel leaves that box, the second Escape fails the open dialog, and OK
        // closes the invalid path box: four answers for four things shown.
        const QList<std::pair<const char*, OfferCase>> cases = {
            {"empty document asks nothing",
             {.own = "a.rtf",
              .text = "",
              .steps = {"Escape"},
              .shown = {dialog},
              .files = {"a.rtf=old"},
              .current = "a.rtf"}},
            {"own file, Yes writes it, then the dialog",
             {.own = "a.rtf",
              .steps = {"Yes", "Escape"},
              .shown = {prompt, dialog},
              .files = {"a.rtf=rtf"},
              .current = "a.rtf"}},
            {"own file, No, then the dialog",
             {.own = "a.rtf",
              .steps = {"No", "Escape"},
              .shown = {prompt, dialog},
              .files = {"a.rtf=old"},
              .current = "a.rtf"}},
            {"own file, Cancel, then the dialog all the same",
             {.own = "a.rtf",
              .steps = {"Cancel", "Escape"},
              .shown = {prompt, dialog},
              .files = {"a.rtf=old"},
              .current = "a.rtf"}},
            {"no own file: a name is asked for and becomes the own file",
             {.steps = {"file:c.txt:2", "Escape"},
              .shown = {loop, dialog},
              .files = {"c.txt=text hello"},
              .current = "c.txt"}},
            {"no own file, existing name: No asks again",
             {.steps = {"file:b.rtf:1", "No", "Escape", "Escape"},
              .shown = {loop, "box Save as: b.rtfalready exists ! Over Ride?", loop, dialog},
              .files = {"b.rtf=old"}}},
            {"CancelError on: save again, then the Cancel of Open is reported",
             {.cancelError = true,
              .steps = {"Escape", "Cancel", "Escape", "OK"},
              .shown = {loop, again, dialog, "box Tolvanpad: Invaild Path "}}},
            {"own file, Yes but the write fails: Open stops",
             {.own = "a.rtf",
              .failingWrite = true,
              .steps = {"Yes", "OK"},
              .shown = {prompt, "box Tolvanpad: The document was not saved.*"},
              .files = {"a.rtf=old"},
              .current = "a.rtf"}},
        };
        for (const auto& [name, c] : cases)
            QTest::newRow(name) << c;
    }

    void offerToSaveBeforeReplacing()
    {
        QFETCH(OfferCase, c);

        WindowFixture f;
        frmword& w = *f.window;
        f.writeFile(QStringLiteral("b.rtf"), kOld);
        if (!c.own.isEmpty())
            f.writeFile(c.own, kOld);
        giveDocument(f, c.text, c.own.isEmpty() ? QString() : f.path(c.own));
        f.cd().CancelError = c.cancelError;
        // A result of -1 is how QIODevice reports a failed write. The own file must then still
        // hold its old content, and the open dialog must not appear, since going on could lose the
        // text.
        if (c.failingWrite)
            f.rt().saveWriter = [](QIODevice&, const QByteArray&) { return qint64(-1); };
        script(f, c.steps);
        f.trigger("open");

        // The entry for the failed save ends in *, so the comparison goes through shownAs, which
        // is given the expected list as well.
        QCOMPARE(shownAs(f, c.shown), c.shown);
        QVERIFY(f.seam.allAnswered());
        checkFiles(f, c.files);
        // No row picks a file in the open dialog, so the text must be the same whatever was
        // answered to the offer.
        QCOMPARE(f.rt().Text(), c.text);
        // A name chosen in the save dialog, such as c.txt, stays the own file even though Open
        // itself is then cancelled.
        QCOMPARE(relative(f, f.state().CurrentFile), c.current);
        // The offer itself names nothing.
        QCOMPARE(w.windowTitle(), titles::startup());
    }

    void recentEntryOpensItsFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<FileFormat>("type");
        QTest::newRow("RTF file") << "doc.rtf"
                                  << "rich text" << FileFormat::Rtf;
        QTest::newRow("text file") << "notes.txt"
                                   << "plain notes" << FileFormat::Text;
    }

    void recentEntryOpensItsFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, expectedText);
        QFETCH(FileFormat, type);

        WindowFixture f;
        prepareFiles(f);
        setSlots(f, {f.path(QStringLiteral("a.rtf")), f.path(name)});
        // The slots are set up before the restart so that the window under test starts with them
        // in its menu. References to the window and its controls are taken afterwards.
        f.restart();
        frmword& w = *f.window;
        // The format is set to Text although the file is a.rtf. In the RTF row the command
        // therefore has to change it, and a format left over from before would fail the check.
        giveDocument(f, QStringLiteral("hello"), f.path(QStringLiteral("a.rtf")), FileFormat::Text);
        f.seam.answerBox(AnswerNo);
        f.trigger("f2");

        QCOMPARE(shown(f), QStringList{"box save as: do you want to save the document  a.rtf"});
        QCOMPARE(f.rt().Text(), expectedText);
        QCOMPARE(f.state().CurrentFile, f.path(name));
        QCOMPARE(f.state().CurrentFileType, type);
        QCOMPARE(w.windowTitle(), titles::opened(f.path(name)));
        // The file dialog takes over the entry's path too, although no dialog was shown.
        QCOMPARE(f.cd().FileName, f.path(name));
        // Opening an entry adds it again in the next free slot and does not move or merge it:
        // a.rtf, doc.rtf becomes a.rtf, doc.rtf, doc.rtf. The third menu entry becomes visible
        // with it.
        QCOMPARE(recentSlots(f), (QStringList{"a.rtf", name, name, ""}));
        QVERIFY(f.action(QStringLiteral("f3"))->isVisible());
    }

    void recentEntryCancelledLoadsNothing_data()
    {
        QTest::addColumn<CancelledEntryCase>("c");

        const QString over = QStringLiteral("box Save as: b.rtfalready exists ! Over Ride?");
        const QString again = QStringLiteral("box save again: Error Occured Please save again");
        const QString loop = QStringLiteral("save save file as");
        // A Cancel at any of these points must stop the command, whether it comes at the prompt,
        // in the save dialog, at the overwrite box or at the save again box. With CancelError off
        // an Escape in the save dialog is enough; with it on, the save again box comes in between
        // and needs its own Cancel.
        const QList<std::pair<const char*, CancelledEntryCase>> cases = {
            {"own file, Cancel at the offer",
             {.own = "a.rtf",
              .steps = {"Cancel"},
              .shown = {"box save as: do you want to save the document  a.rtf"}}},
            {"no own file, the save dialog cancelled", {.steps = {"Escape"}, .shown = {loop}}},
            {"no own file, the overwrite box cancelled",
             {.steps = {"file:b.rtf:1", "Cancel"}, .shown = {loop, over}}},
            {"no own file, CancelError on, save again cancelled",
             {.cancelError = true, .steps = {"Escape", "Cancel"}, .shown = {loop, again}}},
        };
        for (const auto& [name, c] : cases)
            QTest::newRow(name) << c;
    }

    // The entry's file used to be loaded all the same, and the unsaved changes were gone.
    void recentEntryCancelledLoadsNothing()
    {
        QFETCH(CancelledEntryCase, c);

        WindowFixture f;
        prepareFiles(f);
        f.writeFile(QStringLiteral("b.rtf"), kOld);
        // The entry points to a file that does exist, so that nothing but the Cancel can keep it
        // from being loaded.
        setSlots(f, {f.path(QStringLiteral("doc.rtf"))});
        f.restart();
        frmword& w = *f.window;
        // This text is in none of the files, so finding it afterwards means that the unsaved
        // document is still there.
        giveDocument(f, QStringLiteral("hello q"), c.own.isEmpty() ? QString() : f.path(c.own));
        f.cd().FileName = f.path(QStringLiteral("before.rtf"));
        f.cd().CancelError = c.cancelError;
        script(f, c.steps);
        f.trigger("f1");

        QCOMPARE(shown(f), c.shown);
        QVERIFY(f.seam.allAnswered());
        QCOMPARE(f.rt().Text(), QStringLiteral("hello q"));
        QCOMPARE(relative(f, f.state().CurrentFile), c.own);
        QCOMPARE(w.windowTitle(), titles::startup());
        // Choosing b.rtf and then cancelling the overwrite box must leave the file's old content
        // alone.
        QCOMPARE(WindowFixture::readFile(f.path(QStringLiteral("b.rtf"))), kOld);
        QCOMPARE(recentSlots(f), (QStringList{"doc.rtf", "", "", ""}));
    }

    // Each file command ends with the keyboard in the document, whatever had it before and
    // whichever dialogs came between.
    void fileCommandsGiveTheKeyboardToTheDocument_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("New") << "New" << QStringList{"No"};
        QTest::newRow("Open") << "open" << QStringList{"No", "file:doc.rtf:1"};
        QTest::newRow("Open cancelled") << "open" << QStringList{"No", "Escape"};
        QTest::newRow("recent entry") << "f1" << QStringList{"No"};
        // The name is new in the folder, so no overwrite question comes and one answer is enough.
        QTest::newRow("Save As") << "Saveas" << QStringList{"file:new.rtf:1"};
    }

    void fileCommandsGiveTheKeyboardToTheDocument()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, steps);

        WindowFixture f;
        prepareFiles(f);
        // Used by the recent entry row alone; the other commands leave the slot untouched.
        setSlots(f, {f.path(QStringLiteral("notes.txt"))});
        f.restart();
        frmword& w = *f.window;
        giveDocument(f, QStringLiteral("hello"), f.path(QStringLiteral("a.rtf")));
        w.show();
        // QApplication has a focus widget only while one of its windows is active, so the checks
        // below need the window shown and active first.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        f.fontBox().setFocus();
        // Confirms that the keyboard starts outside the document. Otherwise the final check could
        // pass without the command doing anything.
        QCOMPARE(QApplication::focusWidget(), &f.fontBox());
        script(f, steps);
        f.trigger(qPrintable(command));

        QVERIFY(f.seam.allAnswered());
        QCOMPARE(QApplication::focusWidget(), &f.rt());
    }

    void recentEntryOfADeletedFileStays()
    {
        WindowFixture f;
        // This file is never created, which stands for one deleted since it was last opened.
        setSlots(f, {f.path(QStringLiteral("gone.rtf"))});
        f.restart();
        frmword& w = *f.window;
        giveDocument(f, QStringLiteral("hello"), f.path(QStringLiteral("a.rtf")));
        // No declines to save the document and OK closes the box about the path. Declining does
        // not discard the text: it has to stay when the entry cannot be loaded.
        script(f, {"No", "OK"});
        f.trigger("f1");

        QCOMPARE(shown(f), (QStringList{"box save as: do you want to save the document  a.rtf",
                                        "box Tolvanpad: Invaild Path "}));
        QCOMPARE(f.rt().Text(), QStringLiteral("hello"));
        QCOMPARE(f.state().CurrentFile, f.path(QStringLiteral("a.rtf")));
        QCOMPARE(w.windowTitle(), titles::startup());
        // The failed entry is neither removed nor added a second time, and it stays visible in the
        // menu.
        QCOMPARE(recentSlots(f), (QStringList{"gone.rtf", "", "", ""}));
        QVERIFY(f.action(QStringLiteral("f1"))->isVisible());
    }

    void recentEntryKeepsADocumentThatCouldNotBeSaved()
    {
        WindowFixture f;
        prepareFiles(f);
        setSlots(f, {f.path(QStringLiteral("doc.rtf"))});
        f.restart();
        giveDocument(f, QStringLiteral("hello"), f.path(QStringLiteral("a.rtf")));
        // Set after the restart, so that it applies to the text box the command will save from.
        f.rt().saveWriter = [](QIODevice&, const QByteArray&) { return qint64(-1); };
        script(f, {"Yes", "OK"});
        f.trigger("f1");

        const QStringList expected{"box save as: do you want to save the document  a.rtf",
                                   "box Tolvanpad: The document was not saved.*"};
        QCOMPARE(shownAs(f, expected), expected);
        // Had the command gone on after the failed save, the text would now be that of doc.rtf and
        // the unsaved changes would be lost.
        QCOMPARE(f.rt().Text(), QStringLiteral("hello"));
        QCOMPARE(f.state().CurrentFile, f.path(QStringLiteral("a.rtf")));
    }

    void fileNamedAtStartUp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<FileFormat>("type");
        QTest::newRow("RTF file") << "doc.rtf"
                                  << "rich text" << FileFormat::Rtf;
        QTest::newRow("text file") << "notes.txt"
                                   << "plain notes" << FileFormat::Text;
        // A missing file leaves what an ordinary start gives: no text, no own file and Rtf as the
        // format.
        QTest::newRow("missing file") << "gone.rtf"
                                      << "" << FileFormat::Rtf;
    }

    void fileNamedAtStartUp()
    {
        QFETCH(QString, name);
        QFETCH(QString, expectedText);
        QFETCH(FileFormat, type);

        WindowFixture f;
        prepareFiles(f);
        frmword& w = *f.window;
        const bool missing = name == QLatin1String("gone.rtf");
        // Queued for the missing file alone, as the other rows must not bring up a box.
        if (missing)
            f.seam.answerBox(AnswerOK);
        // Given as the shell would, relative to the working folder.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(f.dir.path());
        w.files().openFromCommandLine(name);
        // Put back before the checks, because a failing QCOMPARE returns at once and would leave
        // the tests after it running in the fixture's folder.
        QDir::setCurrent(previous);

        QCOMPARE(shown(f), missing ? QStringList{"box Tolvanpad: Invaild Path "} : QStringList{});
        QCOMPARE(f.rt().Text(), expectedText);
        // The name was given relative to the working folder, but the state must hold the full
        // path, so that a later Save still finds the file when the folder has changed.
        QCOMPARE(f.state().CurrentFile, missing ? QString() : f.path(name));
        QCOMPARE(f.state().CurrentFileType, type);
        QCOMPARE(w.windowTitle(), missing ? titles::startup() : titles::opened(f.path(name)));
        // A file named at start-up becomes a recent entry just as one from the dialog does, and a
        // missing one leaves the slots empty.
        QCOMPARE(recentSlots(f), (QStringList{missing ? QString() : name, "", "", ""}));
        QCOMPARE(f.action(QStringLiteral("f1"))->isVisible(), !missing);
    }
};

QTEST_MAIN(OpenCommandsTest)
#include "tst_opencommands.moc"
