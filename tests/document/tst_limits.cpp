#include "filefixture.h"
#include "platform/platformerror.h"
#include "support/timebudget.h"

#include <QElapsedTimer>
#include <QFile>

using namespace filetest;

class LimitsTest : public QObject
{
    Q_OBJECT
    TemporaryHome home;

private slots:
    void documentAboveTheLimitIsRefused()
    {
        WindowFixture f;
        frmword& w = *f.window;
        const QString big = f.path(QStringLiteral("big.txt"));
        {
            // Sparse, so making it costs nothing.
            QFile file(big);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(RichTextControl::kMaxFileBytes + 1));
        }
        const QString own = f.writeFile(QStringLiteral("own.txt"), "kept");
        giveDocument(f, QStringLiteral("kept"), own, FileFormat::Text);
        QElapsedTimer clock;
        clock.start();
        f.seam.answerBox(AnswerNo);
        f.seam.answerFile(big, 4);
        f.seam.answerBox(AnswerOK);
        trigger(f, "open");
        QVERIFY2(clock.elapsed() < timeBudget(2000), qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(f.seam.boxes().constLast().text, QStringLiteral("Invaild Path "));
        QCOMPARE(w.RT->Text(), QStringLiteral("kept"));
        QCOMPARE(w.state.CurrentFile, own);

        try {
            w.RT->LoadFile(big);
            QFAIL("the file was read");
        } catch (const PlatformError& e) {
            QCOMPARE(e.message(),
                     big + QStringLiteral(": The file is larger than 64 MB, the most this "
                                          "program opens"));
        }
        QCOMPARE(w.RT->Text(), QStringLiteral("kept"));
    }
};

QTEST_MAIN(LimitsTest)
#include "tst_limits.moc"
