// New: the save prompt's answers and the fixed document it loads.

#include "newopenfixture.h"

#include <QFile>
using namespace filetest;

namespace {

// One row of New: the files there before, the document, the answers given, and the document,
// files, state and dialog name that follow.
struct NewCase
{
    QString own = {}; // the document's own file, there before
    QString text = QStringLiteral("hello");
    bool fixedPresent = true; // New's fixed document
    bool cancelError = false;
    QStringList steps = {};
    QStringList shown = {};
    QStringList files = {}; // "name=old", "name=rtf", "name=absent" or "name=text <first line>"
    QString expectedText = QStringLiteral("hello");
    // Also true when the fixed file is missing: the title and background change although the text
    // is then empty.
    bool started = false; // the new document's title and white background
    // Kept only by the row that cancels with an own file. The empty document loses its own file
    // without being started.
    QString current = {};
    // The answer's number as text: the rows with an own file expect 6 after Yes and 7 after No.
    // The rows without one expect 2 whatever was answered, and so does the empty document, which
    // asks nothing, so a 2 does not by itself show a Cancel.
    QString lastAnswer = QStringLiteral("2");
    // The default is the name the test puts there beforehand, and it is still there after a plain
    // No without an own file. When New starts a document after dealing with an own file or a
    // completed save dialog, the fixed file's path replaces it, even if that file is missing.
    QString fileName = QStringLiteral("before.rtf"); // the dialog's, after New
};

} // namespace

// Lets QTest carry a row in a QVariant. The macro has to stand at global scope, so it comes after
// the unnamed namespace.
Q_DECLARE_METATYPE(NewCase)

class NewCommandTest : public QObject
{
    Q_OBJECT
    TemporaryHome home;

    void setFixedDocument(bool present)
    {
        // Removed first, so that a row without the fixed file cannot find the one an earlier row
        // wrote.
        QFile::remove(home.untitled());
        if (present) {
            // Closed at the end of this block, which puts the text on disk before New reads it.
            QFile file(home.untitled());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kFixedText.toUtf8());
        }
    }

private slots:
    void initTestCase()
    {
        // New's fixed file must come from the temporary home, never the user's own.
        QVERIFY2(home.untitled().startsWith(home.dir.path()), qPrintable(home.untitled()));
    }

    void newDocument_data()
    {
        QTest::addColumn<NewCase>("c");

        const QString withFile =
            QStringLiteral("box save as: do you want to save the document  a.rtf");
        const QString withoutFile =
            QStringLiteral("box save file as: do you want to save the document  ");
        // The trailing space belongs to the title and is compared. The save dialog that Open
        // brings up has the same words without it.
        const QString loop = QStringLiteral("save save file as ");
        const QString overB = QStringLiteral("box Save as: b.rtfalready exists ! Over Ride?");
        // Mapped: the next save dialog proposed "c:\my documents\untitled.txt" as a name.
        const QString untitled = home.untitled();

        // Rows name just what differs from the defaults, in the order of the fields. Steps and
        // shown run in parallel: in the row that ends with Cancel at the overwrite box, Yes
        // answers the prompt, b.rtf the save dialog and No the overwrite box, then b.rtf and
        // Cancel answer the second dialog and box, five answers for five things shown.
        const QList<std::pair<const char*, NewCase>> cases = {
            {"empty document: only the own file is forgotten",
             {.own = "a.rtf", .text = "", .files = {"a.rtf=old"}, .expectedText = ""}},
            {"own file, Yes writes it back, then the fixed document",
             {.own = "a.rtf",
              .steps = {"Yes"},
              .shown = {withFile},
              .files = {"a.rtf=rtf"},
              .expectedText = kFixedText,
              .started = true,
              .lastAnswer = "6",
              .fileName = untitled}},
            {"own file, No",
             {.own = "a.rtf",
              .steps = {"No"},
              .shown = {withFile},
              .files = {"a.rtf=old"},
              .expectedText = kFixedText,
              .started = true,
              .lastAnswer = "7",
              .fileName = untitled}},
            {"own file, Cancel changes nothing",
             {.own = "a.rtf",
              .steps = {"Cancel"},
              .shown = {withFile},
              .files = {"a.rtf=old"},
              .current = "a.rtf"}},
            {"no own file, Yes saves apart, then the fixed document",
             {.steps = {"Yes", "file:c.txt:2"},
              .shown = {withoutFile, loop},
              .files = {"c.txt=text hello"},
              .expectedText = kFixedText,
              .started = true,
              .fileName = untitled}},
            {"no own file, Yes, dialog cancelled: the document stays",
             {.steps = {"Yes", "Escape"},
              .shown = {withoutFile, loop},
              .files = {"before.rtf=absent"}}},
            {"no own file, CancelError on: a failed dialog ends the loop",
             {.cancelError = true,
              .steps = {"Yes", "Escape"},
              .shown = {withoutFile, loop},
              .files = {"before.rtf=absent"}}},
            {"no own file, overwrite No asks again, Cancel ends New",
             {.steps = {"Yes", "file:b.rtf:1", "No", "file:b.rtf:1", "Cancel"},
              .shown = {withoutFile, loop, overB, loop, overB},
              .files = {"b.rtf=old"},
              .fileName = "b.rtf"}},
            {"no own file, overwrite Yes replaces, then the fixed document",
             {.steps = {"Yes", "file:b.rtf:1", "Yes"},
              .shown = {withoutFile, loop, overB},
              .files = {"b.rtf=rtf"},
              .expectedText = kFixedText,
              .started = true,
              .fileName = untitled}},
            {"no own file, No starts the fixed document",
             {.steps = {"No"},
              .shown = {withoutFile},
              .expectedText = kFixedText,
              .started = true}},
            {"no own file, Cancel changes nothing", {.steps = {"Cancel"}, .shown = {withoutFile}}},
            {"fixed file missing: an empty document, nothing reported",
             {.fixedPresent = false,
              .steps = {"No"},
              .shown = {withoutFile},
              .expectedText = "",
              .started = true}},
            {"fixed file missing, own file, No",
             {.own = "a.rtf",
              .fixedPresent = false,
              .steps = {"No"},
              .shown = {withFile},
              .files = {"a.rtf=old"},
              .expectedText = "",
              .started = true,
              .lastAnswer = "7",
              .fileName = untitled}},
        };
        for (const auto& [name, c] : cases)
            QTest::newRow(name) << c;
    }

    void newDocument()
    {
        QFETCH(NewCase, c);

        setFixedDocument(c.fixedPresent);
        WindowFixture f;
        // There in each row, so that choosing b.rtf in the save dialog brings up the overwrite
        // question.
        f.writeFile(QStringLiteral("b.rtf"), kOld);
        if (!c.own.isEmpty())
            f.writeFile(c.own, kOld);
        giveDocument(f, c.text, c.own.isEmpty() ? QString() : f.path(c.own));
        // A colour New does not set, so that white afterwards proves a reset and red proves that
        // nothing was started.
        f.rt().setBackColor(kRed);
        // No such file is written here. The rows that expect it absent show that a cancelled save
        // dialog does not save under the name it held before.
        f.cd().FileName = f.path(QStringLiteral("before.rtf"));
        f.cd().CancelError = c.cancelError;
        script(f, c.steps);
        f.trigger("New");

        QCOMPARE(shown(f), c.shown);
        // An answer left over means that a dialog the row counted on never came.
        QVERIFY(f.seam.allAnswered());
        checkFiles(f, c.files);
        QCOMPARE(f.rt().Text(), c.expectedText);
        QCOMPARE(f.window->windowTitle(),
                 c.started ? QStringLiteral("untitled.txt -  tolvanpad") : titles::startup());
        QCOMPARE(f.rt().BackColor(), c.started ? kWhite : kRed);
        QCOMPARE(relative(f, f.state().CurrentFile), c.current);
        QCOMPARE(f.state().LastAnswer, c.lastAnswer);
        QCOMPARE(relative(f, f.cd().FileName), c.fileName);
        // Neither the fixed document nor a file saved on the way, such as c.txt, becomes a recent
        // entry.
        QCOMPARE(recentSlots(f), (QStringList{"", "", "", ""}));
    }

    // A file's \\deftab used to stay with New and with the plain text opened after it.
    void followingDocumentsTakeTheDefaultTabDistance_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("command");
        QTest::newRow("New") << QStringList{"No"} << "New";
        QTest::newRow("open a text file") << QStringList{"No", "file:notes.txt:4"} << "open";
    }

    void followingDocumentsTakeTheDefaultTabDistance()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, command);

        setFixedDocument(true);
        WindowFixture f;
        prepareFiles(f);
        // Taken before a file is opened, so the test does not depend on the platform's default
        // distance.
        const qreal initial = f.rt().document()->defaultTextOption().tabStopDistance();
        f.writeFile(QStringLiteral("wide.rtf"), "{\\rtf1\\ansi\\deftab2880 a\\tab b}");
        // The document is still empty, so Open makes no offer to save and the file is the single
        // answer needed.
        script(f, {"file:wide.rtf:2"});
        f.trigger("open");
        // 2880 twips are two inches, at 1440 to the inch, and two inches at 96 pixels each are
        // 192. Without this check the last one could pass even if the file's distance had never
        // been applied.
        QCOMPARE(f.rt().document()->defaultTextOption().tabStopDistance(), 192.0);
        script(f, steps);
        f.trigger(qPrintable(command));
        QVERIFY(f.seam.allAnswered());
        // Shows that the wide document really was replaced before its tab distance is judged.
        QVERIFY(f.rt().Text() != QLatin1String("a\tb"));
        QCOMPARE(f.rt().document()->defaultTextOption().tabStopDistance(), initial);
    }
};

QTEST_MAIN(NewCommandTest)
#include "tst_newcommand.moc"
