// The shapes of file that used to freeze the window: each opens in a time proportional to its
// size while the event loop goes on answering. Apart from the other open tests because these
// files take too long under the sanitizers.
#include "filefixture.h"
#include "support/timebudget.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

using namespace filetest;

namespace {

QByteArray fontTable(int n)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (int i = 0; i < n; ++i)
        rtf += "{\\f" + QByteArray::number(i) + " Family " + QByteArray::number(i) + ";}";
    rtf += "}";
    for (int i = 0; i < n; ++i)
        rtf += "{\\f" + QByteArray::number(i) + " word }";
    return rtf + "}";
}

QByteArray paragraphs(int n)
{
    const QByteArray one =
        "\\pard A paragraph of a few words, {\\b bold} and {\\i slanted}.\\par\n";
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Serif;}}" + one.repeated(n) + "}";
}

} // namespace

class OpenShapesTest : public QObject
{
    Q_OBJECT
    TemporaryHome home;

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet("TOLVANPAD_SANITIZED"))
            QSKIP("files of tens of megabytes take too long under the sanitizers");
    }

    void opensInTimeWhileTheWindowAnswers_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("characters"); // 0: more than a million
        // Each used to keep the window from opening or painting for minutes. Handing the
        // million empty lines to the view then still held it up 1.3-2.2 s.
        QTest::newRow("a million empty lines") << QByteArray(1000000, '\n') << 1000001;
        QTest::newRow("one line of 60 MB") << QByteArray("words ").repeated((60 << 20) / 6) << 0;
        QTest::newRow("200,000 paragraphs of RTF") << paragraphs(200000) << 0;
        QTest::newRow("16,000 fonts each used once") << fontTable(16000) << 80001;
    }

    void opensInTimeWhileTheWindowAnswers()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, characters);
        WindowFixture f;
        RichTextControl& RT = f.rt();
        const QString path = f.writeFile(QStringLiteral("shape"), bytes);
        RT.progressDelayMs = 60 * 60 * 1000; // the time is the read's, not a box's
        // Shown, as a user opens a file: the view lays out what it paints.
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longestGap = 0;
        int beats = 0;
        QTimer heartbeat;
        connect(&heartbeat, &QTimer::timeout, this, [&] {
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
            ++beats;
        });
        heartbeat.start(10);
        clock.start();
        RT.LoadFile(path);
        RT.viewport()->repaint();
        const qint64 took = clock.elapsed();
        longestGap = std::max(longestGap, took - last);
        heartbeat.stop();
        qInfo("%lld ms, %d beats, the longest gap %lld ms", took, beats, longestGap);
        // The file is read apart from the window's thread, whose timer goes on firing.
        QVERIFY2(beats > 0, qPrintable(QString::number(beats)));
        QCOMPARE(RT.document()->characterCount(),
                 characters ? characters : RT.document()->characterCount());
        if (characters == 0)
            QVERIFY(RT.document()->characterCount() > 1000000);
        // A paragraph costs the read far more than a byte does: both count in the size.
        const qint64 forSize = bytes.size() / 5000 + RT.document()->blockCount() / 125;
        QVERIFY2(took < timeBudget(3000 + forSize), qPrintable(QString::number(took)));
        // What is left to the window's thread is handing the document to the view.
        QVERIFY2(longestGap < timeBudget(2000), qPrintable(QString::number(longestGap)));
    }
};

QTEST_MAIN(OpenShapesTest)
#include "tst_openshapes.moc"
