/*
 * Pins down what a new user finds before touching anything: an empty untitled document, filled
 * font and size boxes, and 14 point text. Each test builds its own WindowFixture and reads the
 * window's controls and state directly, so no test depends on another having run. The last one
 * also types, to show that the starting size carries over to new text.
 */
#include "support/windowfixture.h"

#include <QComboBox>
#include <QTest>

class StartupTest : public QObject
{
    Q_OBJECT
private slots:
    void firstStartShowsTheEmptyDocument()
    {
        WindowFixture f;
        frmword& w = *f.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("untitled-tolvanpad  "));
        QCOMPARE(f.state().CurrentFile, QString());
        QCOMPARE(f.state().CurrentFileType, FileFormat::Rtf);
        QCOMPARE(f.state().LastAnswer, QStringLiteral("2"));
        QCOMPARE(f.state().FindPos, 0);
        QVERIFY(!f.state().CancelClose);
        QVERIFY(f.state().Loaded);
        QCOMPARE(f.rt().Text(), QString());
        // SelFontSize() gives an optional. An empty one is read as 0, so it fails the comparison
        // instead of being dereferenced.
        QCOMPARE(f.rt().SelFontSize().value_or(0), 14.0);
        QVERIFY(f.seam.shown().isEmpty());
    }

    void sizeBoxHoldsOneToSeventyTwo()
    {
        WindowFixture f;
        QComboBox* box = &f.sizeBox();
        QCOMPARE(box->count(), 72);
        // Entry i holds the size i + 1, from "1" at index 0 to "72" at index 71.
        for (int i = 0; i < 72; ++i)
            QCOMPARE(box->itemText(i), QString::number(i + 1));
        QCOMPARE(box->currentText(), QStringLiteral("14"));
    }

    void fontBoxIsSortedAndShowsTheDefaultFont()
    {
        WindowFixture f;
        QComboBox* box = &f.fontBox();
        QVERIFY(box->count() > 0);
        // Neighbours are compared in pairs by the locale's rules, and equal names may stand side
        // by side.
        for (int i = 1; i < box->count(); ++i)
            QVERIFY2(QString::localeAwareCompare(box->itemText(i - 1), box->itemText(i)) <= 0,
                     qPrintable(box->itemText(i - 1) + " before " + box->itemText(i)));
        QCOMPARE(box->currentText(), f.rt().Font().family());
    }

    void typedTextIsFourteenPoints()
    {
        WindowFixture f;
        RichTextControl* rt = &f.rt();
        QTest::keyClicks(rt, QStringLiteral("hello"));
        // Also after an empty paragraph, which has no characters to take a format from.
        QTest::keyClick(rt, Qt::Key_Return);
        QTest::keyClick(rt, Qt::Key_Return);
        QTest::keyClicks(rt, QStringLiteral("again"));
        // "hello" fills positions 0 to 4 and the two Returns take 5 and 6, so "again" starts at 7.
        for (int start : {0, 7}) {
            rt->setSelStart(start);
            rt->setSelLength(5);
            QCOMPARE(rt->SelFontSize().value_or(0), 14.0);
        }
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
