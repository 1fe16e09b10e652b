/*
 * Drives Save and Save As through scripted dialogs and boxes and compares what was shown, what was
 * written and what the window then holds as its own file, format, title and recent list. Most
 * tests go the same way: put files in place, give the window a document, queue the answers,
 * trigger the command, then check. The answers must be queued before the trigger, because the
 * dialogs use them up while the command runs. The larger tables are lists of structs whose
 * defaults stand for the common case, so a row names only what differs.
 */
#include "filefixture.h"
#include "support/permissionsbind.h"

#include <QFile>

using namespace filetest;

namespace {

// One row of Save As: the files there before, the dialog's CancelError and the answers given,
// then what was shown and written, and the document's own file and format that follow.
struct SaveAsCase
{
    // These files are created with the old contents kOld, which is what "name=old" later compares
    // with.
    QStringList existing = {};
    bool cancelError = false;
    // "file:<name>:<entry>" picks a name under that entry of the filter list, "Escape" cancels the
    // dialog, and other words name the button pressed in a box.
    QStringList steps = {};
    // In the order they came up: "save" for the dialog, "box <title>: <text>" for a message box.
    QStringList shown = {};
    QStringList files = {}; // "name=old", "name=rtf", "name=absent" or "name=text <first line>"
    // Also decides the title and the first recent slot expected.
    QString current = {};   // "" for none
    FileFormat type = FileFormat::Rtf;
};

// One row of the save dialog's first entry: the document's format, the entry carried over from
// the last file dialog and the one the user picks (0 picks nothing, -1 cancels), then the entry
// the dialog starts on and what was written.
struct EntryCase
{
    FileFormat type = FileFormat::Rtf;
    int carried = 1;
    int picked = 0;
    int start = 1;
    QString written = {}; // "rtf", "absent" or "text <first line>"
};

// One row of Save: the document's own file there before, its format and text, the answers
// given, then what was shown and written and the name the title and the recent list show.
struct SaveCase
{
    QString own = {}; // "" for none
    FileFormat ownType = FileFormat::Rtf;
    QString text = QStringLiteral("hello world");
    QStringList steps = {};
    QStringList shown = {};
    QStringList files = {};
    QString named = {}; // "" for none
};

} // namespace

// The macro specialises a Qt template, so it stands at global scope, after the unnamed namespace
// has closed.
Q_DECLARE_METATYPE(SaveAsCase)
Q_DECLARE_METATYPE(EntryCase)
Q_DECLARE_METATYPE(SaveCase)

class SaveCommandsTest : public QObject
{
    Q_OBJECT
    TemporaryHome home;

private slots:
    void saveAsPrompts_data()
    {
        QTest::addColumn<SaveAsCase>("c");

        // The file name runs straight into "already", and the spelling here has to match the box
        // letter for letter.
        const QString over = QStringLiteral("box Tolvanpad: a.rtfalready exists ! Over Ride?");
        const QString again = QStringLiteral("box save again: Error Occured Please save again");
        // The entry picked decides the format, not the extension: a.rtf under entry 2 becomes
        // plain text and a.txt under entry 4 becomes RTF. A No to the overwrite question brings
        // the dialog back, so that row needs a second file answer.
        const QList<std::pair<const char*, SaveAsCase>> cases = {
            {"new name, TPD entry",
             {.steps = {"file:a.tpd:1"},
              .shown = {"save"},
              .files = {"a.tpd=rtf"},
              .current = "a.tpd"}},
            {"TEXT FILES entry writes plain text",
             {.steps = {"file:a.rtf:2"},
              .shown = {"save"},
              .files = {"a.rtf=text hello world"},
              .current = "a.rtf",
              .type = FileFormat::Text}},
            {"Document entry writes RTF whatever the extension",
             {.steps = {"file:a.txt:4"},
              .shown = {"save"},
              .files = {"a.txt=rtf"},
              .current = "a.txt"}},
            {"ALL FILES entry writes RTF",
             {.steps = {"file:a:5"}, .shown = {"save"}, .files = {"a=rtf"}, .current = "a"}},
            {"cancelled dialog writes nothing", {.steps = {"Escape"}, .shown = {"save"}}},
            {"empty name writes nothing", {.steps = {"file::1"}, .shown = {"save"}}},
            {"overwrite Yes replaces",
             {.existing = {"a.rtf"},
              .steps = {"file:a.rtf:1", "Yes"},
              .shown = {"save", over},
              .files = {"a.rtf=rtf"},
              .current = "a.rtf"}},
            {"overwrite No shows the dialog again",
             {.existing = {"a.rtf"},
              .steps = {"file:a.rtf:1", "No", "file:b.rtf:1"},
              .shown = {"save", over, "save"},
              .files = {"a.rtf=old", "b.rtf=rtf"},
              .current = "b.rtf"}},
            {"overwrite Cancel writes nothing",
             {.existing = {"a.rtf"},
              .steps = {"file:a.rtf:1", "Cancel"},
              .shown = {"save", over},
              .files = {"a.rtf=old"}}},
            {"CancelError on: save again, OK, then a name",
             {.cancelError = true,
              .steps = {"Escape", "OK", "file:b.rtf:2"},
              .shown = {"save", again, "save"},
              .files = {"b.rtf=text hello world"},
              .current = "b.rtf",
              .type = FileFormat::Text}},
            {"CancelError on: save again, Cancel",
             {.cancelError = true, .steps = {"Escape", "Cancel"}, .shown = {"save", again}}},
        };
        for (const auto& [name, c] : cases)
            QTest::newRow(name) << c;
    }

    // Runs one row against a document that has no file of its own, so a name in the state or the
    // title afterwards can only come from this Save As.
    void saveAsPrompts()
    {
        QFETCH(SaveAsCase, c);

        WindowFixture f;
        frmword& w = *f.window;
        for (const QString& name : c.existing)
            f.writeFile(name, kOld);
        giveDocument(f, QStringLiteral("hello world"));
        // A cancelled dialog must not fall back on the name the dialog had before.
        f.cd().FileName = f.path(QStringLiteral("before.rtf"));
        f.cd().CancelError = c.cancelError;
        script(f, c.steps);
        f.trigger("Saveas");

        QCOMPARE(shown(f), c.shown);
        QVERIFY(f.seam.allAnswered());
        checkFiles(f, c.files);
        // A failed check inside checkFiles returns from that helper only; without this the test
        // would go on and report follow-up failures.
        if (QTest::currentTestFailed())
            return;
        // With no file named in the row, the whole folder is compared instead, so a file written
        // under an unexpected name is caught as well.
        if (c.files.isEmpty())
            QCOMPARE(QDir(f.path({})).entryList(QDir::Files), c.existing);
        QCOMPARE(relative(f, f.state().CurrentFile), c.current);
        QCOMPARE(f.state().CurrentFileType, c.type);
        // Nothing was saved when current is empty, so the title must still be the one from
        // start-up.
        QCOMPARE(w.windowTitle(),
                 c.current.isEmpty() ? titles::startup() : titles::saved(f.path(c.current)));
        // An empty current gives four blank slots: a cancelled Save As records nothing.
        QCOMPARE(recentSlots(f), (QStringList{c.current, "", "", ""}));
        // Save As records the name but leaves the menu to its next refill.
        QVERIFY(!f.action(QStringLiteral("f1"))->isVisible());
    }

    void saveDialogStartsOnAnEntryOfTheDocumentsFormat_data()
    {
        QTest::addColumn<EntryCase>("c");

        constexpr FileFormat rtf = FileFormat::Rtf, text = FileFormat::Text;
        // An entry that fits the format is kept, as 1 and 5 are for RTF and 2 for text. One that
        // does not is replaced: RTF with 2 carried starts on 3, and text with 1 or 3 carried
        // starts on 2. What the user then picks still wins, even against the document's format.
        const QList<std::pair<const char*, EntryCase>> cases = {
            // Opened through "RTF Files(*.rtf)", the second entry of the open list: the second
            // of the save list is "TEXT FILES", which wrote the RTF document as plain text.
            {"RTF document, TEXT FILES carried",
             {.type = rtf, .carried = 2, .start = 3, .written = "rtf"}},
            {"RTF document, TPD Files carried",
             {.type = rtf, .carried = 1, .start = 1, .written = "rtf"}},
            {"RTF document, ALL FILES carried",
             {.type = rtf, .carried = 5, .start = 5, .written = "rtf"}},
            {"text document, RTF Files carried",
             {.type = text, .carried = 3, .start = 2, .written = "text hello"}},
            {"text document, TPD Files carried",
             {.type = text, .carried = 1, .start = 2, .written = "text hello"}},
            {"text document, TEXT FILES carried",
             {.type = text, .carried = 2, .start = 2, .written = "text hello"}},
            {"RTF document, the user picks TEXT FILES",
             {.type = rtf, .carried = 1, .picked = 2, .start = 1, .written = "text hello"}},
            {"text document, the user picks Document Files",
             {.type = text, .carried = 2, .picked = 4, .start = 2, .written = "rtf"}},
            {"cancelled: the carried entry stays",
             {.type = rtf, .carried = 2, .picked = -1, .start = 3, .written = "absent"}},
        };
        for (const auto& [name, c] : cases)
            QTest::newRow(name) << c;
    }

    void saveDialogStartsOnAnEntryOfTheDocumentsFormat()
    {
        QFETCH(EntryCase, c);

        WindowFixture f;
        giveDocument(f, QStringLiteral("hello"), {}, c.type);
        // Stands for the entry an earlier file dialog left behind, since the commands share this
        // one dialog state.
        f.cd().FilterIndex = c.carried;
        if (c.picked < 0)
            f.seam.cancel();
        else
            f.seam.answerFile(f.path(QStringLiteral("out.rtf")), c.picked);
        f.trigger("Saveas");

        // The first thing shown is the save dialog, with the entry it started on before the answer
        // changed it.
        QCOMPARE(f.seam.shown().constFirst().filterIndex, c.start);
        // The name is out.rtf in every row, so a difference in format can only come from the
        // entry.
        QCOMPARE(formatOf(f.path(QStringLiteral("out.rtf"))), c.written);
        // A cancel puts the carried entry back: with 2 carried and the dialog started on 3, 2 is
        // left. Otherwise the picked entry stays, or the starting one if none was picked.
        QCOMPARE(f.cd().FilterIndex, c.picked < 0 ? c.carried : c.picked == 0 ? c.start : c.picked);
    }

    void save_data()
    {
        QTest::addColumn<SaveCase>("c");

        // Two ways lead to a dialog and the text shown tells them apart: Save's own question has
        // the title "save file as", while an empty document goes on to Save As, shown as plain
        // "save". An empty document with a file is written there first, so a.rtf is rewritten even
        // if Save As is then cancelled. In "b.rtf=text " the space at the end belongs to the
        // value, as the first line is empty.
        const QList<std::pair<const char*, SaveCase>> cases = {
            {"own RTF file written back",
             {.own = "a.rtf", .files = {"a.rtf=rtf"}, .named = "a.rtf"}},
            {"own text file written back as text",
             {.own = "a.txt",
              .ownType = FileFormat::Text,
              .files = {"a.txt=text hello world"},
              .named = "a.txt"}},
            {"no own file asks for a name",
             {.steps = {"file:b.rtf:1"},
              .shown = {"save save file as"},
              .files = {"b.rtf=rtf"},
              .named = "b.rtf"}},
            {"no own file, cancelled: nothing named",
             {.steps = {"Escape"}, .shown = {"save save file as"}, .files = {"before.rtf=absent"}}},
            {"empty document goes to Save As",
             {.text = "",
              .steps = {"file:b.rtf:1"},
              .shown = {"save"},
              .files = {"b.rtf=rtf"},
              .named = "b.rtf"}},
            {"empty document with own file writes it, then Save As",
             {.own = "a.rtf",
              .text = "",
              .steps = {"file:b.rtf:2"},
              .shown = {"save"},
              .files = {"a.rtf=rtf", "b.rtf=text "},
              .named = "b.rtf"}},
            {"empty document with own file, Save As cancelled",
             {.own = "a.rtf",
              .text = "",
              .steps = {"Escape"},
              .shown = {"save"},
              .files = {"a.rtf=rtf", "before.rtf=absent"},
              .named = "a.rtf"}},
        };
        for (const auto& [name, c] : cases)
            QTest::newRow(name) << c;
    }

    void save()
    {
        QFETCH(SaveCase, c);

        WindowFixture f;
        frmword& w = *f.window;
        if (!c.own.isEmpty())
            f.writeFile(c.own, kOld);
        // Without an own file the path must be an empty string; f.path of an empty name would give
        // the folder instead.
        giveDocument(f, c.text, c.own.isEmpty() ? QString() : f.path(c.own), c.ownType);
        // A name left in the dialog from before: the rows with "before.rtf=absent" check that a
        // cancel does not write to it.
        f.cd().FileName = f.path(QStringLiteral("before.rtf"));
        script(f, c.steps);
        f.trigger("Save");

        QCOMPARE(shown(f), c.shown);
        QVERIFY(f.seam.allAnswered());
        checkFiles(f, c.files);
        QCOMPARE(w.windowTitle(),
                 c.named.isEmpty() ? titles::startup() : titles::saved(f.path(c.named)));
        // Named once, even when Save As named it too.
        QCOMPARE(recentSlots(f), (QStringList{c.named, "", "", ""}));
        // Unlike Save As alone, Save refills the menu, so the entry is visible as soon as there is
        // a name.
        QCOMPARE(f.action(QStringLiteral("f1"))->isVisible(), !c.named.isEmpty());
        if (!c.named.isEmpty())
            QCOMPARE(relative(f, f.state().CurrentFile), c.named);
    }

    void failedWriteLeavesEverythingAsItWas_data()
    {
        // The word picks the set-up below; the checks after the Save are shared, apart from what
        // must be left on disk.
        QTest::addColumn<QString>("how");
        QTest::newRow("write fails part-way") << "interrupted";
        QTest::newRow("own file replaced by a folder") << "folder";
        QTest::newRow("folder made read-only") << "read-only";
    }

    // Makes the write fail in one of three ways and checks that a single error box is shown and
    // that file, text, format, title and recent list stay as they were.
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
            // A folder under the document's own name cannot be replaced by a file.
            QDir().mkpath(own);
        } else {
            f.writeFile(QStringLiteral("docs/a.txt"), kOld);
        }
        if (how == QLatin1String("interrupted")) {
            // Puts five bytes into the file and then reports failure, so a save that wrote
            // straight into a.txt would leave it cut short.
            f.rt().saveWriter = [](QIODevice& file, const QByteArray& bytes) {
                file.write(bytes.left(5));
                return qint64(-1);
            };
        }
        if (how == QLatin1String("read-only")) {
            // Without the write right no new file can be made in the folder, while a.txt in it can
            // still be read.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            QFile probe(folder + QStringLiteral("/probe"));
            // Some users, root for one, are not held back by the permissions. The save would then
            // succeed, so the row is skipped, after the probe is removed and the rights are given
            // back.
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("this user writes into read-only folders");
            }
        }
        giveDocument(f, QStringLiteral("new text"), own, FileFormat::Text);
        // One answer only, as the failure must be told once and must not lead on to another
        // question.
        f.seam.answerBox(AnswerOK);
        f.trigger("Save");
        // Done before the checks, because a failed QCOMPARE returns at once and would leave a
        // read-only folder that cannot be emptied. For the other rows it changes nothing that
        // matters.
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
            // The folder must also stay empty: nothing may be written into it in place of the
            // file.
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
        // giveDocument leaves the start-up title alone, so a different title here would mean the
        // failed save had named the document.
        QCOMPARE(w.windowTitle(), titles::startup());
        QCOMPARE(recentSlots(f), (QStringList{"", "", "", ""}));
    }

    // Entry 2 and the name b.txt would turn the document into a text file of that name. As the
    // write fails, own.rtf and RTF must both stay, or the next Save would go to a file that does
    // not exist.
    void failedSaveAsKeepsTheDocumentsOwnFile()
    {
        WindowFixture f;
        frmword& w = *f.window;
        giveDocument(f, QStringLiteral("text"), f.path(QStringLiteral("own.rtf")));
        // Fails before a single byte is written.
        f.rt().saveWriter = [](QIODevice&, const QByteArray&) { return qint64(-1); };
        script(f, {"file:b.txt:2", "OK"});
        f.trigger("Saveas");
        // The save dialog and the error box, with no second try.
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
        // The modes are octal, as for chmod: 0640 is read and write for the owner, read for the
        // group, nothing for others.
        QTest::newRow("owner and group read") << 0640;
        QTest::newRow("group writable") << 0664;
    }

    void saveKeepsTheFilesPermissions()
    {
        QFETCH(int, mode);
        // Turns the octal bits into Qt's flags. The owner's bits set the User flags too, because
        // QFile::permissions reports the current user's rights beside the owner's, and here the
        // two are the same; without them the comparison would fail. 0640 gives read and write for
        // Owner and User, and ReadGroup.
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
        // Shows that the old contents were really replaced; otherwise the permissions below could
        // match simply because nothing had been written.
        QCOMPARE(formatOf(own), QStringLiteral("rtf"));
        QCOMPARE(QFile::permissions(own), permissions(mode));
    }

    void overwritePromptBitLeftByAnotherDialogAddsToTheOwnBox()
    {
        WindowFixture f;
        f.writeFile(QStringLiteral("a.rtf"), kOld);
        giveDocument(f, QStringLiteral("hello"));
        // 259 is 256 + 2 + 1, and the save dialog below is shown with the 2 alone.
        f.cd().Flags = 259; // as the font command leaves it
        script(f, {"file:a.rtf:1", "Yes"});
        f.trigger("Saveas");
        QCOMPARE(f.seam.shown()[0].flags, 2);
        // The program's own question still comes up exactly once, so the script needs its "Yes".
        QCOMPARE(shown(f),
                 (QStringList{"save", "box Tolvanpad: a.rtfalready exists ! Over Ride?"}));
        QCOMPARE(formatOf(f.path(QStringLiteral("a.rtf"))), QStringLiteral("rtf"));
    }

    // Goes through three commands in one window and compares the boxes in the order they appeared,
    // so the scripts and the expected list have to be changed together.
    void boxesCarryTheirButtonsAndIcons()
    {
        WindowFixture f;
        f.writeFile(QStringLiteral("a.rtf"), kOld);
        giveDocument(f, QStringLiteral("hello"));
        f.cd().CancelError = true;
        // Escape brings the save again box, OK returns to the dialog, a.rtf is already there and
        // brings the overwrite box, and Cancel ends the command: two boxes.
        script(f, {"Escape", "OK", "file:a.rtf:1", "Cancel"});
        f.trigger("Saveas");
        giveDocument(f, QStringLiteral("hello"), f.path(QStringLiteral("a.rtf")));
        // The offer to save takes the Cancel, the file dialog that still follows takes the Escape,
        // and the box reporting it takes the OK.
        script(f, {"Cancel", "Escape", "OK"});
        f.trigger("open"); // the offer to save, then a Cancel that is reported
        // Cancel keeps the window open, so its boxes can be read afterwards.
        script(f, {"Cancel"});
        f.trigger("exit");

        struct Expected
        {
            MsgButtons buttons;
            MsgIcon icon;
        };
        // File dialogs are not among the boxes, so the list holds message boxes only.
        const QList<Expected> expected = {
            {MsgButtons::OKCancel, MsgIcon::Error},    // save again
            {MsgButtons::YesNoCancel, MsgIcon::Error}, // overwrite
            {MsgButtons::YesNoCancel, MsgIcon::None},  // save before replacing
            {MsgButtons::OK, MsgIcon::Error},          // Invaild Path
            {MsgButtons::YesNoCancel, MsgIcon::None},  // save before quitting
        };
        const QList<ScriptedSeam::Shown> boxes = f.seam.boxes();
        // Compared before the loop, which indexes both lists with the same i, and before boxes[3]
        // is read.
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
