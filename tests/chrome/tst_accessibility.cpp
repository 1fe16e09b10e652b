/*
 * Looks at the window and its dialogs as a screen reader does, through Qt's accessibility
 * interfaces instead of the widgets' own properties. Some tests walk the whole tree below a window
 * and collect the controls without a name; others look up single controls and compare name,
 * description, role or label. The walk passes over whatever is invisible, so a window, dialog or
 * palette has to be shown before its controls are checked. The last group works on the document
 * itself, its text and its caret.
 */
#include "chrome/toolbars.h"
#include "editing/insertcommands.h"
#include "platform/fontdialog.h"
#include "support/windowfixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

// These are the roles a user operates and so must be able to tell apart. Panes, separators and
// plain labels fall to the default and may stay nameless.
bool reachable(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::SpinBox:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

// Makes the line a failed test prints. An interface need not have a QObject behind it; then class
// and object name stay empty and the role number is the only clue.
QString describe(QAccessibleInterface* iface)
{
    const QObject* o = iface->object();
    return QStringLiteral("role %1 %2 %3")
        .arg(int(iface->role()))
        .arg(o ? QString::fromLatin1(o->metaObject()->className()) : QString())
        .arg(o ? o->objectName() : QString());
}

// Every showing control a user can reach below iface that a screen reader could not name.
void collectUnnamed(QAccessibleInterface* iface, QStringList& unnamed)
{
    // Stopping here drops the whole branch, so nothing below a hidden widget is reported.
    if (!iface || iface->state().invisible)
        return;
    // A name of blanks only counts as no name, since nothing would be read out.
    if (reachable(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << describe(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        collectUnnamed(iface->child(i), unnamed);
}

// A widget without an interface gives an empty list, which looks like success. Callers therefore
// make sure that the window or dialog exists and is showing.
QStringList unnamedControls(QWidget* top)
{
    QStringList unnamed;
    collectUnnamed(QAccessible::queryAccessibleInterface(top), unnamed);
    return unnamed;
}

// Searches depth first by object identity. Unlike collectUnnamed it does not stop at invisible
// branches, so a hidden widget that is still in the tree is found.
bool inTree(QAccessibleInterface* iface, const QObject* target)
{
    if (!iface)
        return false;
    if (iface->object() == target)
        return true;
    for (int i = 0; i < iface->childCount(); ++i)
        if (inTree(iface->child(i), target))
            return true;
    return false;
}

// Goes from an action's object name to the button a toolbar made for it, because the button, not
// the action, is what has an accessible interface. The result is null when no toolbar holds such
// an action.
QWidget* toolButton(const frmword& w, const QString& action)
{
    for (QToolBar* bar : w.findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (a->objectName() == action)
                return bar->widgetForAction(a);
    return nullptr;
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT
private slots:
    void everyControlOfTheWindowHasAName()
    {
        WindowFixture f;
        frmword& w = *f.window;
        w.show();
        // Without this click the palette would be invisible and its blocks skipped, and the test
        // would pass without having looked at them.
        f.colorsButton().click(); // the palette, with its colour blocks
        QVERIFY(f.paletteHost().isVisible());
        const QStringList unnamed = unnamedControls(&w);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }

    void controlsCarryTheirNames_data()
    {
        // A control is given by the object name of a toolbar action or of a widget. A name
        // followed by " editor" means the line edit inside that combo box.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("the document") << "RT"
                                      << "Document"
                                      << "";
        QTest::newRow("the size box's editor") << "Combo1 editor"
                                               << "Font Size"
                                               << "";
        QTest::newRow("the font name box's editor") << "cmbFonts editor"
                                                    << "Font Name"
                                                    << "";
        QTest::newRow("toolbar button 14") << "Toolbar1_14"
                                           << "About"
                                           << "help";
        QTest::newRow("a menu entry's button") << "Save"
                                               << "Save"
                                               << "Save filename";
        QTest::newRow("a format button, its tooltip as description")
            << formatButtonName(FormatButton::Bold) << "Bold"
            << "bold text";
        QTest::newRow("the first colour block") << "Toolbar2_1"
                                                << "Black"
                                                << "";
        QTest::newRow("the red block") << "Toolbar2_10"
                                       << "Red"
                                       << "";
    }

    void controlsCarryTheirNames()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        WindowFixture f;
        frmword& w = *f.window;
        QWidget* widget = nullptr;
        // "Combo1 editor" is cut at the first blank to "Combo1". Other names are tried as toolbar
        // actions first, then as child widgets: an action such as Save is no widget itself, so
        // only its button can be asked.
        if (control.endsWith(QLatin1String(" editor")))
            widget = w.findChild<QComboBox*>(control.section(u' ', 0, 0))->lineEdit();
        else if (!(widget = toolButton(w, control)))
            widget = w.findChild<QWidget*>(control);
        QVERIFY(widget);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
    }

    // On Linux Qt names a box by its text; its label relation says what the box is for.
    void boxesAreLabelled_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("label");
        QTest::newRow("size") << "Combo1"
                              << "Font Size";
        QTest::newRow("font name") << "cmbFonts"
                                   << "Font Name";
    }

    void boxesAreLabelled()
    {
        QFETCH(QString, box);
        QFETCH(QString, label);
        WindowFixture f;
        QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(f.window->findChild<QComboBox*>(box));
        // Each relation is a pair of the related interface and the kind of relation, so
        // labels[0].first is the label itself.
        const auto labels = iface->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->text(QAccessible::Name), label);
    }

    // Qt announced the search dialog as a filler, which a screen reader passes over.
    void searchDialogIsADialogNamedByItsTitle()
    {
        WindowFixture f;
        f.window->show();
        f.trigger("Find");
        // The dialog belongs to the main window as a QObject, so findChild reaches it although it
        // is a window of its own.
        auto* dialog = f.window->findChild<QWidget*>(QStringLiteral("TolvanpadFind"));
        QVERIFY(dialog && dialog->isVisible());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dialog);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Dialog);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Searching text"));
        QVERIFY(!iface->state().invisible);
        // A window of the application's own, beside the main window.
        QVERIFY(inTree(QAccessible::queryAccessibleInterface(qApp), dialog));
        QVERIFY(unnamedControls(dialog).isEmpty());
    }

    void scratchControlsAreNotInTheTree()
    {
        WindowFixture f;
        frmword& w = *f.window;
        w.show();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
        // The visible document must be found first. This shows that the search works, so that the
        // misses below mean something.
        QVERIFY(inTree(window, &f.rt()));
        QVERIFY(!inTree(window, &f.window->inserting().scratchDocument()));
        QVERIFY(!inTree(window, &f.window->inserting().clipboardPicture()));
        // A widget without a parent would hang below the application and not below the main
        // window, so the search is repeated from there.
        QVERIFY(!inTree(QAccessible::queryAccessibleInterface(qApp),
                        &f.window->inserting().scratchDocument()));
    }

    // Qt's text edit interface works on our control: the text, the caret and its moves.
    void theDocumentsTextAndCaretReachAScreenReader()
    {
        WindowFixture f;
        frmword& w = *f.window;
        w.show();
        RichTextControl& rt = f.rt();
        rt.setText(QStringLiteral("first line\nsecond"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&rt);
        // Both interfaces are needed: one to read the text and the caret, the other to tell a
        // screen reader that the text can be changed.
        QVERIFY(iface && iface->textInterface() && iface->editableTextInterface());
        QAccessibleTextInterface& text = *iface->textInterface();
        // "first line" has 10 characters, the line break counts as 1 and "second" has 6, which
        // makes 17.
        QCOMPARE(text.characterCount(), 17);
        QCOMPARE(text.text(0, 17), QStringLiteral("first line\nsecond"));
        int start = 0;
        int end = 0;
        // "second" starts at offset 11, so 13 lies inside it and the whole word must come back.
        QCOMPARE(text.textAtOffset(13, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral("second"));

        // Caret moves reach a screen reader as events only where the platform has one
        // listening; tst_atspi's end-to-end test hears them.
        rt.setSelStart(6);
        // Offset 6 is just before the l of "line". The Right key moves the caret to 7, so the x
        // typed next lands between l and i.
        QCOMPARE(text.cursorPosition(), 6);
        QTest::keyClick(&rt, Qt::Key_Right);
        QCOMPARE(text.cursorPosition(), 7);
        QTest::keyClicks(&rt, QStringLiteral("x"));
        QCOMPARE(text.text(0, text.characterCount()), QStringLiteral("first lxine\nsecond"));
    }

    void everyControlOfTheFontDialogHasAName()
    {
        FontChoice initial;
        initial.name = QStringLiteral("DejaVu Sans");
        initial.size = 12;
        FontDialog dialog(initial, true);
        // show() returns at once, where exec() would wait for a user. It also makes the controls
        // visible, without which the walk would skip them.
        dialog.show();
        const QStringList unnamed = unnamedControls(&dialog);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }

    void everyControlOfTheSearchDialogHasAName()
    {
        WindowFixture f;
        frmword& w = *f.window;
        w.show();
        // The same dialog is opened through Replace here, so the controls it shows for replacing
        // are walked too.
        f.action(QStringLiteral("Replace"))->trigger();
        QWidget* dialog = nullptr;
        // Visibility is part of the match, because a hidden dialog would yield an empty list and
        // pass unchecked.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("TolvanpadFind") && top->isVisible())
                dialog = top;
        QVERIFY(dialog);
        const QStringList unnamed = unnamedControls(dialog);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
