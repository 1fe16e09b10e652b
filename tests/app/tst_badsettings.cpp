#include "document/windowgeometry.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>

namespace {

QString iniPath(const WindowFixture& f)
{
    return QDir(f.settings->folder()).filePath(QStringLiteral("Tolvanpad.ini"));
}

void writeIni(const WindowFixture& f, const QByteArray& bytes)
{
    QDir().mkpath(f.settings->folder());
    QFile file(iniPath(f));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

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
        for (int i = 0; i < 4096; ++i)
            junk += char((i * 7919) % 256);
        QTest::newRow("binary junk") << junk << QSize(800, 600);
        QTest::newRow("truncated")
            << QByteArray("[Settings]\nMainLeft=15\nMainWid") << QSize(800, 600);
        QTest::newRow("huge and negative")
            << QByteArray(
                   "[Settings]\nMainLeft=-1e30\nMainTop=1e38\nMainWidth=1e30\nMainHeight=-500\n")
            << QSize();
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
        QVERIFY(f.window->height() >= f.window->minimumSizeHint().height());
        QVERIFY(onScreen(*f.window));
        // It still stores its geometry afterwards.
        f.window->windowGeometry().store();
    }

    void storeThatCannotBeReadOrWrittenIsNoFailure()
    {
        WindowFixture f;
        // A folder where the file should be: nothing reads, nothing writes, nothing is said.
        QVERIFY(QDir().mkpath(iniPath(f)));
        f.restart();
        QVERIFY(f.seam.shown().isEmpty());
        QCOMPARE(f.window->size(), QSize(800, 600));
        f.window->windowGeometry().store();
        f.window->close();
        QVERIFY(QFileInfo(iniPath(f)).isDir());
    }

    void longRecentEntriesStayUsable()
    {
        WindowFixture f;
        const QString longName = QStringLiteral("/tmp/") + QString(100000, QLatin1Char('x'));
        writeIni(f, "[RecFiles]\nFilename1=" + longName.toUtf8() + "\nFilename2=/tmp/short.rtf\n");
        f.restart();
        QVERIFY(f.seam.shown().isEmpty());
        QAction* f2 = f.window->action(QStringLiteral("f2"));
        QVERIFY(f2->isVisible());
        QVERIFY(f2->text().contains(QStringLiteral("short.rtf")));
        QVERIFY(f.window->action(QStringLiteral("f1"))->isVisible());
    }
};

QTEST_MAIN(BadSettingsTest)
#include "tst_badsettings.moc"
