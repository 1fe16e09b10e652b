/*
 * Starts the program's window over settings stores that are damaged, oversized or not regular
 * files, and checks that it comes up promptly, silently and at a usable size. Building a
 * WindowFixture already makes one window, so each test first puts something at the store's path
 * and then calls restart(), which makes the start under test. Afterwards the tests go on using
 * that window, by storing geometry, closing it or opening a document, to see that a bad store does
 * no harm later either.
 */
#include "app/windowgeometry.h"
#include "support/timebudget.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <sys/stat.h>

namespace {

QString iniPath(const WindowFixture& f)
{
    return QDir(f.settings->folder()).filePath(QStringLiteral("Tolvanpad.ini"));
}

// The folder is created first because QFile does not make missing directories. The bytes are
// flushed when the local QFile goes out of scope, so a caller can restart straight after. QVERIFY
// returns from this helper only; the calling test carries on after a failed open.
void writeIni(const WindowFixture& f, const QByteArray& bytes)
{
    QDir().mkpath(f.settings->folder());
    QFile file(iniPath(f));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One shared pixel is enough: this asks whether the window can be seen at all, not whether it
// fits.
bool onScreen(const QWidget& w)
{
    return QGuiApplication::primaryScreen()->availableGeometry().intersects(w.geometry());
}

} // namespace

class BadSettingsTest : public QObject
{
    Q_OBJECT
private slots:
    void startsWithDefaultsFromABadFile_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QSize>("size");
        QByteArray junk;
        // 7919 % 256 is 239, an odd step, so the bytes run 0, 239, 222 and so on and reach each of
        // the 256 values 16 times in 4096 bytes. The junk is the same on each run.
        for (int i = 0; i < 4096; ++i)
            junk += char((i * 7919) % 256);
        QTest::newRow("binary junk") << junk << QSize(800, 600);
        // The text stops inside a key name, so neither width nor height is there and both take
        // their defaults.
        QTest::newRow("truncated")
            << QByteArray("[Settings]\nMainLeft=15\nMainWid") << QSize(800, 600);
        // The invalid QSize tells the test to skip the exact size. Only the minimum height and the
        // place on the screen are checked for this row.
        QTest::newRow("huge and negative")
            << QByteArray(
                   "[Settings]\nMainLeft=-1e30\nMainTop=1e38\nMainWidth=1e30\nMainHeight=-500\n")
            << QSize();
        // The doubled backslashes put the escape sequences into the file as text, not as the bytes
        // they stand for.
        QTest::newRow("lists instead of numbers")
            << QByteArray("[Settings]\nMainLeft=1, 2, 3\nMainWidth=@Variant(\\0\\0\\0\\x7f)\n")
            << QSize(800, 600);
    }

    void startsWithDefaultsFromABadFile()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QSize, size);
        WindowFixture f;
        writeIni(f, contents);
        f.restart();
        QVERIFY(f.seam.shown().isEmpty());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("untitled-tolvanpad  "));
        if (size.isValid())
            QCOMPARE(f.window->size(), size);
        // For the row without an expected size this is what shows that MainHeight=-500 did not
        // produce a window too low to use.
        QVERIFY(f.window->height() >= f.window->minimumSizeHint().height());
        QVERIFY(onScreen(*f.window));
        // It still stores its geometry afterwards.
        f.window->windowGeometry().store();
    }

    void storeThatIsNoFileOfOursIsNeitherReadNorWritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << QStringLiteral("folder");
        // No window ever appeared: reading the FIFO waited for a writer.
        QTest::newRow("FIFO") << QStringLiteral("fifo");
        QTest::newRow("file of 100 MB") << QStringLiteral("huge");
        // Every save waited on it: the lock is read to see who holds it.
        QTest::newRow("lock file a FIFO") << QStringLiteral("fifo lock");
    }

    void storeThatIsNoFileOfOursIsNeitherReadNorWritten()
    {
        QFETCH(QString, kind);
        WindowFixture f;
        const QString ini = iniPath(f);
        // At 15 twips to the pixel, 6000 is 400 pixels. A window of 400 by 400 instead of 800 by
        // 600 would therefore show that the store had been read.
        const QByteArray geometry = "[Settings]\nMainWidth=6000\nMainHeight=6000\n";
        if (kind == u"folder") {
            QVERIFY(QDir().mkpath(ini));
        } else if (kind == u"fifo") {
            // mkfifo does not create parent folders, so the folder has to exist first.
            QVERIFY(QDir().mkpath(f.settings->folder()));
            QCOMPARE(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
        } else if (kind == u"fifo lock") {
            // The settings file itself is readable here and only its lock is odd, yet the defaults
            // are still expected: the store is given up as a whole.
            writeIni(f, geometry);
            QCOMPARE(::mkfifo(QFile::encodeName(ini + QStringLiteral(".lock")).constData(), 0600),
                     0);
        } else {
            writeIni(f, geometry);
            // Growing the file keeps the geometry text at its start, so reading even the first few
            // bytes would change the window's size.
            QFile file(ini);
            QVERIFY(file.resize(100 * 1024 * 1024)); // sparse: costs nothing to make
        }
        const QFileInfo before(ini);
        QElapsedTimer clock;
        clock.start();
        f.restart();
        QVERIFY2(clock.elapsed() < timeBudget(2000), qPrintable(QString::number(clock.elapsed())));
        QVERIFY(f.seam.shown().isEmpty());
        QCOMPARE(f.window->size(), QSize(800, 600));
        // Values of this run still read back; nothing reaches the disk.
        f.settings->SaveSetting(QStringLiteral("Tolvanpad"), QStringLiteral("RecFiles"),
                                QStringLiteral("Filename1"), QStringLiteral("/tmp/a.rtf"));
        QCOMPARE(f.settings->GetSetting(QStringLiteral("Tolvanpad"), QStringLiteral("RecFiles"),
                                        QStringLiteral("Filename1")),
                 QStringLiteral("/tmp/a.rtf"));
        // Geometry is stored directly and then once more by closing the window, so both ways of
        // writing run before the file is compared.
        f.window->windowGeometry().store();
        f.window->close();
        const QFileInfo after(ini);
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.lastModified(), before.lastModified());
    }

    void recentEntryLongerThanAPathCountsAsBlank()
    {
        WindowFixture f;
        // The File menu froze the program laying out a caption of 10 MB.
        const QString huge = QStringLiteral("/tmp/") + QString(10 * 1024 * 1024, QLatin1Char('x'));
        // "/tmp/" has 5 characters, so this value is exactly kMaxValueLength long and must still
        // be accepted. The one before it is far over the limit.
        const QString longest =
            QStringLiteral("/tmp/") + QString(SettingsStore::kMaxValueLength - 5, QLatin1Char('y'));
        writeIni(f, "[RecFiles]\nFilename1=" + huge.toUtf8() + "\nFilename2=" + longest.toUtf8() +
                        "\nFilename3=/tmp/short.rtf\n");
        QElapsedTimer clock;
        clock.start();
        f.restart();
        QAction* f1 = f.action(QStringLiteral("f1"));
        QAction* f2 = f.action(QStringLiteral("f2"));
        QVERIFY(!f1->isVisible());
        QVERIFY(f2->isVisible());
        QCOMPARE(f2->data().toString(), longest);
        QVERIFY(f.action(QStringLiteral("f3"))->text().contains(QStringLiteral("short")));
        QMenu* file = f.menu(QStringLiteral("file"));
        // The menu is really opened while the clock runs, because the captions are laid out for
        // showing and not just when they are set.
        file->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(file));
        file->hide();
        QVERIFY2(clock.elapsed() < timeBudget(3000), qPrintable(QString::number(clock.elapsed())));

        // The blank slot takes the next name.
        const QString doc = f.writeFile(QStringLiteral("doc.txt"), "text");
        // The answer has to be waiting before the trigger, since the command asks for its file
        // while trigger() is still running.
        f.seam.answerFile(doc, 4);
        f.action(QStringLiteral("open"))->trigger();
        QCOMPARE(f1->data().toString(), doc);
        QVERIFY(f1->isVisible());
        // The entry in f2 takes about one maximum length, so a file under three of them can no
        // longer hold the 10 MB value.
        QVERIFY(QFileInfo(iniPath(f)).size() < 3 * SettingsStore::kMaxValueLength);
    }
};

QTEST_MAIN(BadSettingsTest)
#include "tst_badsettings.moc"
