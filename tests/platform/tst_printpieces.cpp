// The copy that is printed has its long paragraphs broken into pieces: the text stays whole and
// in order, the paragraph's first-line indent and spacing stay at its ends.
#include "layoutwords.h"
#include "platform/longparagraph.h"
#include "platform/printpieces.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

class PrintPiecesTest : public QObject
{
    Q_OBJECT

private slots:
    void longParagraphsAreBrokenAfterSpaces()
    {
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("A short one."));
        QTextBlockFormat format;
        // The three values are nonzero and differ from one another, so a value that is lost,
        // repeated on a later piece or put on the wrong margin shows in the loop below.
        format.setTextIndent(30);
        format.setTopMargin(7);
        format.setBottomMargin(9);
        c.insertBlock(format);
        const QString line = words(20000);
        c.insertText(line);
        c.insertBlock(QTextBlockFormat());
        c.insertText(QStringLiteral("After."));

        breakLongParagraphs(doc);

        // Three paragraphs stand before the break. The bound allows pieces to average up to about
        // twice the piece length; the exact limit is checked for each piece in the loop.
        QVERIFY(doc.blockCount() > 3 + line.size() / (2 * LongParagraph::kPieceLength));
        QCOMPARE(doc.firstBlock().text(), QStringLiteral("A short one."));
        QCOMPARE(doc.lastBlock().text(), QStringLiteral("After."));
        QString joined;
        const QTextBlock first = doc.firstBlock().next();
        const QTextBlock last = doc.lastBlock().previous();
        // The block after the last piece is "After.", which ends the loop.
        for (QTextBlock b = first; b != last.next(); b = b.next()) {
            // A block's length counts its paragraph separator, hence the one extra.
            QVERIFY(b.length() <= LongParagraph::kPieceLength + 1);
            if (b != last)
                QVERIFY2(b.text().endsWith(QLatin1Char(' ')), qPrintable(b.text().right(20)));
            QCOMPARE(b.blockFormat().textIndent(), b == first ? 30.0 : 0.0);
            QCOMPARE(b.blockFormat().topMargin(), b == first ? 7.0 : 0.0);
            QCOMPARE(b.blockFormat().bottomMargin(), b == last ? 9.0 : 0.0);
            joined += b.text();
        }
        // A space dropped or doubled at a break would show here.
        QCOMPARE(joined, line);
    }
};

QTEST_MAIN(PrintPiecesTest)
#include "tst_printpieces.moc"
