/*
 * Checks how the window's place and size travel between pixels on the screen and twips in the
 * settings store. Tests that restore put values into the store and restart, then look at the new
 * window; tests that save move or resize a shown window and read the keys back. The Main keys
 * carry the geometry from one run to the next, while the Min keys are written when a shown window
 * is made smaller than a threshold. Windows are exposed before their outer size is measured,
 * because the frame is not known earlier.
 */
#include "app/windowgeometry.h"
#include "support/windowfixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

const QString kApp = QStringLiteral("Tolvanpad");
const QString kSettings = QStringLiteral("Settings");

// An absent key comes back as an empty string, which the tests use to tell whether something was
// written.
QString get(WindowFixture& f, const char* key)
{
    return f.settings->GetSetting(kApp, kSettings, QString::fromLatin1(key));
}

void put(WindowFixture& f, const char* key, const QString& value)
{
    f.settings->SaveSetting(kApp, kSettings, QString::fromLatin1(key), value);
}

// Twips at the offscreen screen's 96 dpi.
int px(double twips)
{
    // An inch has 1440 twips, and 1440 / 96 is 15 twips to the pixel. So px(9000) is 600 and
    // px(8700) is 580.
    return int(std::lround(twips / 15.0));
}

} // namespace

class WindowGeometryTest : public QObject
{
    Q_OBJECT
private slots:
    void restoresStoredValuesOrDefaults_data()
    {
        QTest::addColumn<QStringList>("stored"); // left, top, width, height; "-" absent
        QTest::addColumn<QRect>("expected");
        QTest::newRow("empty store") << QStringList{"-", "-", "-", "-"} << QRect(0, 0, 800, 600);
        // Divided by 15, these values give 100, 50, 700 and 500 pixels.
        QTest::newRow("stored") << QStringList{"1500", "750", "10500", "7500"}
                                << QRect(100, 50, 700, 500);
        // Each key falls back alone: "abc" gives left 0 and the empty width gives 800, while the
        // good top and height still count as 50 and 500.
        QTest::newRow("not numbers fall back per key")
            << QStringList{"abc", "750", "", "7500"} << QRect(0, 50, 800, 500);
        // Fractions and exponents are accepted: 1500.5 / 15 rounds to 100, and 1.2E+04 is 12000
        // twips, or 800 pixels.
        QTest::newRow("single precision text")
            << QStringList{"1500.5", "750", "1.2E+04", "9000"} << QRect(100, 50, 800, 600);
    }

    void restoresStoredValuesOrDefaults()
    {
        QFETCH(QStringList, stored);
        QFETCH(QRect, expected);
        WindowFixture f;
        const char* keys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
        // A "-" leaves the key out of the store altogether, which is a different case from storing
        // an empty string.
        for (int i = 0; i < 4; ++i)
            if (stored[i] != QLatin1String("-"))
                put(f, keys[i], stored[i]);
        f.restart();
        QCOMPARE(f.window->geometry(), expected);
    }

    void windowStoredOffScreenOpensOnThePrimaryScreen()
    {
        WindowFixture f;
        // -48000 twips are -3200 pixels. With the default size of 800 by 600 the window would end
        // near -2400, far from a screen that starts at 0.
        put(f, "MainLeft", QStringLiteral("-48000"));
        put(f, "MainTop", QStringLiteral("-48000"));
        f.restart();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(area.intersects(f.window->geometry()));
    }

    void closeRequestStoresTheMainKeys()
    {
        WindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->setGeometry(60, 40, 700, 620);
        QCoreApplication::processEvents();
        const double left = f.window->windowGeometry().left();
        const double width = f.window->windowGeometry().width();
        f.window->close();
        QCOMPARE(get(f, "MainLeft").toDouble(), left);
        QCOMPARE(get(f, "MainWidth").toDouble(), width);
        QVERIFY(!get(f, "MainTop").isEmpty());
        QVERIFY(!get(f, "MainHeight").isEmpty());
        // The next window must get the same outer size. A frame counted when saving but not when
        // restoring, or the other way round, would make the window grow or shrink with each start.
        const QSize outer = f.window->frameGeometry().size();
        f.restart();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QTRY_COMPARE(f.window->frameGeometry().size(), outer);
    }

    void smallWindowWritesTheMinKeys_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("written");
        // 600 by 580 pixels is not yet small: the comparison is strict, and one pixel less in
        // either direction is enough to write the keys.
        QTest::newRow("exactly at both thresholds") << QSize(px(9000), px(8700)) << false;
        QTest::newRow("narrower than 9000") << QSize(px(9000) - 1, px(12000)) << true;
        QTest::newRow("lower than 8700") << QSize(px(12000), px(8700) - 1) << true;
        QTest::newRow("large") << QSize(px(12000), px(9000)) << false;
    }

    void smallWindowWritesTheMinKeys()
    {
        QFETCH(QSize, size);
        QFETCH(bool, written);
        WindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // The thresholds hold for the outer size, frame included.
        const QSize frame = f.window->frameGeometry().size() - f.window->size();
        // resize() sets the size without the frame, so the frame's share is taken off first to
        // make the outer size land exactly on the row's value.
        f.window->resize(size - frame);
        QTRY_COMPARE(f.window->frameGeometry().size(), size);
        QCOMPARE(!get(f, "MinWidth").isEmpty(), written);
        if (written) {
            QCOMPARE(get(f, "MinWidth").toDouble(), f.window->windowGeometry().width());
            QCOMPARE(get(f, "MinHeight").toDouble(), f.window->windowGeometry().height());
        }
    }

    void smallWindowAtStartUpWritesNothing()
    {
        WindowFixture f;
        // 6000 twips are 400 pixels, below both thresholds. The same size reached by resizing
        // would write the Min keys; reached by restoring, it must not.
        put(f, "MainWidth", QStringLiteral("6000"));
        put(f, "MainHeight", QStringLiteral("6000"));
        f.restart();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QTRY_COMPARE(f.window->frameGeometry().size(), QSize(400, 400));
        QVERIFY(get(f, "MinWidth").isEmpty());
    }
};

QTEST_MAIN(WindowGeometryTest)
#include "tst_windowgeometry.moc"
