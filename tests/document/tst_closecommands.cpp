/*
 * Checks what happens when the user quits: which prompts appear, what reaches the disk, whether
 * the program ends and when the window's geometry is stored. quitPrompt runs one table of cases
 * through both the window's close and the exit command, which must behave alike there. The other
 * tests cover where the two differ, since only closing stores the geometry keys, and what a second
 * close does after a cancelled one. Each test queues its answers before it asks to quit.
 */
#include "filefixture.h"

using namespace filetest;

namespace {

const QString kApp = QStringLiteral("Tolvanpad");
const QString kSettings = QStringLiteral("Settings");

// Reads the four geometry keys in a fixed order; a key that was never stored comes back as an
// empty string.
QStringList mainKeys(const WindowFixture& f)
{
    QStringList out;
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
        out << f.settings->GetSetting(kApp, kSettings, QString::fromLatin1(key));
    return out;
}

// One empty value is enough for false, so true means that every key was written. The negation only
// says that at least one is missing.
bool allStored(const QStringList& values)
{
    for (const QString& v : values)
        if (v.isEmpty())
            return false;
    return true;
}

// One row of the quit prompt: the files there before, the document, the answers given, and
// what was shown, written and whether the program ended.
struct QuitCase
{
    // Every field has a default, so a case names only what differs. The names in a case must
    // follow the order of declaration here, as designated initializers require.
    QString own = {}; // a file there before: "a.rtf" as the document's own, "b.rtf" only proposed
    // An empty text means nothing to save, and the program ends without a prompt.
    QString text = QStringLiteral("hello");
    // With this on, cancelling the save dialog brings up the "save again" box instead of ending
    // the attempt quietly.
    bool cancelError = false;
    bool failingWrite = false;
    // Steps for script(); each one must be used up, as the test checks that no answer is left
    // over.
    QStringList steps = {};
    // Compared through shownAs(), so an entry that ends in "*" needs to match only up to the star.
    QStringList shown = {};
    QStringList files = {}; // "name=old", "name=rtf", "name=absent" or "name=text <first line>"
    bool ended = false;
};

} // namespace

// Lets QuitCase travel in a test data column. It stands outside the unnamed namespace because the
// macro specialises a Qt template.
Q_DECLARE_METATYPE(QuitCase)

class CloseCommandsTest : public QObject
{
    Q_OBJECT
    TemporaryHome home;

private slots:
    // exit2, from the close box and from the Exit entry alike.
    void quitPrompt_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QuitCase>("c");

        // shown() strips the fixture's folder from the text, which leaves the bare name a.rtf.
        const QString withFile =
            QStringLiteral("box save as: do you want to save the document as a.rtf");
        const QString withoutFile =
            QStringLiteral("box save as: do you want to save the document  ");
        const QString overB = QStringLiteral("box Save as: b.rtfalready exists ! Over Ride?");
        const QString again = QStringLiteral("box save again: Error Occured Please save again");
        // The star stands for the system's reason after the file name: an actual text that begins
        // with "box Tolvanpad: The document was not saved.", a blank line and "a.rtf" counts as
        // equal.
        const QString failed =
            QStringLiteral("box Tolvanpad: The document was not saved.\n\na.rtf*");
        // In the "file:" steps the last number is the dialog entry, which decides the format
        // written: c.txt with entry 2 becomes text, b.rtf and c.rtf with entry 1 become RTF.
        const QList<std::pair<const char*, QuitCase>> cases = {
            {"empty document ends at once",
             {.own = "a.rtf", .text = "", .files = {"a.rtf=old"}, .ended = true}},
            {"own file, Yes writes it and ends",
             {.own = "a.rtf",
              .steps = {"Yes"},
              .shown = {withFile},
              .files = {"a.rtf=rtf"},
              .ended = true}},
            {"own file, No ends without writing",
             {.own = "a.rtf",
              .steps = {"No"},
              .shown = {withFile},
              .files = {"a.rtf=old"},
              .ended = true}},
            {"own file, Cancel stays",
             {.own = "a.rtf", .steps = {"Cancel"}, .shown = {withFile}, .files = {"a.rtf=old"}}},
            {"own file, Yes but the write fails: reported, stays",
             {.own = "a.rtf",
              .failingWrite = true,
              .steps = {"Yes", "OK"},
              .shown = {withFile, failed},
              .files = {"a.rtf=old"}}},
            {"no own file, Yes and a new name writes and ends",
             {.steps = {"Yes", "file:c.txt:2"},
              .shown = {withoutFile, "save"},
              .files = {"c.txt=text hello"},
              .ended = true}},
            {"no own file, Yes, dialog cancelled: nothing written, stays",
             {.steps = {"Yes", "Escape"},
              .shown = {withoutFile, "save"},
              .files = {"b.rtf=absent"}}},
            {"no own file, existing name, No then Cancel",
             {.own = "b.rtf",
              .steps = {"Yes", "file:b.rtf:1", "No", "Escape"},
              .shown = {withoutFile, "save", overB, "save"},
              .files = {"b.rtf=old"}}},
            {"no own file, existing name, Yes replaces and ends",
             {.own = "b.rtf",
              .steps = {"Yes", "file:b.rtf:1", "Yes"},
              .shown = {withoutFile, "save", overB},
              .files = {"b.rtf=rtf"},
              .ended = true}},
            {"no own file, No ends", {.steps = {"No"}, .shown = {withoutFile}, .ended = true}},
            {"no own file, Cancel stays", {.steps = {"Cancel"}, .shown = {withoutFile}}},
            {"CancelError on: a failed dialog is never followed by a write",
             {.cancelError = true,
              .steps = {"Yes", "Escape", "Cancel"},
              .shown = {withoutFile, "save", again},
              .files = {"b.rtf=absent"}}},
            {"CancelError on, existing name: overwrite Yes asks to save again",
             {.own = "b.rtf",
              .cancelError = true,
              .steps = {"Yes", "Escape", "Yes", "Cancel"},
              .shown = {withoutFile, "save", overB, again},
              .files = {"b.rtf=old"}}},
            {"CancelError on: save again OK, then a name",
             {.cancelError = true,
              .steps = {"Yes", "Escape", "OK", "file:c.rtf:1"},
              .shown = {withoutFile, "save", again, "save"},
              .files = {"b.rtf=absent", "c.rtf=rtf"},
              .ended = true}},
        };
        // Each case gives two rows, such as "close: own file, Cancel stays" and "exit: own file,
        // Cancel stays".
        for (const char* via : {"close", "exit"})
            for (const auto& [name, c] : cases)
                QTest::addRow("%s: %s", via, name) << QString::fromLatin1(via) << c;
    }

    void quitPrompt()
    {
        QFETCH(QString, via);
        QFETCH(QuitCase, c);

        WindowFixture f;
        // "a.rtf" is the document's own file; "b.rtf" only the name the dialog proposes.
        if (!c.own.isEmpty())
            f.writeFile(c.own, kOld);
        giveDocument(f, c.text, c.own == QLatin1String("a.rtf") ? f.path(c.own) : QString());
        // This proposed name matters even when the dialog is cancelled. With CancelError on,
        // Escape leads to the overwrite box if b.rtf exists, and straight to the "save again" box
        // if it doesn't.
        f.cd().FileName = f.path(QStringLiteral("b.rtf"));
        f.cd().CancelError = c.cancelError;
        // A writer that returns -1 reports failure without writing a byte, so no full or read-only
        // disk is needed.
        if (c.failingWrite)
            f.rt().saveWriter = [](QIODevice&, const QByteArray&) { return qint64(-1); };
        script(f, c.steps);
        // close() tells whether the window closed. The exit command returns nothing, so for it the
        // programEnded check below has to do.
        if (via == QLatin1String("close"))
            QCOMPARE(f.window->close(), c.ended);
        else
            f.trigger("exit");

        QCOMPARE(shownAs(f, c.shown), c.shown);
        QVERIFY(f.seam.allAnswered());
        QCOMPARE(f.programEnded, c.ended);
        checkFiles(f, c.files);
        // The text must survive every outcome, including those that save it and end the program.
        QCOMPARE(f.rt().Text(), c.text);
    }

    void closeStoresTheMainKeysBeforeThePrompt_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("prompt cancelled") << int(AnswerCancel);
        QTest::newRow("prompt ends the program") << int(AnswerNo);
    }

    void closeStoresTheMainKeysBeforeThePrompt()
    {
        QFETCH(int, answer);
        WindowFixture f;
        giveDocument(f, QStringLiteral("hello"));
        // The keys must be missing beforehand, or finding them after the close would prove
        // nothing.
        QVERIFY(!allStored(mainKeys(f)));
        f.seam.answerBox(answer);
        f.window->close();
        // Ending the program runs no unload, so the close request itself stored them.
        QVERIFY(allStored(mainKeys(f)));
        // Both answers store the keys, but only No ends the program.
        QCOMPARE(f.programEnded, answer == AnswerNo);
    }

    void cancelledCloseDoesNotRefuseTheNextOne()
    {
        WindowFixture f;
        frmword& w = *f.window;
        giveDocument(f, QStringLiteral("hello"));
        // One answer for one close. The second close asks again and takes its answers from the
        // script queued after this.
        f.seam.answerBox(AnswerCancel);
        QVERIFY(!w.close());
        QVERIFY(!f.programEnded);
        // Saved under a new name: the document is safe, so the close goes ahead.
        script(f, {"Yes", "file:new.rtf:1"});
        QVERIFY(w.close());
        QVERIFY(f.programEnded);
        QCOMPARE(formatOf(f.path(QStringLiteral("new.rtf"))), QStringLiteral("rtf"));
    }

    void cancelledCloseThenNoCloses()
    {
        WindowFixture f;
        // Only the path is set and a.rtf is never created. That is enough, because neither Cancel
        // nor No writes the document.
        giveDocument(f, QStringLiteral("hello"), f.path(QStringLiteral("a.rtf")));
        f.seam.answerBox(AnswerCancel);
        QVERIFY(!f.window->close());
        f.seam.answerBox(AnswerNo);
        QVERIFY(f.window->close());
        QVERIFY(f.programEnded);
    }

    void exitStoresNoGeometry()
    {
        WindowFixture f;
        // The document is empty, so no prompt appears and no answer is queued.
        f.trigger("exit");
        QVERIFY(f.programEnded);
        // Compared key by key, since !allStored() would also pass if just one of the four were
        // missing.
        QCOMPARE(mainKeys(f), (QStringList{"", "", "", ""}));
    }
};

QTEST_MAIN(CloseCommandsTest)
#include "tst_closecommands.moc"
