// Real files' embedded objects come back from an open and a save: each object's class and
// data, byte for byte, with its picture as the result.

#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

class RtfCorpusObjectsTest : public QObject
{
    Q_OBJECT

private slots:
    void objectsKeepTheirData_data();
    void objectsKeepTheirData();
};

// Paths are relative to the corpus's rtf folder, and each file is expected to hold exactly one
// object.
void RtfCorpusObjectsTest::objectsKeepTheirData_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("a linked document") << "tika/testRTFEmbeddedLink.rtf";
    QTest::newRow("an embedded picture") << "RtfPipe/PictureObjectEmbed2.rtf";
    QTest::newRow("an object whose picture is in \\bin") << "tika/testBinControlWord.rtf";
}

void RtfCorpusObjectsTest::objectsKeepTheirData()
{
    QFETCH(QString, file);
    QFile in(QStringLiteral(TOLVANPAD_CORPUS_DIR "/rtf/") + file);
    // A missing file skips its row only, so the test can run without the corpus.
    if (!in.open(QIODevice::ReadOnly))
        QSKIP(qPrintable("no corpus file " + in.fileName() + " (TOLVANPAD_CORPUS_DIR)"));
    const QByteArray original = in.readAll();
    QTextDocument document;
    rtf::readRtf(document, original);
    const QByteArray written = rtf::writeRtf(document);
    // Collects the contents of the class and data groups in the order they occur.
    const auto parts = [](const QByteArray& rtf) {
        static const QRegularExpression part(
            QStringLiteral("\\{\\\\\\*\\\\obj(?:class|data)\\s*([^}]*)\\}"));
        QStringList found;
        // White space is removed because the hex data may be broken into lines at different
        // places.
        for (const auto& match : part.globalMatch(QString::fromLatin1(rtf)))
            found << match.captured(1).remove(QRegularExpression(QStringLiteral("\\s")));
        return found;
    };
    QCOMPARE(written.count("{\\object"), 1);
    // Compares number and order as well as contents, so a dropped or swapped group fails.
    QCOMPARE(parts(written), parts(original));
    // Line feeds are removed from a copy first, since one may fall between the result group and
    // its picture.
    QCOMPARE(QByteArray(written).replace('\n', "").count("{\\result {\\pict"), 1);
}

QTEST_MAIN(RtfCorpusObjectsTest)
#include "tst_rtfcorpusobjects.moc"
