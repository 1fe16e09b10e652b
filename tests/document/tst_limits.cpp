#include "filefixture.h"
#include "platform/platformerror.h"
#include "platform/rtf/openlimits.h"
#include "support/timebudget.h"

#include <QElapsedTimer>
#include <QFile>

using namespace filetest;

class LimitsTest : public QObject
{
    Q_OBJECT
    TemporaryHome home;

private slots:
    void documentAboveTheLimitIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("size"); // the rest: zeros, or 'a's when not sparse
        QTest::addColumn<bool>("sparse");
        QTest::addColumn<QString>("reason");
        const QString characters = QStringLiteral(
            "The document is longer than 67,108,864 characters, the most this program opens");
        QTest::newRow("file above a gigabyte")
            << "big.txt" << QByteArray() << rtf::MaxRtfFileBytes + 1 << true
            << "The file is larger than 1024 MB, the most this program opens";
        QTest::newRow("text above 192 MB")
            << "big.txt" << QByteArray() << rtf::MaxTextFileBytes + 1 << true
            << "The file is larger than 192 MB, the most this program opens as text";
        QTest::newRow("text of one character too many")
            << "long.txt" << QByteArray("a") << qint64(rtf::limits::MaxDocumentCharacters) << false
            << characters;
        QTest::newRow("RTF of one character too many")
            << "long.rtf" << QByteArray("{\\rtf1 a") << qint64(rtf::limits::MaxDocumentCharacters)
            << false << characters;
    }

    void documentAboveTheLimitIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, head);
        QFETCH(qint64, size);
        QFETCH(bool, sparse);
        QFETCH(QString, reason);
        if (!sparse && qEnvironmentVariableIsSet("TOLVANPAD_SANITIZED"))
            QSKIP("a document of 64 MB takes too long under the sanitizers");
        WindowFixture f;
        const QString big = f.path(name);
        {
            QFile file(big);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(head);
            if (sparse) // costs nothing to make
                QVERIFY(file.resize(head.size() + size));
            else
                file.write(QByteArray(size, 'a'));
        }
        const QString own = f.writeFile(QStringLiteral("own.txt"), "kept");
        giveDocument(f, QStringLiteral("kept"), own, FileFormat::Text);
        QElapsedTimer clock;
        clock.start();
        f.seam.answerBox(AnswerNo);
        f.seam.answerFile(big, 4);
        f.seam.answerBox(AnswerOK);
        f.trigger("open");
        if (sparse)
            QVERIFY2(clock.elapsed() < timeBudget(2000),
                     qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(f.seam.boxes().constLast().text, QStringLiteral("Invaild Path "));
        QVERIFY2(f.seam.boxes().constLast().detail.contains(reason),
                 qPrintable(f.seam.boxes().constLast().detail));
        QCOMPARE(f.rt().Text(), QStringLiteral("kept"));
        QCOMPARE(f.state().CurrentFile, own);
    }
};

QTEST_MAIN(LimitsTest)
#include "tst_limits.moc"
