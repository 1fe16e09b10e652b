#include "filefixture.h"
#include "support/permissionsbind.h"

#include <QFile>

using namespace filetest;

namespace {

} // namespace

class SaveCommandsTest : public QObject
{
    Q_OBJECT
    TemporaryHome home;

private slots:
    void saveAsPrompts_data()
    {
        QTest::addColumn<bool>("cancelError");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expectedShown");
        QTest::addColumn<QStringList>("files"); // name=format after the command
        QTest::addColumn<QString>("current");
        QTest::addColumn<FileFormat>("type");

        const QString over = QStringLiteral("box Tolvanpad: a.rtfalready exists ! Over Ride?");
        const QString again = QStringLiteral("box save again: Error Occured Please save again");
        QTest::newRow("new name, TPD entry")
            << false << QStringList{} << QStringList{"file:a.tpd:1"} << QStringList{"save"}
            << QStringList{"a.tpd=rtf"} << "a.tpd" << FileFormat::Rtf;
        QTest::newRow("TEXT FILES entry writes plain text")
            << false << QStringList{} << QStringList{"file:a.rtf:2"} << QStringList{"save"}
            << QStringList{"a.rtf=text hello world"} << "a.rtf" << FileFormat::Text;
        QTest::newRow("Document entry writes RTF whatever the extension")
            << false << QStringList{} << QStringList{"file:a.txt:4"} << QStringList{"save"}
            << QStringList{"a.txt=rtf"} << "a.txt" << FileFormat::Rtf;
        QTest::newRow("ALL FILES entry writes RTF")
            << false << QStringList{} << QStringList{"file:a:5"} << QStringList{"save"}
            << QStringList{"a=rtf"} << "a" << FileFormat::Rtf;
        QTest::newRow("cancelled dialog writes nothing")
            << false << QStringList{} << QStringList{"Escape"} << QStringList{"save"}
            << QStringList{} << "" << FileFormat::Rtf;
        QTest::newRow("empty name writes nothing")
            << false << QStringList{} << QStringList{"file::1"} << QStringList{"save"}
            << QStringList{} << "" << FileFormat::Rtf;
        QTest::newRow("overwrite Yes replaces")
            << false << QStringList{"a.rtf"} << QStringList{"file:a.rtf:1", "Yes"}
            << QStringList{"save", over} << QStringList{"a.rtf=rtf"} << "a.rtf" << FileFormat::Rtf;
        QTest::newRow("overwrite No shows the dialog again")
            << false << QStringList{"a.rtf"} << QStringList{"file:a.rtf:1", "No", "file:b.rtf:1"}
            << QStringList{"save", over, "save"} << QStringList{"a.rtf=old", "b.rtf=rtf"} << "b.rtf"
            << FileFormat::Rtf;
        QTest::newRow("overwrite Cancel writes nothing")
            << false << QStringList{"a.rtf"} << QStringList{"file:a.rtf:1", "Cancel"}
            << QStringList{"save", over} << QStringList{"a.rtf=old"} << "" << FileFormat::Rtf;
        QTest::newRow("CancelError on: save again, OK, then a name")
            << true << QStringList{} << QStringList{"Escape", "OK", "file:b.rtf:2"}
            << QStringList{"save", again, "save"} << QStringList{"b.rtf=text hello world"}
            << "b.rtf" << FileFormat::Text;
        QTest::newRow("CancelError on: save again, Cancel")
            << true << QStringList{} << QStringList{"Escape", "Cancel"}
            << QStringList{"save", again} << QStringList{} << "" << FileFormat::Rtf;
    }

    void saveAsPrompts()
    {
        QFETCH(bool, cancelError);
        QFETCH(QStringList, existing);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expectedShown);
        QFETCH(QStringList, files);
        QFETCH(QString, current);
        QFETCH(FileFormat, type);

        WindowFixture f;
        frmword& w = *f.window;
        for (const QString& name : existing)
            f.writeFile(name, kOld);
        giveDocument(f, QStringLiteral("hello world"));
        // A cancelled dialog must not fall back on the name the dialog had before.
        f.cd().FileName = f.path(QStringLiteral("before.rtf"));
        f.cd().CancelError = cancelError;
        script(f, steps);
        f.trigger("Saveas");

        QCOMPARE(shown(f), expectedShown);
        QVERIFY(f.seam.allAnswered());
        checkFiles(f, files);
        if (QTest::currentTestFailed())
            return;
        if (files.isEmpty())
            QCOMPARE(QDir(f.path({})).entryList(QDir::Files), existing);
        QCOMPARE(relative(f, f.state().CurrentFile), current);
        QCOMPARE(f.state().CurrentFileType, type);
        QCOMPARE(w.windowTitle(),
                 current.isEmpty() ? titles::startup() : titles::saved(f.path(current)));
        QCOMPARE(recentSlots(f), (QStringList{current, "", "", ""}));
        // Save As records the name but leaves the menu to its next refill.
        QVERIFY(!f.action(QStringLiteral("f1"))->isVisible());
    }

    // The entry carried over from the last file dialog; 0 picks nothing, -1 cancels.
    void saveDialogStartsOnAnEntryOfTheDocumentsFormat_data()
    {
        QTest::addColumn<FileFormat>("type");
        QTest::addColumn<int>("carried");
        QTest::addColumn<int>("picked");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("written");

        // Opened through "RTF Files(*.rtf)", the second entry of the open list: the second
        // of the save list is "TEXT FILES", which wrote the RTF document as plain text.
        QTest::newRow("RTF document, TEXT FILES carried")
            << FileFormat::Rtf << 2 << 0 << 3 << "rtf";
        QTest::newRow("RTF document, TPD Files carried") << FileFormat::Rtf << 1 << 0 << 1 << "rtf";
        QTest::newRow("RTF document, ALL FILES carried") << FileFormat::Rtf << 5 << 0 << 5 << "rtf";
        QTest::newRow("text document, RTF Files carried")
            << FileFormat::Text << 3 << 0 << 2 << "text hello";
        QTest::newRow("text document, TPD Files carried")
            << FileFormat::Text << 1 << 0 << 2 << "text hello";
        QTest::newRow("text document, TEXT FILES carried")
            << FileFormat::Text << 2 << 0 << 2 << "text hello";
        QTest::newRow("RTF document, the user picks TEXT FILES")
            << FileFormat::Rtf << 1 << 2 << 1 << "text hello";
        QTest::newRow("text document, the user picks Document Files")
            << FileFormat::Text << 2 << 4 << 2 << "rtf";
        QTest::newRow("cancelled: the carried entry stays")
            << FileFormat::Rtf << 2 << -1 << 3 << "absent";
    }

    void saveDialogStartsOnAnEntryOfTheDocumentsFormat()
    {
        QFETCH(FileFormat, type);
        QFETCH(int, carried);
        QFETCH(int, picked);
        QFETCH(int, start);
        QFETCH(QString, written);

        WindowFixture f;
        giveDocument(f, QStringLiteral("hello"), {}, type);
        f.cd().FilterIndex = carried;
        if (picked < 0)
            f.seam.cancel();
        else
            f.seam.answerFile(f.path(QStringLiteral("out.rtf")), picked);
        f.trigger("Saveas");

        QCOMPARE(f.seam.shown().constFirst().filterIndex, start);
        QCOMPARE(formatOf(f.path(QStringLiteral("out.rtf"))), written);
        QCOMPARE(f.cd().FilterIndex, picked < 0 ? carried : picked == 0 ? start : picked);
    }

    void save_data()
    {
        QTest::addColumn<QString>("own"); // the document's own file, "" for none
        QTest::addColumn<FileFormat>("ownType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expectedShown");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("named"); // in the title and the recent list, "" for none

        QTest::newRow("own RTF file written back")
            << "a.rtf" << FileFormat::Rtf << "hello world" << QStringList{} << QStringList{}
            << QStringList{"a.rtf=rtf"} << "a.rtf";
        QTest::newRow("own text file written back as text")
            << "a.txt" << FileFormat::Text << "hello world" << QStringList{} << QStringList{}
            << QStringList{"a.txt=text hello world"} << "a.txt";
        QTest::newRow("no own file asks for a name")
            << "" << FileFormat::Rtf << "hello world" << QStringList{"file:b.rtf:1"}
            << QStringList{"save save file as"} << QStringList{"b.rtf=rtf"} << "b.rtf";
        QTest::newRow("no own file, cancelled: nothing named")
            << "" << FileFormat::Rtf << "hello world" << QStringList{"Escape"}
            << QStringList{"save save file as"} << QStringList{"before.rtf=absent"} << "";
        QTest::newRow("empty document goes to Save As")
            << "" << FileFormat::Rtf << "" << QStringList{"file:b.rtf:1"} << QStringList{"save"}
            << QStringList{"b.rtf=rtf"} << "b.rtf";
        QTest::newRow("empty document with own file writes it, then Save As")
            << "a.rtf" << FileFormat::Rtf << "" << QStringList{"file:b.rtf:2"}
            << QStringList{"save"} << QStringList{"a.rtf=rtf", "b.rtf=text "} << "b.rtf";
        QTest::newRow("empty document with own file, Save As cancelled")
            << "a.rtf" << FileFormat::Rtf << "" << QStringList{"Escape"} << QStringList{"save"}
            << QStringList{"a.rtf=rtf", "before.rtf=absent"} << "a.rtf";
    }

    void save()
    {
        QFETCH(QString, own);
        QFETCH(FileFormat, ownType);
        QFETCH(QString, text);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expectedShown);
        QFETCH(QStringList, files);
        QFETCH(QString, named);

        WindowFixture f;
        frmword& w = *f.window;
        if (!own.isEmpty())
            f.writeFile(own, kOld);
        giveDocument(f, text, own.isEmpty() ? QString() : f.path(own), ownType);
        f.cd().FileName = f.path(QStringLiteral("before.rtf"));
        script(f, steps);
        f.trigger("Save");

        QCOMPARE(shown(f), expectedShown);
        QVERIFY(f.seam.allAnswered());
        for (const QString& entry : files)
            QCOMPARE(formatOf(f.path(entry.section(QLatin1Char('='), 0, 0))),
                     entry.section(QLatin1Char('='), 1));
        QCOMPARE(w.windowTitle(),
                 named.isEmpty() ? titles::startup() : titles::saved(f.path(named)));
        // Named once, even when Save As named it too.
        QCOMPARE(recentSlots(f), (QStringList{named, "", "", ""}));
        QCOMPARE(f.action(QStringLiteral("f1"))->isVisible(), !named.isEmpty());
        if (!named.isEmpty())
            QCOMPARE(relative(f, f.state().CurrentFile), named);
    }

    void failedWriteLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("write fails part-way") << "interrupted";
        QTest::newRow("own file replaced by a folder") << "folder";
        QTest::newRow("folder made read-only") << "read-only";
    }

    void failedWriteLeavesEverythingAsItWas()
    {
        QFETCH(QString, how);
        const PermissionsBind bind;
        WindowFixture f;
        frmword& w = *f.window;
        const QString folder = f.path(QStringLiteral("docs"));
        QDir().mkpath(folder);
        const QString own = folder + QStringLiteral("/a.txt");
        if (how == QLatin1String("folder")) {
            QDir().mkpath(own);
        } else {
            f.writeFile(QStringLiteral("docs/a.txt"), kOld);
        }
        if (how == QLatin1String("interrupted")) {
            f.rt().saveWriter = [](QIODevice& file, const QByteArray& bytes) {
                file.write(bytes.left(5));
                return qint64(-1);
            };
        }
        if (how == QLatin1String("read-only")) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            QFile probe(folder + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("this user writes into read-only folders");
            }
        }
        giveDocument(f, QStringLiteral("new text"), own, FileFormat::Text);
        f.seam.answerBox(AnswerOK);
        f.trigger("Save");
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const QList<ScriptedSeam::Shown> boxes = f.seam.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon, MsgIcon::Error);
        QCOMPARE(boxes[0].buttons, MsgButtons::OK);
        QVERIFY2(boxes[0].text.startsWith(QLatin1String("The document was not saved.")) &&
                     boxes[0].text.contains(own),
                 qPrintable(boxes[0].text));
        if (how == QLatin1String("folder")) {
            QVERIFY(QFileInfo(own).isDir());
            QCOMPARE(QDir(own).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        } else {
            QCOMPARE(WindowFixture::readFile(own), kOld);
            // Nothing half-written is left beside it either.
            QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                     QStringList{"a.txt"});
        }
        QCOMPARE(f.rt().Text(), QStringLiteral("new text"));
        QCOMPARE(f.state().CurrentFile, own);
        QCOMPARE(f.state().CurrentFileType, FileFormat::Text);
        QCOMPARE(w.windowTitle(), titles::startup());
        QCOMPARE(recentSlots(f), (QStringList{"", "", "", ""}));
    }

    void failedSaveAsKeepsTheDocumentsOwnFile()
    {
        WindowFixture f;
        frmword& w = *f.window;
        giveDocument(f, QStringLiteral("text"), f.path(QStringLiteral("own.rtf")));
        f.rt().saveWriter = [](QIODevice&, const QByteArray&) { return qint64(-1); };
        script(f, {"file:b.txt:2", "OK"});
        f.trigger("Saveas");
        QCOMPARE(shown(f).size(), 2);
        QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("b.txt"))));
        QCOMPARE(f.state().CurrentFile, f.path(QStringLiteral("own.rtf")));
        QCOMPARE(f.state().CurrentFileType, FileFormat::Rtf);
        QCOMPARE(w.windowTitle(), titles::startup());
        QCOMPARE(recentSlots(f), (QStringList{"", "", "", ""}));
    }

    void saveKeepsTheFilesPermissions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("owner and group read") << 0640;
        QTest::newRow("group writable") << 0664;
    }

    void saveKeepsTheFilesPermissions()
    {
        QFETCH(int, mode);
        const auto permissions = [](int m) {
            QFile::Permissions p;
            if (m & 0400)
                p |= QFile::ReadOwner | QFile::ReadUser;
            if (m & 0200)
                p |= QFile::WriteOwner | QFile::WriteUser;
            if (m & 0040)
                p |= QFile::ReadGroup;
            if (m & 0020)
                p |= QFile::WriteGroup;
            if (m & 0004)
                p |= QFile::ReadOther;
            return p;
        };
        WindowFixture f;
        const QString own = f.writeFile(QStringLiteral("a.rtf"), kOld);
        QVERIFY(QFile::setPermissions(own, permissions(mode)));
        giveDocument(f, QStringLiteral("hello world"), own);
        f.trigger("Save");
        QCOMPARE(formatOf(own), QStringLiteral("rtf"));
        QCOMPARE(QFile::permissions(own), permissions(mode));
    }

    void overwritePromptBitLeftByAnotherDialogAddsToTheOwnBox()
    {
        WindowFixture f;
        f.writeFile(QStringLiteral("a.rtf"), kOld);
        giveDocument(f, QStringLiteral("hello"));
        f.cd().Flags = 259; // as the font command leaves it
        script(f, {"file:a.rtf:1", "Yes"});
        f.trigger("Saveas");
        QCOMPARE(f.seam.shown()[0].flags, 2);
        QCOMPARE(shown(f),
                 (QStringList{"save", "box Tolvanpad: a.rtfalready exists ! Over Ride?"}));
        QCOMPARE(formatOf(f.path(QStringLiteral("a.rtf"))), QStringLiteral("rtf"));
    }

    void boxesCarryTheirButtonsAndIcons()
    {
        WindowFixture f;
        f.writeFile(QStringLiteral("a.rtf"), kOld);
        giveDocument(f, QStringLiteral("hello"));
        f.cd().CancelError = true;
        script(f, {"Escape", "OK", "file:a.rtf:1", "Cancel"});
        f.trigger("Saveas");
        giveDocument(f, QStringLiteral("hello"), f.path(QStringLiteral("a.rtf")));
        script(f, {"Cancel", "Escape", "OK"});
        f.trigger("open"); // the offer to save, then a Cancel that is reported
        script(f, {"Cancel"});
        f.trigger("exit");

        struct Expected
        {
            MsgButtons buttons;
            MsgIcon icon;
        };
        const QList<Expected> expected = {
            {MsgButtons::OKCancel, MsgIcon::Error},    // save again
            {MsgButtons::YesNoCancel, MsgIcon::Error}, // overwrite
            {MsgButtons::YesNoCancel, MsgIcon::None},  // save before replacing
            {MsgButtons::OK, MsgIcon::Error},          // Invaild Path
            {MsgButtons::YesNoCancel, MsgIcon::None},  // save before quitting
        };
        const QList<ScriptedSeam::Shown> boxes = f.seam.boxes();
        QCOMPARE(boxes.size(), expected.size());
        for (int i = 0; i < boxes.size(); ++i) {
            QCOMPARE(boxes[i].buttons, expected[i].buttons);
            QCOMPARE(boxes[i].icon, expected[i].icon);
        }
        QCOMPARE(boxes[3].text, QStringLiteral("Invaild Path "));
        QCOMPARE(boxes[3].title, QStringLiteral("Tolvanpad"));
    }
};

QTEST_MAIN(SaveCommandsTest)
#include "tst_savecommands.moc"
