#include "document/filecommands.h"
#include "newopenfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>

using namespace filetest;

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
        QTest::addColumn<bool>("cancelError");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expectedShown");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QString>("current");
        QTest::addColumn<FileFormat>("type");

        const QString dialog = QStringLiteral("open SELECT A FILE TO OPEN");
        const QString invalid = QStringLiteral("box Tolvanpad: Invaild Path ");
        QTest::newRow("RTF file through TPD Files")
            << false << QStringList{"file:doc.rtf:1"} << QStringList{dialog} << "rich text"
            << "doc.rtf" << FileFormat::Rtf;
        QTest::newRow("RTF file through RTF Files")
            << false << QStringList{"file:doc.rtf:2"} << QStringList{dialog} << "rich text"
            << "doc.rtf" << FileFormat::Rtf;
        QTest::newRow("RTF file through TEXT FILES is still written back as RTF")
            << false << QStringList{"file:doc.rtf:4"} << QStringList{dialog} << "rich text"
            << "doc.rtf" << FileFormat::Rtf;
        QTest::newRow("text file through TEXT FILES")
            << false << QStringList{"file:notes.txt:4"} << QStringList{dialog} << "plain notes"
            << "notes.txt" << FileFormat::Text;
        QTest::newRow("text file through TPD Files is written back as text")
            << false << QStringList{"file:notes.txt:1"} << QStringList{dialog} << "plain notes"
            << "notes.txt" << FileFormat::Text;
        QTest::newRow("cancelled: nothing loaded, nothing shown")
            << false << QStringList{"Escape"} << QStringList{dialog} << ""
            << "" << FileFormat::Rtf;
        QTest::newRow("CancelError on: the Cancel is an invalid path")
            << true << QStringList{"Escape", "OK"} << QStringList{dialog, invalid} << ""
            << "" << FileFormat::Rtf;
        QTest::newRow("missing file: invalid path")
            << false << QStringList{"file:gone.rtf:1", "OK"} << QStringList{dialog, invalid} << ""
            << "" << FileFormat::Rtf;
    }

    void open()
    {
        QFETCH(bool, cancelError);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expectedShown);
        QFETCH(QString, expectedText);
        QFETCH(QString, current);
        QFETCH(FileFormat, type);

        WindowFixture f;
        frmword& w = *f.window;
        prepareFiles(f);
        // A cancelled dialog must not reload the name it had before.
        f.cd().FileName = f.path(QStringLiteral("doc.rtf"));
        f.cd().CancelError = cancelError;
        script(f, steps);
        f.trigger("open");

        QCOMPARE(shown(f), expectedShown);
        QVERIFY(f.seam.allAnswered());
        QCOMPARE(f.rt().Text(), expectedText);
        QCOMPARE(relative(f, f.state().CurrentFile), current);
        QCOMPARE(f.state().CurrentFileType, type);
        QCOMPARE(w.windowTitle(),
                 current.isEmpty() ? titles::startup() : titles::opened(f.path(current)));
        QCOMPARE(recentSlots(f), (QStringList{current, "", "", ""}));
        QCOMPARE(f.action(QStringLiteral("f1"))->isVisible(), !current.isEmpty());
    }

    void openDialogOffersItsOwnList()
    {
        WindowFixture f;
        f.seam.cancel();
        f.trigger("open");
        const ScriptedSeam::Shown dialog = f.seam.shown().constFirst();
        QCOMPARE(dialog.kind, QStringLiteral("open"));
        QCOMPARE(dialog.filter,
                 QStringLiteral("TPD Files(*.tpd)|*.tpd|RTF Files(*.rtf)|*.rtf|Document "
                                "Files(*.doc)|*.doc|TEXT FILES(*.txt)|*.TXT|ALL FILES(*.*)| *.*"));
        QCOMPARE(dialog.initDir, home.documents());
        giveDocument(f, QStringLiteral("x"));
        script(f, {"Escape", "Escape"});
        f.trigger("open");
        QCOMPARE(f.seam.shown()[1].filter,
                 QStringLiteral("TPD Files|*.tpd|TEXT FILES|*.TXT|RTF Files(*.rtf)|*.rtf|"
                                "Document Files(*.doc)|*.doc|ALL FILES|*.*"));
    }

    // exit1, as Open runs it before its dialog.
    void offerToSaveBeforeReplacing_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cancelError");
        QTest::addColumn<bool>("failingWrite");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expectedShown");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("current");

        const QString prompt =
            QStringLiteral("box save as: do you want to save the document  a.rtf");
        const QString loop = QStringLiteral("save save file as");
        const QString dialog = QStringLiteral("open SELECT A FILE TO OPEN");
        const QString again = QStringLiteral("box save again: Error Occured Please save again");
        QTest::newRow("empty document asks nothing")
            << "a.rtf"
            << "" << false << false << QStringList{"Escape"} << QStringList{dialog}
            << QStringList{"a.rtf=old"} << "a.rtf";
        QTest::newRow("own file, Yes writes it, then the dialog")
            << "a.rtf"
            << "hello" << false << false << QStringList{"Yes", "Escape"}
            << QStringList{prompt, dialog} << QStringList{"a.rtf=rtf"} << "a.rtf";
        QTest::newRow("own file, No, then the dialog")
            << "a.rtf"
            << "hello" << false << false << QStringList{"No", "Escape"}
            << QStringList{prompt, dialog} << QStringList{"a.rtf=old"} << "a.rtf";
        QTest::newRow("own file, Cancel, then the dialog all the same")
            << "a.rtf"
            << "hello" << false << false << QStringList{"Cancel", "Escape"}
            << QStringList{prompt, dialog} << QStringList{"a.rtf=old"} << "a.rtf";
        QTest::newRow("no own file: a name is asked for and becomes the own file")
            << ""
            << "hello" << false << false << QStringList{"file:c.txt:2", "Escape"}
            << QStringList{loop, dialog} << QStringList{"c.txt=text hello"} << "c.txt";
        QTest::newRow("no own file, existing name: No asks again")
            << ""
            << "hello" << false << false << QStringList{"file:b.rtf:1", "No", "Escape", "Escape"}
            << QStringList{loop, "box Save as: b.rtfalready exists ! Over Ride?", loop, dialog}
            << QStringList{"b.rtf=old"} << "";
        QTest::newRow("CancelError on: save again, then the Cancel of Open is reported")
            << ""
            << "hello" << true << false << QStringList{"Escape", "Cancel", "Escape", "OK"}
            << QStringList{loop, again, dialog, "box Tolvanpad: Invaild Path "} << QStringList{}
            << "";
        QTest::newRow("own file, Yes but the write fails: Open stops")
            << "a.rtf"
            << "hello" << false << true << QStringList{"Yes", "OK"}
            << QStringList{prompt, "box Tolvanpad: The document was not saved.*"}
            << QStringList{"a.rtf=old"} << "a.rtf";
    }

    void offerToSaveBeforeReplacing()
    {
        QFETCH(QString, own);
        QFETCH(QString, text);
        QFETCH(bool, cancelError);
        QFETCH(bool, failingWrite);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expectedShown);
        QFETCH(QStringList, files);
        QFETCH(QString, current);

        WindowFixture f;
        frmword& w = *f.window;
        f.writeFile(QStringLiteral("b.rtf"), kOld);
        if (!own.isEmpty())
            f.writeFile(own, kOld);
        giveDocument(f, text, own.isEmpty() ? QString() : f.path(own));
        f.cd().CancelError = cancelError;
        if (failingWrite)
            f.rt().saveWriter = [](QIODevice&, const QByteArray&) { return qint64(-1); };
        script(f, steps);
        f.trigger("open");

        QCOMPARE(shownAs(f, expectedShown), expectedShown);
        QVERIFY(f.seam.allAnswered());
        checkFiles(f, files);
        QCOMPARE(f.rt().Text(), text);
        QCOMPARE(relative(f, f.state().CurrentFile), current);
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
        f.restart();
        frmword& w = *f.window;
        giveDocument(f, QStringLiteral("hello"), f.path(QStringLiteral("a.rtf")), FileFormat::Text);
        f.seam.answerBox(AnswerNo);
        f.trigger("f2");

        QCOMPARE(shown(f), QStringList{"box save as: do you want to save the document  a.rtf"});
        QCOMPARE(f.rt().Text(), expectedText);
        QCOMPARE(f.state().CurrentFile, f.path(name));
        QCOMPARE(f.state().CurrentFileType, type);
        QCOMPARE(w.windowTitle(), titles::opened(f.path(name)));
        QCOMPARE(f.cd().FileName, f.path(name));
        QCOMPARE(recentSlots(f), (QStringList{"a.rtf", name, name, ""}));
        QVERIFY(f.action(QStringLiteral("f3"))->isVisible());
    }

    void recentEntryCancelledLoadsNothing_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<bool>("cancelError");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expectedShown");

        const QString over = QStringLiteral("box Save as: b.rtfalready exists ! Over Ride?");
        const QString again = QStringLiteral("box save again: Error Occured Please save again");
        QTest::newRow("own file, Cancel at the offer")
            << "a.rtf" << false << QStringList{"Cancel"}
            << QStringList{"box save as: do you want to save the document  a.rtf"};
        QTest::newRow("no own file, the save dialog cancelled")
            << "" << false << QStringList{"Escape"} << QStringList{"save save file as"};
        QTest::newRow("no own file, the overwrite box cancelled")
            << "" << false << QStringList{"file:b.rtf:1", "Cancel"}
            << QStringList{"save save file as", over};
        QTest::newRow("no own file, CancelError on, save again cancelled")
            << "" << true << QStringList{"Escape", "Cancel"}
            << QStringList{"save save file as", again};
    }

    // The entry's file used to be loaded all the same, and the unsaved changes were gone.
    void recentEntryCancelledLoadsNothing()
    {
        QFETCH(QString, own);
        QFETCH(bool, cancelError);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expectedShown);

        WindowFixture f;
        prepareFiles(f);
        f.writeFile(QStringLiteral("b.rtf"), kOld);
        setSlots(f, {f.path(QStringLiteral("doc.rtf"))});
        f.restart();
        frmword& w = *f.window;
        giveDocument(f, QStringLiteral("hello q"), own.isEmpty() ? QString() : f.path(own));
        f.cd().FileName = f.path(QStringLiteral("before.rtf"));
        f.cd().CancelError = cancelError;
        script(f, steps);
        f.trigger("f1");

        QCOMPARE(shown(f), expectedShown);
        QVERIFY(f.seam.allAnswered());
        QCOMPARE(f.rt().Text(), QStringLiteral("hello q"));
        QCOMPARE(relative(f, f.state().CurrentFile), own);
        QCOMPARE(w.windowTitle(), titles::startup());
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
        QTest::newRow("Save As") << "Saveas" << QStringList{"file:new.rtf:1"};
    }

    void fileCommandsGiveTheKeyboardToTheDocument()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, steps);

        WindowFixture f;
        prepareFiles(f);
        setSlots(f, {f.path(QStringLiteral("notes.txt"))});
        f.restart();
        frmword& w = *f.window;
        giveDocument(f, QStringLiteral("hello"), f.path(QStringLiteral("a.rtf")));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        f.fontBox().setFocus();
        QCOMPARE(QApplication::focusWidget(), &f.fontBox());
        script(f, steps);
        f.trigger(qPrintable(command));

        QVERIFY(f.seam.allAnswered());
        QCOMPARE(QApplication::focusWidget(), &f.rt());
    }

    void recentEntryOfADeletedFileStays()
    {
        WindowFixture f;
        setSlots(f, {f.path(QStringLiteral("gone.rtf"))});
        f.restart();
        frmword& w = *f.window;
        giveDocument(f, QStringLiteral("hello"), f.path(QStringLiteral("a.rtf")));
        script(f, {"No", "OK"});
        f.trigger("f1");

        QCOMPARE(shown(f), (QStringList{"box save as: do you want to save the document  a.rtf",
                                        "box Tolvanpad: Invaild Path "}));
        QCOMPARE(f.rt().Text(), QStringLiteral("hello"));
        QCOMPARE(f.state().CurrentFile, f.path(QStringLiteral("a.rtf")));
        QCOMPARE(w.windowTitle(), titles::startup());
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
        f.rt().saveWriter = [](QIODevice&, const QByteArray&) { return qint64(-1); };
        script(f, {"Yes", "OK"});
        f.trigger("f1");

        const QStringList expected{"box save as: do you want to save the document  a.rtf",
                                   "box Tolvanpad: The document was not saved.*"};
        QCOMPARE(shownAs(f, expected), expected);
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
        if (missing)
            f.seam.answerBox(AnswerOK);
        // Given as the shell would, relative to the working folder.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(f.dir.path());
        w.files().openFromCommandLine(name);
        QDir::setCurrent(previous);

        QCOMPARE(shown(f), missing ? QStringList{"box Tolvanpad: Invaild Path "} : QStringList{});
        QCOMPARE(f.rt().Text(), expectedText);
        QCOMPARE(f.state().CurrentFile, missing ? QString() : f.path(name));
        QCOMPARE(f.state().CurrentFileType, type);
        QCOMPARE(w.windowTitle(), missing ? titles::startup() : titles::opened(f.path(name)));
        QCOMPARE(recentSlots(f), (QStringList{missing ? QString() : name, "", "", ""}));
        QCOMPARE(f.action(QStringLiteral("f1"))->isVisible(), !missing);
    }
};

QTEST_MAIN(OpenCommandsTest)
#include "tst_opencommands.moc"
