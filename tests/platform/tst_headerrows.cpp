// A table's header rows (\trhdr) repeat at the top of each printed page the table runs over.

#include "platform/paging/pagepainter.h"
#include "platform/rtf/rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPageLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

class HeaderRowsTest : public QObject
{
    Q_OBJECT

private slots:
    void headerRowsRepeatOnEachPrintedPage_data()
    {
        QTest::addColumn<int>("headerRows");
        QTest::newRow("a header row") << 1;
        QTest::newRow("two header rows") << 2;
        QTest::newRow("no header row") << 0;
    }

    // Used to print the headers on the first page alone.
    void headerRowsRepeatOnEachPrintedPage()
    {
        QFETCH(int, headerRows);
        // Sixteen rows of an inch, two pages' worth: few enough to be read into one table.
        QByteArray file = "{\\rtf1\\ansi ";
        for (int r = 0; r < 16; ++r)
            file += QByteArray("\\trowd\\trrh-1440") + (r < headerRows ? "\\trhdr" : "") +
                    "\\cellx3000\\cellx6000\\intbl row " + QByteArray::number(r) +
                    "\\cell b\\cell\\row ";
        file += "\\pard end\\par}";
        QTextDocument document;
        rtf::readRtf(document, file);
        QImage sheet(827, 1169, QImage::Format_RGB32);
        layOutPages(document, sheet,
                    QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {20, 20, 20, 20},
                                QPageLayout::Millimeter));
        QCOMPARE(document.pageCount(), 2);

        QTextTable* table = QTextCursor(document.firstBlock().next()).currentTable();
        QVERIFY(table);
        QCOMPARE(table->format().headerRowCount(), headerRows);
        QAbstractTextDocumentLayout* layout = document.documentLayout();
        const auto top = [&](const QTextBlock& block) {
            return layout->blockBoundingRect(block).top();
        };
        const double tableTop = top(table->cellAt(0, 0).firstCursorPosition().block());
        const double inch = (top(table->cellAt(2, 0).firstCursorPosition().block()) - tableTop) / 2;
        // The first row on the second page stands below the headers repeated there.
        const double page = document.pageSize().height();
        QTextBlock first = document.firstBlock();
        while (first.isValid() && top(first) < page)
            first = first.next();
        QVERIFY(first.isValid() && QTextCursor(first).currentTable());
        const double below = top(first) - page - tableTop;
        QVERIFY2(qAbs(below - headerRows * inch) < inch / 8,
                 qPrintable(QStringLiteral("the second page's rows start %1 below its top, not %2")
                                .arg(below)
                                .arg(headerRows * inch)));
    }
};

QTEST_MAIN(HeaderRowsTest)
#include "tst_headerrows.moc"
