/*
 * Triggers the word wrap entry a given number of times and checks its tick, the control's right
 * margin and the wrap mode that goes with that margin. Each row starts from a new fixture, so its
 * values count from the starting state.
 */
#include "support/windowfixture.h"

#include <QAction>
#include <QTest>

class WordWrapTest : public QObject
{
    Q_OBJECT

private slots:
    void clicksAlternateTheMargin_data();
    void clicksAlternateTheMargin();
};

void WordWrapTest::clicksAlternateTheMargin_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<double>("margin");

    QTest::newRow("at start") << 0 << true << 0.0;
    QTest::newRow("one click") << 1 << false << 90000.0;
    // Ticked again, yet the margin is 12000 and not the 0 of the start, so a fixed wrap width is
    // expected here too.
    QTest::newRow("two clicks") << 2 << true << 12000.0;
    QTest::newRow("three clicks") << 3 << false << 90000.0;
}

void WordWrapTest::clicksAlternateTheMargin()
{
    QFETCH(int, clicks);
    QFETCH(bool, checked);
    QFETCH(double, margin);

    WindowFixture f;
    QAction* entry = f.action(QStringLiteral("WordWarp"));
    RichTextControl& rt = f.rt();
    for (int i = 0; i < clicks; ++i)
        entry->trigger();

    QCOMPARE(entry->isChecked(), checked);
    QCOMPARE(rt.RightMargin(), margin);
    // A positive margin is in twips and the wrap width in pixels, hence the conversion; 0 means
    // wrapping at the widget's edge.
    if (margin > 0) {
        QCOMPARE(rt.lineWrapMode(), QTextEdit::FixedPixelWidth);
        QCOMPARE(rt.lineWrapColumnOrWidth(), rt.twipsToPixelsX(margin));
    } else {
        QCOMPARE(rt.lineWrapMode(), QTextEdit::WidgetWidth);
    }
    QVERIFY(f.seam.shown().isEmpty());
}

QTEST_MAIN(WordWrapTest)
#include "tst_wordwrap.moc"
