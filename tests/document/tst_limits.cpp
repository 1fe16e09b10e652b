/*
 * Checks that a file over a size limit is refused with the right reason and that the document
 * already open survives it. Each row's file is written to disk and picked in the open dialog after
 * the offer to save is declined. The box that follows must name the limit, and the text and its
 * own file must be as before.
 */
#include "filefixture.h"
#include "platform/platformerror.h"
#include "platform/rtf/openlimits.h"
#include "support/oversizedfile.h"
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
        QTest::addColumn<OversizedFile>("file");
        QList<std::pair<const char*, OversizedFile>> cases = {
            {"file above a gigabyte",
             {.name = "big.txt",
              .rest = rtf::MaxRtfFileBytes + 1,
              .reason = "The file is larger than 1024 MB, the most this program opens"}},
            {"text above 192 MB",
             {.name = "big.txt",
              .rest = rtf::MaxTextFileBytes + 1,
              .reason = "The file is larger than 192 MB, the most this program opens as text"}},
        };
        cases << oneCharacterTooMany();
        for (const auto& [name, file] : cases)
            QTest::newRow(name) << file;
    }

    void documentAboveTheLimitIsRefused()
    {
        QFETCH(OversizedFile, file);
        if (!file.sparse && qEnvironmentVariableIsSet("TOLVANPAD_SANITIZED"))
            QSKIP("a document of 64 MB takes too long under the sanitizers");
        WindowFixture f;
        const QString big = f.path(file.name);
        QVERIFY(writeOversized(big, file));
        const QString own = f.writeFile(QStringLiteral("own.txt"), "kept");
        giveDocument(f, QStringLiteral("kept"), own, FileFormat::Text);
        QElapsedTimer clock;
        clock.start();
        // Queued in the order Open asks: the offer to save the text already there, the file
        // dialog, then the box that reports the refusal.
        f.seam.answerBox(AnswerNo);
        f.seam.answerFile(big, 4);
        f.seam.answerBox(AnswerOK);
        f.trigger("open");
        // Just the sparse files are held to the time budget: refusing one must not take as long as
        // reading it through would.
        if (file.sparse)
            QVERIFY2(clock.elapsed() < timeBudget(2000),
                     qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(f.seam.boxes().constLast().text, QStringLiteral("Invaild Path "));
        // A missing file brings the same box text, so it is the detail that shows the size was the
        // cause.
        QVERIFY2(f.seam.boxes().constLast().detail.contains(file.reason),
                 qPrintable(f.seam.boxes().constLast().detail));
        QCOMPARE(f.rt().Text(), QStringLiteral("kept"));
        QCOMPARE(f.state().CurrentFile, own);
    }
};

QTEST_MAIN(LimitsTest)
#include "tst_limits.moc"
