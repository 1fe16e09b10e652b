/*
 * Checks what surrounds the document: menus, toolbars, colour swatch and status bar, and how they
 * share the window's space with the text. The first tests compare fixed tables of names, captions,
 * shortcuts and tooltips with what the window built, so a change to a menu or bar has to be made
 * in these tables too. The later ones show the window and act on it with the mouse, keys and
 * resizing. Layout follows such actions with a delay, so those tests wait for the result instead
 * of reading it at once.
 */
#include "chrome/statusbar.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// Lists a menu by object name, with a "-" in front of separators, so order and grouping are
// compared in one go. Entries that are hidden are listed as well.
QStringList entryNames(QMenu* menu)
{
    QStringList names;
    for (QAction* a : menu->actions())
        names << (a->isSeparator() ? QStringLiteral("-") + a->objectName() : a->objectName());
    return names;
}

} // namespace

class ChromeTest : public QObject
{
    Q_OBJECT
private slots:
    // Captions keep their "&" marks, so the access keys are compared along with the words. A
    // submenu appears in its parent's list under its own name only; its entries are listed by a
    // separate call, as for intent and Picture.
    void menuBarHoldsEveryMenuInOrder()
    {
        WindowFixture f;
        QStringList captions;
        for (QAction* a : f.window->menuBar()->actions())
            captions << a->text();
        QCOMPARE(captions,
                 (QStringList{"&File", "&Edit", "View", "&Format", "Insert", "&Search", "&Help"}));
        QCOMPARE(entryNames(f.menu("file")),
                 (QStringList{"New", "open", "Save", "Saveas", "-SEP", "pagesetup", "print",
                              "-sep3", "f1", "f2", "f3", "f4", "-sep2", "exit"}));
        QCOMPARE(entryNames(f.menu("edit")),
                 (QStringList{"Undo", "-SEP4", "cut", "copy", "paste", "PasteSpecial", "Delete",
                              "-sep1", "selectall", "goto", "datetime", "WordWarp"}));
        QCOMPARE(entryNames(f.menu("Format")),
                 (QStringList{"font", "ChangeCase", "intent", "background", "color"}));
        QCOMPARE(entryNames(f.menu("intent")), (QStringList{"subScript", "SuperScript", "Normal"}));
        QCOMPARE(entryNames(f.menu("Insert")), (QStringList{"FromFile", "Picture"}));
        QCOMPARE(entryNames(f.menu("Picture")), (QStringList{"FromFilePicture", "fromClipboard"}));
    }

    void entriesHaveTheirCaptionsShortcutsAndMarks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // The shortcut is compared in Qt's portable form, which reads "Ctrl+N" or "Del" whatever
        // the language of the system. An empty text means that the entry has none.
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("checked");
        QTest::newRow("New") << "New"
                             << "&New"
                             << "Ctrl+N" << false;
        QTest::newRow("open") << "open"
                              << "&Open.."
                              << "Ctrl+O" << false;
        QTest::newRow("Save") << "Save"
                              << "&Save"
                              << "Ctrl+S" << false;
        QTest::newRow("Saveas") << "Saveas"
                                << "Save as... "
                                << "" << false;
        QTest::newRow("print") << "print"
                               << "&Print"
                               << "Ctrl+P" << false;
        QTest::newRow("exit") << "exit"
                              << "E&xit"
                              << "" << false;
        QTest::newRow("Undo") << "Undo"
                              << "&Undo"
                              << "Ctrl+Z" << false;
        QTest::newRow("Delete") << "Delete"
                                << "Delete"
                                << "Del" << false;
        QTest::newRow("datetime") << "datetime"
                                  << "Date/Time"
                                  << "F5" << false;
        // The three entries with true, this one and the two bars below, are on from the start. An
        // entry that cannot be checked reports false like one that is off.
        QTest::newRow("WordWarp") << "WordWarp"
                                  << "&Word Warp"
                                  << "" << true;
        QTest::newRow("toolBar") << "toolBar"
                                 << "Tool Bar"
                                 << "" << true;
        QTest::newRow("StatusBar") << "StatusBar"
                                   << "Status Bar"
                                   << "" << true;
        QTest::newRow("font") << "font"
                              << "F&ont"
                              << "" << false;
        QTest::newRow("color") << "color"
                               << "Fore Color"
                               << "" << false;
        QTest::newRow("Find") << "Find"
                              << "Find"
                              << "Ctrl+F" << false;
        QTest::newRow("Findnext") << "Findnext"
                                  << "Find Next"
                                  << "F3" << false;
        QTest::newRow("Replace") << "Replace"
                                 << "Replace"
                                 << "Ctrl+H" << false;
        QTest::newRow("Helptopics") << "Helptopics"
                                    << "Help Topics"
                                    << "F1" << false;
        QTest::newRow("About") << "About"
                               << "About Tolvanpad"
                               << "" << false;
    }

    void entriesHaveTheirCaptionsShortcutsAndMarks()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(bool, checked);
        WindowFixture f;
        QAction* a = f.action(name);
        // A misspelt name in the table ends the row here, before the pointer is used.
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut().toString(), shortcut);
        QCOMPARE(a->isChecked(), checked);
    }

    void goToIsNeverVisible()
    {
        WindowFixture f;
        // The entry still stands in the Edit menu's expected list above, because entryNames does
        // not leave out hidden actions.
        QVERIFY(!f.action("goto")->isVisible());
    }

    void toolbarsHaveTheirButtons()
    {
        WindowFixture f;
        // An empty text marks a separator. Buttons count from 1 and the list from 0, so button 2
        // is tips1[1], "new file", and the separators are 1, 6 and 12.
        const QStringList tips1{"",       "new file", "open a file", "Save filename", "Print file",
                                "",       "undo",     "cut",         "copy",          "paste",
                                "Delete", "",         "find word",   "help"};
        QCOMPARE(f.toolBar().actions().size(), 14);
        for (int i = 1; i <= 14; ++i) {
            QAction* a = f.toolbarButton(i);
            QCOMPARE(a->isSeparator(), tips1[i - 1].isEmpty());
            if (!a->isSeparator()) {
                QCOMPARE(a->toolTip(), tips1[i - 1]);
                QVERIFY2(!a->icon().isNull(), qPrintable(tips1[i - 1]));
            }
        }
        // These are pointer comparisons: the toolbar holds the menu's own action, so enabling or
        // triggering one is the same as doing it to the other.
        QCOMPARE(f.toolbarButton(2), f.action("New"));
        QCOMPARE(f.toolbarButton(13), f.action("Find"));

        // The texts are compared letter by letter, so the spelling here has to match the bar's.
        const QStringList tips3{"",
                                "",
                                "righ alignment",
                                "left alignment",
                                "center alignment",
                                "justify",
                                "",
                                "Bullet Text",
                                "",
                                "bold text",
                                "italic text",
                                "underline text",
                                "strike through",
                                "",
                                "All Caps",
                                "Small Letters"};
        QCOMPARE(f.formatBar().actions().size(), 16);
        // A number is cast straight to FormatButton, so the enum's values must stay equal to the
        // positions on the bar. The first two positions hold no tooltip to compare and are left
        // out.
        for (int i = 3; i <= 16; ++i)
            QCOMPARE(f.formatButton(FormatButton(i))->toolTip(), tips3[i - 1]);
        QVERIFY(f.formatButton(FormatButton::AlignLeft)->isChecked());
        // Position 8 is the bullet button and 10 to 13 are bold, italic, underline and strike
        // through. They show a lasting state of the text, while All Caps does its work once and
        // has no state to show.
        for (int i : {8, 10, 11, 12, 13})
            QVERIFY(f.formatButton(FormatButton(i))->isCheckable());
        QVERIFY(!f.formatButton(FormatButton::AllCaps)->isCheckable());
        QVERIFY(f.sizeBox().parentWidget() && f.colorsButton().text() == "Colors");
        QCOMPARE(f.sizeBox().toolTip(), QStringLiteral("Font Size"));
    }

    void swatchShowsItsColour()
    {
        WindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // The painted pixel is compared, not just the palette, since a style can paint over a
        // colour that is set correctly.
        const QImage shown = f.swatch().grab().toImage();
        QCOMPARE(QColor(shown.pixel(shown.rect().center())),
                 f.swatch().palette().color(QPalette::Window));
    }

    void statusBarHasSixPanels()
    {
        WindowFixture f;
        StatusBar* bar = &f.statusBar();
        QCOMPARE(bar->panelText(2), QStringLiteral("F1 for help"));
        QCOMPARE(bar->panelText(1), QStringLiteral("CAPS"));
        QCOMPARE(bar->panelText(3), QStringLiteral("NUM"));
        QCOMPARE(bar->panelText(4), QStringLiteral("INS"));
        QCOMPARE(bar->panelText(5), QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
        QCOMPARE(bar->panelText(6), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        // Panels count from 1 to 6, and a number past the end gives null.
        QVERIFY(!bar->panel(7));
        // The Insert key switches the document to overwriting, and the panel follows.
        QVERIFY(bar->panel(4)->isEnabled());
        // The key goes to the document and not to the status bar, so the whole way from key press
        // to panel is covered.
        QTest::keyClick(&f.rt(), Qt::Key_Insert);
        QVERIFY(f.rt().overwriteMode());
        QVERIFY(!bar->panel(4)->isEnabled());
    }

    // Every button said "Opens a new document", Print and Find alike, and the text stayed
    // after the pointer had left the bar.
    void toolbarHintsNameTheButtonUnderThePointer()
    {
        WindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QToolBar& bar = f.toolBar();
        QStringList hints;
        // Positions 1, 6 and 12 are left out because they are separators and have no hint.
        for (int i : {2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14}) {
            QTest::mouseMove(bar.widgetForAction(f.toolbarButton(i)));
            hints << f.statusBar().panelText(2);
        }
        QCOMPARE(hints.first(), QStringLiteral("Opens a new document"));
        // The fourth hint belongs to button 5, Print, because the list begins with button 2.
        QCOMPARE(hints.at(3), QStringLiteral("Prints the document"));
        // A set drops duplicates, so equal sizes mean that no two buttons share a hint.
        QCOMPARE(QSet<QString>(hints.begin(), hints.end()).size(), hints.size());
        QVERIFY(!hints.contains(QStringLiteral("F1 for help")));

        // Moving onto the document takes the pointer off the bar, and the resting text has to come
        // back.
        QTest::mouseMove(&f.rt());
        QCOMPARE(f.statusBar().panelText(2), QStringLiteral("F1 for help"));
    }

    void statusBarPanelsNeverOverlap_data()
    {
        QTest::addColumn<int>("width");
        // The widths lie on both sides of 470, the point where the panels no longer all fit side
        // by side.
        for (int width : {900, 600, 470, 400, 300, 160})
            QTest::addRow("%d pixels wide", width) << width;
    }
    // Below about 470 pixels the panels used to be squeezed and write over each other.
    void statusBarPanelsNeverOverlap()
    {
        QFETCH(int, width);
        WindowFixture f;
        frmword& w = *f.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(width, w.height());
        // A window cannot be made smaller than its minimum, so a row such as 160 may end up wider
        // than asked. Waiting for the bare number would then time out.
        QTRY_COMPARE(w.width(), std::max(width, w.minimumSizeHint().width()));
        QCoreApplication::processEvents();
        StatusBar* bar = &f.statusBar();
        QList<QRect> shown;
        for (int i = 1; i <= StatusBar::kPanels; ++i) {
            QLabel* p = bar->panel(i);
            if (!p->isVisible())
                continue;
            // A panel's own position is relative to its parent, so it is mapped to the bar before
            // panels are compared with each other.
            const QRect r(p->mapTo(bar, QPoint(0, 0)), p->size());
            // Together these checks say that a panel is either hidden or shown whole: not narrower
            // than its text needs, not past the bar's edge and not on top of another.
            QVERIFY2(p->width() >= p->minimumSizeHint().width(), qPrintable(p->text()));
            // QRect's right() is left + width - 1, so a panel that ends exactly at the bar's edge
            // still passes.
            QVERIFY2(r.right() < bar->width(), qPrintable(p->text()));
            // Each panel is held against those collected before it, which covers every pair once.
            for (const QRect& other : shown)
                QVERIFY2(!r.intersects(other), qPrintable(p->text()));
            shown << r;
        }
        // Hiding all the panels would satisfy the loop without showing anything, so at least one
        // must remain, and at 900 pixels all of them.
        QVERIFY(!shown.isEmpty());
        if (width >= 900)
            QCOMPARE(shown.size(), StatusBar::kPanels);
    }

    void viewTogglesHideBarsAndTheDocumentFollows()
    {
        WindowFixture f;
        frmword& w = *f.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // All measures are taken while every bar is showing, and the bars' heights are turned into
        // twips because Top() and Height() are in twips. A hidden bar's height would be no
        // reliable figure later on.
        const double top = f.rt().Top();
        const double height = f.rt().Height();
        const double barHeight = f.rt().pixelsToTwipsY(f.toolBar().height());
        const double statusHeight = f.rt().pixelsToTwipsY(f.statusBar().height());

        f.action("toolBar")->trigger();
        QTRY_VERIFY(!f.toolBar().isVisible());
        QVERIFY(!f.action("toolBar")->isChecked());
        // The document moves up by the bar's height and grows by the same amount, so its lower
        // edge stays where it was.
        QTRY_COMPARE(f.rt().Top(), top - barHeight);
        QCOMPARE(f.rt().Height(), height + barHeight);

        // The status bar lies below the document, so hiding it adds to the height and leaves the
        // top alone.
        f.action("StatusBar")->trigger();
        QTRY_VERIFY(!f.statusBar().isVisible());
        QTRY_COMPARE(f.rt().Height(), height + barHeight + statusHeight);
        QCOMPARE(f.rt().Top(), top - barHeight);

        f.action("Formatbar")->trigger();
        QTRY_VERIFY(!f.formatBar().isVisible());
        // A second trigger of each entry switches its bar on again. Top and height must then
        // return exactly to the first values, with nothing lost or gained on the way.
        for (const char* entry : {"toolBar", "StatusBar", "Formatbar"})
            f.action(entry)->trigger();
        QTRY_COMPARE(f.rt().Top(), top);
        QTRY_COMPARE(f.rt().Height(), height);
        QVERIFY(f.action("toolBar")->isChecked() && f.action("Formatbar")->isChecked() &&
                f.action("StatusBar")->isChecked());
    }

    void rightClickOpensTheEditMenu_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right") << Qt::RightButton << true;
        QTest::newRow("left") << Qt::LeftButton << false;
        QTest::newRow("middle") << Qt::MiddleButton << false;
    }

    void rightClickOpensTheEditMenu()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, opens);
        WindowFixture f;
        frmword& w = *f.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QMenu* edit = f.menu("edit");
        bool opened = false;
        // The flag is set as soon as the menu is about to open. The close is queued rather than
        // called, because the menu is not on the screen yet; it also ends the menu's own event
        // loop, should it run one, so that the click below returns.
        connect(edit, &QMenu::aboutToShow, [&] {
            opened = true;
            QTimer::singleShot(0, edit, &QMenu::close);
        });
        // A text edit gets its mouse events through the viewport, so the click is sent there and
        // not to the control itself.
        QTest::mouseClick(f.rt().viewport(), button, {}, QPoint(20, 20));
        // Gives a menu opened by a queued event its chance, and lets the queued close run before
        // the fixture goes away.
        QCoreApplication::processEvents();
        QCOMPARE(opened, opens);
    }
};

QTEST_MAIN(ChromeTest)
#include "tst_chrome.moc"
