/*
 * Triggers the window's script actions on selected text and checks the baseline offset the control
 * then reports, in twips. Each test builds its own WindowFixture, sets the text or RTF, makes a
 * selection and triggers actions found by name; the data functions supply the commands and the
 * offsets to expect. The tests also check what has to stay as it was: the text beside the
 * selection, the font size, bold set earlier, and the text of a saved file once it is loaded
 * again.
 */
#include "support/windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QTextCursor>

namespace {

} // namespace

class ScriptCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void offsetsAreAbsolute_data();
    void offsetsAreAbsolute();
    void offsetsSurviveSaveAndReload_data();
    void offsetsSurviveSaveAndReload();
    void undoRestoresTheBaseline();
    void offsetsOverRaisedAndLoweredRuns_data();
    void offsetsOverRaisedAndLoweredRuns();
};

void ScriptCommandsTest::offsetsAreAbsolute_data()
{
    // A list, because the rows also try commands in sequence: the last one alone decides the
    // offset. Sub Script then Super Script gives 120, not -48 + 120 = 72.
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("offset");

    QTest::newRow("Sub Script") << QStringList{"subScript"} << -48;
    QTest::newRow("Super Script") << QStringList{"SuperScript"} << 120;
    QTest::newRow("Normal after Super Script") << QStringList{"SuperScript", "Normal"} << 0;
    QTest::newRow("Sub Script then Super Script") << QStringList{"subScript", "SuperScript"} << 120;
    QTest::newRow("Super Script then Sub Script") << QStringList{"SuperScript", "subScript"} << -48;
    // Repeating a command neither adds up nor switches it off: the result is -48, not -96 or 0.
    QTest::newRow("Sub Script twice") << QStringList{"subScript", "subScript"} << -48;
}

void ScriptCommandsTest::offsetsAreAbsolute()
{
    QFETCH(QStringList, commands);
    QFETCH(int, offset);

    WindowFixture f;
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("H2O and more"));
    // All 12 characters get size 14, so the size check further down has a known value to find
    // unchanged.
    select(rt, 0, 12);
    rt.setSelFontSize(14);
    select(rt, 1, 1);
    for (const QString& command : commands)
        f.action(command)->trigger();

    QCOMPARE(rt.SelBaselineOffset(), std::optional<int>(offset));
    QCOMPARE(rt.SelFontSize(), std::optional<double>(14));
    // From the O to the end, 2 + 10 = 12: the offset must not spread past the selected digit.
    select(rt, 2, 10);
    QCOMPARE(rt.SelBaselineOffset(), std::optional<int>(0));
    QVERIFY(f.seam.shown().isEmpty());
}

void ScriptCommandsTest::offsetsSurviveSaveAndReload_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("offset");
    QTest::newRow("Sub Script") << "subScript" << -48;
    QTest::newRow("Super Script") << "SuperScript" << 120;
}

void ScriptCommandsTest::offsetsSurviveSaveAndReload()
{
    QFETCH(QString, command);
    QFETCH(int, offset);

    WindowFixture f;
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("x2 and y3"));
    // The two digits, at 1 and 8, are changed separately, which leaves the text between them, 2 to
    // 7, to be checked for offset 0.
    select(rt, 1, 1);
    f.action(command)->trigger();
    select(rt, 8, 1);
    f.action(command)->trigger();
    const QString path = f.path(QStringLiteral("offsets.rtf"));
    rt.SaveFile(path);

    f.restart();
    // The control is asked for again after the restart, and the formats checked below come from
    // loading the file.
    RichTextControl& reloaded = f.rt();
    reloaded.LoadFile(path);
    QCOMPARE(reloaded.Text(), QStringLiteral("x2 and y3"));
    // RTF keeps offsets in half-points, so -48 twips comes back as the nearest, -50.
    for (int at : {1, 8}) {
        select(reloaded, at, 1);
        const std::optional<int> back = reloaded.SelBaselineOffset();
        // The optional must hold a value before it is dereferenced below.
        QVERIFY(back);
        // A half-point is 10 twips, so rounding to the nearest moves an offset by 5 at most. 120
        // is exactly 12 half-points and needs no slack.
        QVERIFY2(std::abs(*back - offset) <= 5, qPrintable(QString::number(*back)));
    }
    select(reloaded, 2, 6);
    QCOMPARE(reloaded.SelBaselineOffset(), std::optional<int>(0));
}

void ScriptCommandsTest::undoRestoresTheBaseline()
{
    WindowFixture f;
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("H2O"));
    select(rt, 1, 1);
    // Bold is an earlier change of its own: the single Undo below must take back the script offset
    // and leave bold in place.
    rt.setSelBold(true);
    f.action(QStringLiteral("subScript"))->trigger();

    f.action(QStringLiteral("Undo"))->trigger();
    select(rt, 1, 1);
    QCOMPARE(rt.SelBaselineOffset(), std::optional<int>(0));
    QCOMPARE(rt.SelBold(), std::optional<bool>(true));
}

void ScriptCommandsTest::offsetsOverRaisedAndLoweredRuns_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("offset"); // twips of every character afterwards; -1: as they were

    QTest::newRow("Sub Script") << "subScript" << -48;
    QTest::newRow("Super Script") << "SuperScript" << 120;
    QTest::newRow("Normal") << "Normal" << 0;
    QTest::newRow("size box") << "sizebox" << -1;
}

// Runs raised and lowered by the file, in two paragraphs, all selected: each of these used to
// hang the program, walking fragments that its own first change had freed.
void ScriptCommandsTest::offsetsOverRaisedAndLoweredRuns()
{
    QFETCH(QString, command);
    QFETCH(int, offset);

    WindowFixture f;
    RichTextControl& rt = f.rt();
    rt.setTextRTF("{\\rtf1\\ansi {\\fs20\\dn1\\b w0}{\\fs20\\dn1 w1}\\par "
                  "{\\fs20\\b w2}{\\fs20\\up2\\b w3}\\par}");
    const QList<int> before = {-10, -10, -10, -10, 0, 0, 20, 20}; // w0 w1 w2 w3, per character
    f.trigger("selectall");
    if (command == QLatin1String("sizebox")) {
        // Setting the edit text does not emit activated, so the signal is sent by hand as if the
        // user had confirmed the size.
        f.sizeBox().setEditText(QStringLiteral("20"));
        emit f.sizeBox().activated(f.sizeBox().currentIndex());
    } else {
        f.trigger(qPrintable(command));
    }

    // Position 4 is the paragraph separator between w1 and w2, so it is left out.
    const QList<int> starts = {0, 1, 2, 3, 5, 6, 7, 8};
    for (int i = 0; i < starts.size(); ++i) {
        select(rt, starts[i], 1);
        const int twips = offset == -1 ? before[i] : offset;
        QCOMPARE(rt.SelBaselineOffset(), std::optional<int>(twips));
        // Qt's share of the font height must follow each run's own size.
        QTextCursor c(rt.document());
        // Without a selection, charFormat describes the character before the cursor, hence the +
        // 1.
        c.setPosition(starts[i] + 1);
        const QTextCharFormat format = c.charFormat();
        // Twips / 20 are points, and Qt wants a percentage of the font size: -48 twips at 10
        // points is -2.4 points, so -24. After the size box sets 20 points, -10 twips is -2.5
        // where it was -5.
        QCOMPARE(format.baselineOffset(), twips / 20.0 / format.fontPointSize() * 100.0);
    }
}

QTEST_MAIN(ScriptCommandsTest)
#include "tst_scriptcommands.moc"
