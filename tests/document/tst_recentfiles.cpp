/*
 * Checks the four slots of recent files from two sides: the names stored, read with recentSlots,
 * and the entries the File menu shows, read with recentMenu. A new name goes into the first blank
 * slot; with none blank, the list moves down one and the name goes in front. The menu follows the
 * store only when it is refilled, so a test that writes slots directly goes through a restart, a
 * Save or LoadRecentFiles before it reads the menu.
 */
#include "document/filecommands.h"
#include "filefixture.h"

#include <QMenu>

using namespace filetest;

namespace {

// Found by object name among the menu's actions. recentMenu uses the result at once, so the File
// menu must hold a sep3.
QAction* sep3(const WindowFixture& f)
{
    for (QAction* a : f.menu(QStringLiteral("file"))->actions())
        if (a->objectName() == QLatin1String("sep3"))
            return a;
    return nullptr;
}

// What the File menu shows between "&Print" and "E&xit": "-" for sep3, then each shown
// entry's caption.
QStringList recentMenu(const WindowFixture& f)
{
    QStringList out;
    if (sep3(f)->isVisible())
        out << QStringLiteral("-");
    // Entries keep the number of their slot, so a hidden one leaves a gap: with slots "", A, B, C
    // the list reads f2, f3, f4.
    for (int n = 1; n <= 4; ++n)
        if (QAction* a = f.action(QStringLiteral("f%1").arg(n)); a->isVisible())
            out << QStringLiteral("f%1 %2").arg(n).arg(relative(f, a->text()));
    return out;
}

} // namespace

class RecentFilesTest : public QObject
{
    Q_OBJECT
    TemporaryHome home;

private slots:
    void openingFillsTheListThenShifts()
    {
        WindowFixture f;
        // Row i holds the slots after file i + 1 was opened.
        const QList<QStringList> expected = {
            {"A", "", "", ""},    {"A", "B", "", ""},   {"A", "B", "C", ""},
            {"A", "B", "C", "D"}, {"E", "A", "B", "C"}, // D, recorded just before E, is gone
        };
        for (const char* name : {"A", "B", "C", "D", "E"})
            f.writeFile(QString::fromLatin1(name), name);
        for (int i = 0; i < expected.size(); ++i) {
            if (i > 0)
                f.seam.answerBox(AnswerNo); // the offer to save the file opened before
            // The letter is counted up from A, so i = 4 opens E, the first name to meet a full
            // list.
            f.seam.answerFile(f.path(QString(QChar(u'A' + i))), 5);
            f.trigger("open");
            QCOMPARE(recentSlots(f), expected[i]);
        }
        QCOMPARE(recentMenu(f), (QStringList{"-", "f1 E", "f2 A", "f3 B", "f4 C"}));
    }

    void choosingAnEntryRecordsItAgain()
    {
        WindowFixture f;
        QStringList paths;
        for (const char* name : {"A", "B", "C", "D"})
            paths << f.writeFile(QString::fromLatin1(name), name);
        setSlots(f, paths);
        // The restart fills the menu from the slots just written; before it, f3 has no path to
        // open.
        f.restart();
        f.trigger("f3");
        QCOMPARE(f.rt().Text(), QStringLiteral("C"));
        // No blank slot is left, so the list shifts: D drops out, the old C moves from third to
        // fourth and a second C stands in front.
        QCOMPARE(recentSlots(f), (QStringList{"C", "A", "B", "C"}));
        QCOMPARE(recentMenu(f), (QStringList{"-", "f1 C", "f2 A", "f3 B", "f4 C"}));
    }

    void savingAgainRecordsAgain()
    {
        WindowFixture f;
        setSlots(f, {f.path(QStringLiteral("A")), f.path(QStringLiteral("B"))});
        giveDocument(f, QStringLiteral("text"), f.path(QStringLiteral("A")));
        f.trigger("Save");
        // A is already in the first slot, yet it goes into the first blank one, the third. Save
        // refills the menu itself, so no restart is needed here.
        QCOMPARE(recentSlots(f), (QStringList{"A", "B", "A", ""}));
        QCOMPARE(recentMenu(f), (QStringList{"-", "f1 A", "f2 B", "f3 A"}));
    }

    void nameIntoTheList_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("menu");

        QTest::newRow("first blank slot")
            << QStringList{"A", "", "C", ""} << "X" << QStringList{"A", "X", "C", ""}
            << QStringList{"-", "f1 A", "f2 X", "f3 C"};
        QTest::newRow("a slot of spaces is blank")
            << QStringList{"   ", "B", "", ""} << "X" << QStringList{"X", "B", "", ""}
            << QStringList{"-", "f1 X", "f2 B"};
        QTest::newRow("full list shifts")
            << QStringList{"A", "B", "C", "D"} << "X" << QStringList{"X", "A", "B", "C"}
            << QStringList{"-", "f1 X", "f2 A", "f3 B", "f4 C"};
        QTest::newRow("a name already there is recorded again")
            << QStringList{"A", "", "", ""} << "A" << QStringList{"A", "A", "", ""}
            << QStringList{"-", "f1 A", "f2 A"};
        // The empty name goes into the second slot, which was blank already, so the stored list
        // looks untouched.
        QTest::newRow("empty name with a blank slot shows nothing new")
            << QStringList{"A", "", "", ""} << "" << QStringList{"A", "", "", ""}
            << QStringList{"-", "f1 A"};
        // An empty name shifts a full list like any other: D is lost and f1 is hidden, while the
        // separator stays for the three entries left.
        QTest::newRow("empty name into a full list")
            << QStringList{"A", "B", "C", "D"} << "" << QStringList{"", "A", "B", "C"}
            << QStringList{"-", "f2 A", "f3 B", "f4 C"};
    }

    void nameIntoTheList()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, name);
        QFETCH(QStringList, after);
        QFETCH(QStringList, menu);

        WindowFixture f;
        setSlots(f, before);
        f.cd().FileName = name;
        // The name is taken from the file dialog's FileName. The slots are compared before the
        // refill, so the two steps fail separately.
        f.window->files().AddRecentFile();
        QCOMPARE(recentSlots(f), after);
        f.window->files().LoadRecentFiles();
        QCOMPARE(recentMenu(f), menu);
    }

    void menuFollowsTheStoreAtStartUp_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("menu");

        QTest::newRow("every slot blank: no separator, no entry")
            << QStringList{"", "", "", ""} << QStringList{};
        // The slot of spaces and the one with a tab are both left out, and B and D keep their
        // numbers.
        QTest::newRow("only blanks count as blank")
            << QStringList{"  ", "B", "\t", "D"} << QStringList{"-", "f2 B", "f4 D"};
        // Of the two spaces after f1, one comes from recentMenu's own format and the other from
        // the stored name.
        QTest::newRow("captions are not trimmed")
            << QStringList{" A ", "", "", ""} << QStringList{"-", "f1  A "};
        // A menu caption takes a single & as the mark of an access key, so it is doubled to be
        // shown.
        QTest::newRow("an ampersand is no access key")
            << QStringList{"R&D", "", "", ""} << QStringList{"-", "f1 R&&D"};
    }

    void menuFollowsTheStoreAtStartUp()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, menu);
        WindowFixture f;
        setSlots(f, stored);
        f.restart();
        QCOMPARE(recentMenu(f), menu);
    }

    void entryOpensThePathItShows()
    {
        WindowFixture f;
        // The caption holds this name with its & doubled, so the file is found only if the stored
        // path is opened and not the caption's text.
        const QString path = f.writeFile(QStringLiteral("R&D notes.txt"), "research");
        setSlots(f, {path});
        f.restart();
        f.trigger("f1");
        QCOMPARE(f.rt().Text(), QStringLiteral("research"));
        QCOMPARE(f.state().CurrentFile, path);
    }
};

QTEST_MAIN(RecentFilesTest)
#include "tst_recentfiles.moc"
