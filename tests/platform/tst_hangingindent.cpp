#include "support/windowfixture.h"

#include <QTest>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>

// A first line that hangs left of its paragraph is shown whole.
class HangingIndentTest : public QObject
{
    Q_OBJECT
private slots:
    void firstLinesAreShownWhole_data()
    {
        QTest::addColumn<QByteArray>("paragraph");
        QTest::addColumn<bool>("hangs");
        QTest::newRow("hanging at the left edge") << QByteArray("\\li0\\fi-720") << true;
        QTest::newRow("hanging inside an indent") << QByteArray("\\li1440\\fi-2160") << true;
        QTest::newRow("hanging within its indent") << QByteArray("\\li1440\\fi-720") << false;
        QTest::newRow("plain") << QByteArray() << false;
    }

    void firstLinesAreShownWhole()
    {
        QFETCH(QByteArray, paragraph);
        QFETCH(bool, hangs);
        WindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        RichTextControl& rt = f.rt();
        const QByteArray words = QByteArray("Hanging first line ").repeated(12);
        rt.LoadFile(f.writeFile(QStringLiteral("hanging.rtf"),
                                "{\\rtf1\\ansi\\pard " + paragraph + " " + words + "\\par}"));
        const QTextDocument& doc = *rt.document();
        const QTextLayout* layout = doc.firstBlock().layout();
        QVERIFY(layout->lineCount() > 1);
        const double first = layout->lineAt(0).x() + layout->position().x();
        // The first line starts inside the view, at least the document margin from its edge.
        QVERIFY2(first >= doc.documentMargin() - 0.5, qPrintable(QString::number(first)));
        const double margin = doc.rootFrame()->frameFormat().leftMargin();
        if (hangs)
            QCOMPARE(first, doc.documentMargin());
        else
            QCOMPARE(margin, doc.documentMargin());

        // Plain text afterwards has the plain margin again (in a new document).
        rt.setText(QStringLiteral("Plain"));
        const QTextDocument& plain = *rt.document();
        QCOMPARE(plain.rootFrame()->frameFormat().leftMargin(), plain.documentMargin());
    }
};

QTEST_MAIN(HangingIndentTest)
#include "tst_hangingindent.moc"
