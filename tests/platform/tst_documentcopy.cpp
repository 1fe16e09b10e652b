// The copy that is printed and the one Undo keeps of a replaced document have every format of
// the original, an empty first paragraph's included.
#include "platform/documentcopy.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

class DocumentCopyTest : public QObject
{
    Q_OBJECT
private slots:
    void copiesEveryFormat_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        // Qt's clone() left this paragraph left-aligned, without its spacing, in Qt's size.
        QTest::newRow("empty first paragraph")
            << QByteArray("\\pard\\qc\\sb400\\fs40\\par\\pard b\\par");
        QTest::newRow("first paragraph with text") << QByteArray("\\pard\\qr\\fs30 a\\par b\\par");
        QTest::newRow("table first")
            << QByteArray("\\trowd\\cellx2000\\intbl a\\cell\\row\\pard b\\par");
        QTest::newRow("empty list item first")
            << QByteArray("{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fs30\\par\\pard b\\par");
        QTest::newRow("empty item first of a longer list")
            << QByteArray("{\\*\\pn\\pnlvlbody\\pndec}\\par{\\*\\pn\\pnlvlbody\\pndec}b\\par");
    }
    void copiesEveryFormat()
    {
        QFETCH(QByteArray, rtf);
        QTextDocument doc;
        rtf::readRtf(doc, "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0 " + rtf + "}");
        const std::unique_ptr<QTextDocument> copy = copyOfDocument(doc);
        QCOMPARE(rtf::writeRtf(*copy), rtf::writeRtf(doc));
    }
};

QTEST_MAIN(DocumentCopyTest)
#include "tst_documentcopy.moc"
