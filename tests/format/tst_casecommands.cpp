#include "support/windowfixture.h"

#include <QAction>
#include <QTest>

namespace {

void select(RichTextControl& rt, int start, int length)
{
    rt.setSelStart(start);
    rt.setSelLength(length);
}

// A menu entry by name, or a format bar button by its number.
void run(frmword& w, const QString& command)
{
    bool isButton = false;
    const int button = command.toInt(&isButton);
    if (isButton)
        w.Toolbar3_ButtonClick(button);
    else
        w.action(command)->trigger();
}

} // namespace

class tst_CaseCommands : public QObject
{
    Q_OBJECT

private slots:
    void changeCase_data();
    void changeCase();
    void emptySelectionChangesNothing();
    void undoRestoresTheDocument();
};

void tst_CaseCommands::changeCase_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("result");

    QTest::newRow("Upper Case") << "Uppercase"
                                << "abc 12"
                                << "ABC 12";
    QTest::newRow("Lower Case") << "LowerCase"
                                << "ABC 12"
                                << "abc 12";
    QTest::newRow("All Caps button") << "15"
                                     << "abc 12"
                                     << "ABC 12";
    QTest::newRow("Small Letters button") << "16"
                                          << "ABC 12"
                                          << "abc 12";
    QTest::newRow("accented letters up") << "Uppercase"
                                         << "été à Ölbaum"
                                         << "ÉTÉ À ÖLBAUM";
    QTest::newRow("accented letters down") << "LowerCase"
                                           << "ÉTÉ À ÖLBAUM"
                                           << "été à ölbaum";
    // One letter for one: the text keeps its length, so nothing after it moves.
    QTest::newRow("sharp s stays one letter") << "Uppercase"
                                              << "straße"
                                              << "STRAßE";
    QTest::newRow("letters beyond the basic plane") << "Uppercase"
                                                    << "𐐨x"
                                                    << "𐐀X";
    QTest::newRow("across paragraphs") << "Uppercase"
                                       << "one\ntwo"
                                       << "ONE\nTWO";
}

void tst_CaseCommands::changeCase()
{
    QFETCH(QString, command);
    QFETCH(QString, selected);
    QFETCH(QString, result);

    WindowFixture f;
    RichTextControl& rt = *f.window->RT;
    rt.setText(QStringLiteral("Xy ") + selected + QStringLiteral(" Zw"));
    select(rt, 3, int(selected.size()));

    run(*f.window, command);

    QCOMPARE(rt.Text(), QStringLiteral("Xy ") + result + QStringLiteral(" Zw"));
    QCOMPARE(rt.SelStart(), 3 + int(result.size()));
    QCOMPARE(rt.SelLength(), 0);
    // Nothing is selected now, so a second click changes nothing.
    run(*f.window, command);
    QCOMPARE(rt.Text(), QStringLiteral("Xy ") + result + QStringLiteral(" Zw"));
    QVERIFY(f.seam.shown().isEmpty());
}

void tst_CaseCommands::emptySelectionChangesNothing()
{
    WindowFixture f;
    RichTextControl& rt = *f.window->RT;
    rt.setText(QStringLiteral("abc def"));
    select(rt, 2, 0);
    rt.setSelBold(true);
    f.window->action(QStringLiteral("Uppercase"))->trigger();
    QCOMPARE(rt.Text(), QStringLiteral("abc def"));
    QCOMPARE(rt.SelStart(), 2);
}

void tst_CaseCommands::undoRestoresTheDocument()
{
    WindowFixture f;
    RichTextControl& rt = *f.window->RT;
    rt.setText(QStringLiteral("abc def"));
    select(rt, 0, 3);
    rt.setSelBold(true);
    select(rt, 4, 3);
    rt.setSelItalic(true);
    const QByteArray before = rt.TextRTF();
    f.window->action(QStringLiteral("Uppercase"))->trigger();
    QCOMPARE(rt.Text(), QStringLiteral("abc DEF"));

    f.window->action(QStringLiteral("Undo"))->trigger();
    QCOMPARE(rt.TextRTF(), before);
}

QTEST_MAIN(tst_CaseCommands)
#include "tst_casecommands.moc"
