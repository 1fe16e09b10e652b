/*
 * Tests the help guide: where it is installed, how the help window shows it, and whether its text
 * covers the captions of the program's menus and toolbars. The path from helpFile() serves both
 * the viewer tests and guideText(), which gathers the pages lying beside that file. Tests that go
 * through the program use WindowFixture, whose seam takes the place of the dialogs and records
 * what was shown. An answer or expectation is queued on the seam before the command runs, because
 * the request arrives during that call.
 */
#include "chrome/printhelpcommands.h"
#include "platform/fixedpaths.h"
#include "platform/helpviewer.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>

namespace {

QString helpFile()
{
    return fixedpaths::map(QStringLiteral("D:\\TOLDEV\\TOLVANPAD.HLP"));
}

// All the guide's pages as the reader sees them, without markup.
QString guideText()
{
    QString all;
    const QDir dir = QFileInfo(helpFile()).absoluteDir();
    for (const QString& name : dir.entryList({QStringLiteral("*.html")})) {
        QFile f(dir.filePath(name));
        // A page that cannot be read is passed over; captions found in no other page then turn up
        // as missing in the menu test.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QTextDocument page;
        page.setHtml(QString::fromUtf8(f.readAll()));
        all += page.toPlainText() + QLatin1Char('\n');
    }
    // Line breaks and runs of blanks become single spaces, so a caption wrapped over two lines in
    // a page is still found.
    return all.simplified();
}

// What the user reads on a menu entry: the access-key mark gone, outer blanks ignored.
QString shownCaption(QString caption)
{
    // Every ampersand goes, so "Paste &Special" becomes "Paste Special".
    return caption.remove(QLatin1Char('&')).trimmed();
}

// Adds the captions of a menu and, by calling itself, of its submenus; a submenu's own caption
// comes before its entries.
void collectEntries(QMenu* menu, QStringList& captions)
{
    static const QRegularExpression recentFile(QStringLiteral("^f[1-4]$"));
    for (QAction* a : menu->actions()) {
        // The recent-file entries show paths; a hidden entry is nothing the user meets.
        if (a->isSeparator() || !a->isVisible() || recentFile.match(a->objectName()).hasMatch())
            continue;
        captions << shownCaption(a->text());
        if (a->menu())
            collectEntries(a->menu(), captions);
    }
}

} // namespace

class HelpTest : public QObject
{
    Q_OBJECT
private slots:
    void theGuideIsInstalledBesideTheProgram()
    {
        QCOMPARE(helpFile(), fixedpaths::helpFile());
        // Checked first because canonicalFilePath() is empty for a missing file, and two empty
        // paths would compare as equal below.
        QVERIFY2(QFileInfo(helpFile()).isFile(), qPrintable(helpFile()));
        QCOMPARE(QFileInfo(helpFile()).canonicalFilePath(),
                 QFileInfo(QStringLiteral(TOLVANPAD_BIN_DIR "/../share/tolvanpad/help/index.html"))
                     .canonicalFilePath());
    }

    void helpTopicsOpensTheGuideAtItsContents()
    {
        WindowFixture f;
        f.seam.expectHelp();
        f.action(QStringLiteral("Helptopics"))->trigger();
        QCOMPARE(f.seam.shown().size(), 1);
        const auto& help = f.seam.shown().constFirst();
        QCOMPARE(help.kind, QStringLiteral("help"));
        QCOMPARE(help.fileName, helpFile());
        QCOMPARE(help.flags, 11);
        QCOMPARE(f.action(QStringLiteral("Helptopics"))->shortcut(), QKeySequence(Qt::Key_F1));
    }

    void theHelpWindowOpensAtItsContentsList()
    {
        HelpViewer viewer;
        viewer.openAt(helpFile(), 11);
        QTreeWidget* contents = viewer.contents();
        // The next check leans on this one: in an empty tree currentItem() and topLevelItem(0)
        // would both be null and so equal.
        QVERIFY(contents->topLevelItemCount() > 5);
        QCOMPARE(contents->currentItem(), contents->topLevelItem(0));
        QCOMPARE(viewer.browser()->source(), QUrl::fromLocalFile(helpFile()));

        // Every topic leads to a page of the guide, and choosing it shows that page.
        int topics = 0;
        for (QTreeWidgetItemIterator it(contents); *it; ++it, ++topics) {
            const QUrl url = (*it)->data(0, Qt::UserRole).toUrl();
            QVERIFY2(QFileInfo(url.toLocalFile()).isFile(), qPrintable(url.toString()));
            // The signal is emitted directly, so the item needs no mouse click and the window need
            // not be shown.
            emit contents->itemClicked(*it, 0);
            QCOMPARE(viewer.browser()->source().adjusted(QUrl::RemoveFragment),
                     url.adjusted(QUrl::RemoveFragment));
            // A source address alone does not show that the page loaded, so its text is looked at
            // as well.
            QVERIFY(!viewer.browser()->toPlainText().trimmed().isEmpty());
        }
        QVERIFY(topics > contents->topLevelItemCount()); // sections hang under their topics

        // Opening again goes back to the contents.
        viewer.openAt(helpFile(), 11);
        QCOMPARE(contents->currentItem(), contents->topLevelItem(0));
    }

    // The window was 860 pixels wide whatever the screen, so part of it lay off a small one.
    void theHelpWindowOpensOnTheScreen()
    {
        HelpViewer viewer;
        viewer.openAt(helpFile(), 11);
        // The frame around the window is known only once the window system has shown it.
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        const QRect area = viewer.screen()->availableGeometry();
        QVERIFY2(area.contains(viewer.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 on a screen of %5x%6")
                                .arg(viewer.frameGeometry().x())
                                .arg(viewer.frameGeometry().y())
                                .arg(viewer.frameGeometry().width())
                                .arg(viewer.frameGeometry().height())
                                .arg(area.width())
                                .arg(area.height())));
    }

    void everyMenuEntryAndToolbarButtonIsInTheGuide()
    {
        WindowFixture f;
        QStringList captions;
        for (QAction* top : f.window->menuBar()->actions()) {
            captions << shownCaption(top->text());
            collectEntries(top->menu(), captions);
        }
        // These two show that the walk really collected entries; an empty list would pass the
        // check below.
        QVERIFY(captions.contains(QStringLiteral("Paste Special")));
        QVERIFY(captions.contains(QStringLiteral("Super Script")));
        for (QToolBar* bar : {&f.toolBar(), &f.formatBar()})
            for (QAction* a : bar->actions())
                if (!a->toolTip().isEmpty() && !a->isSeparator() && a->isVisible())
                    captions << a->toolTip();

        const QString guide = guideText();
        QStringList missing;
        for (const QString& caption : captions)
            if (!guide.contains(caption))
                missing << caption;
        QCOMPARE(missing, QStringList());
    }

    void aMissingHelpFileIsReported()
    {
        WindowFixture f;
        const QString missing = f.path(QStringLiteral("gone/index.html"));
        f.seam.answerBox(1);
        // Run with a path of its own, since the Helptopics entry opens the installed guide, which
        // exists.
        f.window->actions().run(QStringLiteral("Helptopics_Click"),
                                [&] { f.window->printHelp().showHelp(missing); });
        QCOMPARE(f.seam.shown().size(), 1);
        const auto& box = f.seam.shown().constFirst();
        QCOMPARE(box.kind, QStringLiteral("box"));
        QCOMPARE(box.icon, MsgIcon::Error);
        QVERIFY2(box.text.contains(missing), qPrintable(box.text));
    }
};

// Q_OBJECT in a .cpp file needs moc's output included in that same file, after the class.
QTEST_MAIN(HelpTest)
#include "tst_help.moc"
