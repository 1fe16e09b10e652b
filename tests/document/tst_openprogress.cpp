// A file that takes a while to read: its progress is shown with Cancel, and a cancel or a close
// request leaves the document on screen as it was.
#include "editing/undosnapshot.h"
#include "filefixture.h"

#include <QTimer>

using namespace filetest;

namespace {

// Each repeat ends in its own \par, so 40000 repeats must come out as 40000 blocks;
// longReadShowsItsProgressAndOpens checks that number, and the two change together.
QByteArray longRtf()
{
    const QByteArray one =
        "\\pard A paragraph of a few words, {\\b bold} and {\\i slanted}.\\par\n";
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Serif;}}" + one.repeated(40000) + "}";
}

} // namespace

class OpenProgressTest : public QObject
{
    Q_OBJECT
    TemporaryHome home;

    struct Kept
    {
        WindowFixture f;
        QString own;
        QString big;
        int changes = 0;

        Kept()
        {
            own = f.writeFile(QStringLiteral("own.txt"), "kept");
            big = f.writeFile(QStringLiteral("big.rtf"), longRtf());
            giveDocument(f, QStringLiteral("before"), own, FileFormat::Text);
            // The snapshot has to be taken while the text is still "before"; the setText after it
            // gives Undo something to go back from.
            f.window->undo().TakeTextSnapshot();
            f.rt().setText(QStringLiteral("kept"));
            f.window->setWindowTitle(QStringLiteral("own.txt -  tolvanpad"));
            // Connected last, so the set-up's own setText is not counted and a change during the
            // open shows up as more than 0.
            QObject::connect(&f.rt(), &RichTextControl::Change, [this] { ++changes; });
        }

        // Undo comes at the end because it replaces the text that the first checks compare. A
        // failed QCOMPARE returns from this helper only, so the tests call it as their last step.
        void checkNothingChanged()
        {
            const RichTextControl& RT = f.rt();
            QCOMPARE(RT.Text(), QStringLiteral("kept"));
            QCOMPARE(f.state().CurrentFile, own);
            QCOMPARE(f.state().CurrentFileType, FileFormat::Text);
            QCOMPARE(f.window->windowTitle(), QStringLiteral("own.txt -  tolvanpad"));
            QCOMPARE(changes, 0);
            QVERIFY(f.seam.allAnswered());
            // Undo still goes back to the snapshot taken before.
            f.window->undo().Undo_Click();
            QCOMPARE(RT.Text(), QStringLiteral("before"));
        }
    };

private slots:
    void longReadShowsItsProgressAndOpens()
    {
        Kept k;
        RichTextControl& RT = k.f.rt();
        // With no delay the progress box comes up however fast the machine reads.
        RT.progressDelayMs = 0;
        k.f.seam.answerBox(AnswerNo);
        k.f.seam.answerFile(k.big, 2);
        k.f.seam.answerProgress();
        k.f.trigger("open");
        QVERIFY(k.f.seam.allAnswered());
        const ScriptedSeam::Shown& box = k.f.seam.shown().constLast();
        QCOMPARE(box.kind, QStringLiteral("progress"));
        QCOMPARE(box.text, QStringLiteral("Opening big.rtf"));
        QCOMPARE(k.f.state().CurrentFile, k.big);
        QCOMPARE(RT.document()->blockCount(), 40000);
    }

    void cancelledOpenKeepsTheDocument()
    {
        Kept k;
        RichTextControl& RT = k.f.rt();
        RT.progressDelayMs = 0;
        k.f.seam.answerBox(AnswerNo);
        k.f.seam.answerFile(k.big, 2);
        k.f.seam.cancelProgress();
        k.f.seam.answerBox(AnswerOK);
        k.f.trigger("open");
        QCOMPARE(k.f.seam.boxes().constLast().text, QStringLiteral("Invaild Path "));
        k.checkNothingChanged();
    }

    void closeRequestDuringTheReadStopsIt()
    {
        Kept k;
        frmword& w = *k.f.window;
        // An hour's delay keeps the progress box away, so only the close request can stop the
        // read.
        k.f.rt().progressDelayMs = 60 * 60 * 1000;
        k.f.seam.answerBox(AnswerNo);
        k.f.seam.answerFile(k.big, 2);
        k.f.seam.answerBox(AnswerOK);
        bool closed = true;
        // The timer fires once events are handled, which happens inside trigger("open"). closed
        // starts as true, so a timer that never fired fails the test too.
        QTimer::singleShot(1, &w, [&] { closed = w.close(); });
        k.f.trigger("open");
        QVERIFY(!closed);
        QVERIFY(!k.f.programEnded);
        QCOMPARE(k.f.seam.boxes().constLast().text, QStringLiteral("Invaild Path "));
        k.checkNothingChanged();
    }
};

QTEST_MAIN(OpenProgressTest)
#include "tst_openprogress.moc"
