/*
 * Checks that the toolbar buttons and the program icon really draw, and when themedIcon() takes an
 * icon from the desktop theme rather than from the bundled set. The theme tests build a small
 * theme in a temporary folder from the bundled drawings and point QIcon at it. Theme name and
 * search paths belong to the whole process, so init() resets the name before each test.
 */
#include "chrome/icons.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Counts the pixels that are not fully transparent; an icon that did not render has none.
int paintedPixels(const QIcon& icon, int size)
{
    const QImage image = icon.pixmap(size, size).toImage();
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return painted;
}

QStringList bundledNames()
{
    QStringList names;
    for (const QString& file : QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")}))
        names << QFileInfo(file).completeBaseName();
    return names;
}

// A theme in a folder of its own that has the given icons, drawn from the bundled ones.
void writeTheme(const QString& folder, const QStringList& names)
{
    QDir(folder).mkpath(QStringLiteral("t/scalable/apps"));
    QFile index(folder + QStringLiteral("/t/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    // Directories must name the folder made above, or Qt finds none of the icons.
    index.write("[Icon Theme]\nName=t\nDirectories=scalable/apps\n\n"
                "[scalable/apps]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    for (const QString& name : names)
        QVERIFY(QFile::copy(QStringLiteral(":/icons/%1.svg").arg(name),
                            folder + QStringLiteral("/t/scalable/apps/%1.svg").arg(name)));
}

} // namespace

class IconsTest : public QObject
{
    Q_OBJECT
private slots:
    // Registers the resource by hand, which Qt needs when it is linked in from a static library.
    void initTestCase() { Q_INIT_RESOURCE(icons); }

    // A theme name that does not exist keeps the desktop's own theme out of the results.
    void init() { QIcon::setThemeName(QStringLiteral("no-such-theme")); }

    void everyToolbarButtonDrawsAtSmallAndLargeSizes()
    {
        WindowFixture f;
        QList<QAction*> buttons = f.toolBar().actions() + f.formatBar().actions();
        int withIcons = 0;
        for (QAction* a : buttons) {
            if (a->isSeparator() || a->toolTip().isEmpty() || a->icon().isNull())
                continue;
            ++withIcons;
            // More than a tenth must be painted: at 16 pixels that is over 25 of 256.
            for (int size : {16, 32, 64})
                QVERIFY2(paintedPixels(a->icon(), size) > size * size / 10,
                         qPrintable(QStringLiteral("%1 at %2").arg(a->toolTip()).arg(size)));
        }
        // Buttons without an icon are skipped above, so the total is what catches a lost one.
        QCOMPARE(withIcons, 11 + 11);
    }

    void programIconIsBundled()
    {
        QVERIFY(paintedPixels(themedIcon(QStringLiteral("tolvanpad")), 48) > 48 * 48 / 4);
    }

    void themeThatLacksSomeIconsLeavesTheBarsToTheBundledSet()
    {
        QTemporaryDir dir;
        writeTheme(dir.path(), {QStringLiteral("document-new"), QStringLiteral("edit-cut")});
        QIcon::setThemeSearchPaths({dir.path()});
        QIcon::setThemeName(QStringLiteral("t"));
        // Shows that the theme is in force, so the empty name below is themedIcon()'s choice.
        QVERIFY(QIcon::hasThemeIcon(QStringLiteral("document-new")));
        QCOMPARE(themedIcon(QStringLiteral("document-new")).name(), QString());
    }

    void themeThatHasEveryIconIsUsed()
    {
        QTemporaryDir dir;
        QStringList all = bundledNames();
        // A theme without the program's own icon still counts as complete.
        all.removeOne(QStringLiteral("tolvanpad"));
        writeTheme(dir.path(), all);
        QIcon::setThemeSearchPaths({dir.path()});
        QIcon::setThemeName(QStringLiteral("t"));
        QCOMPARE(themedIcon(QStringLiteral("document-new")).name(), QStringLiteral("document-new"));
    }
};

QTEST_MAIN(IconsTest)
#include "tst_icons.moc"
