#include "platform/twips.h"
#include "support/windowfixture.h"

#include <QTest>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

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

    // A list item's marker hangs where the file puts it, here half an inch left of the text at
    // the edge: it used to be cut off.
    void listMarkersAreShownWhole()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.LoadFile(
            f.writeFile(QStringLiteral("marker.rtf"),
                        "{\\rtf1\\ansi{\\*\\pn\\pnlvlbody\\pndec}\\li0\\fi-720 Item\\par}"));
        const QTextDocument& doc = *rt.document();
        QVERIFY(doc.firstBlock().textList());
        QCOMPARE(doc.rootFrame()->frameFormat().leftMargin(),
                 doc.documentMargin() + twipsToDocument(720));
    }

    // A table that stands out left by its cells' padding, as word processors write them: its
    // first column's left edge was cut off.
    void tablesStandingOutAreShownWhole()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.LoadFile(f.writeFile(QStringLiteral("table.rtf"),
                                "{\\rtf1\\ansi\\trowd\\trgaph108\\trleft-108\\cellx2000\\cellx4000"
                                "\\pard\\intbl One\\cell Two\\cell\\row\\pard After\\par}"));
        const QTextDocument& doc = *rt.document();
        const auto* table = qobject_cast<QTextTable*>(doc.rootFrame()->childFrames().value(0));
        QVERIFY(table);
        QVERIFY(table->format().leftMargin() < 0);
        QCOMPARE(doc.rootFrame()->frameFormat().leftMargin(),
                 doc.documentMargin() - table->format().leftMargin());
    }
};

QTEST_MAIN(HangingIndentTest)
#include "tst_hangingindent.moc"
