/*
 * Builds the menu bar from top to bottom through a small helper that creates each menu or entry,
 * gives it an object name and adds it to the registry. Those names are the link to the rest of the
 * program: command classes attach their handlers by name, so a renamed entry loses its command
 * unless the handler's name changes too. Display order is simply the order of the calls.
 */
#include "menutree.h"

#include "platform/actionregistry.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Lives only while the tree is built. It owns nothing: the menus and actions it creates belong to
// Qt parents and outlast it.
struct Builder
{
    QMainWindow& w;
    ActionRegistry& actions;

    // A null parent puts the menu on the menu bar; any other parent makes it a submenu, as with
    // ChangeCase under Format.
    QMenu* menu(QMenu* parent, const char* name, const QString& caption)
    {
        QMenu* m = parent ? parent->addMenu(caption) : w.menuBar()->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        // The menu and the action that opens it are separate objects, so both get the name and
        // either can be found by it.
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        actions.add(m);
        return m;
    }

    // Returns the action so that a caller can adjust it further, as is done for "goto". Passing
    // false for checked gives a plain entry, not a checkable one that starts unticked.
    QAction* entry(QMenu* m, const char* name, const QString& caption,
                   const QKeySequence& shortcut = {}, bool checked = false)
    {
        // The window is the parent because QMenu::addAction does not take ownership of an existing
        // action.
        auto* a = new QAction(caption, &w);
        a->setObjectName(QString::fromLatin1(name));
        if (!shortcut.isEmpty()) {
            a->setShortcut(shortcut);
            // The shortcut works while the window is active, whichever of its controls has the
            // focus.
            a->setShortcutContext(Qt::WindowShortcut);
        }
        if (checked) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        m->addAction(a);
        actions.add(a);
        return a;
    }

    // Separators are named but not added to the registry, since they have no command.
    void separator(QMenu* m, const char* name)
    {
        QAction* s = m->addSeparator();
        s->setObjectName(QString::fromLatin1(name));
    }
};

} // namespace

void buildMenuTree(QMainWindow& w, ActionRegistry& actions)
{
    Builder b{w, actions};

    QMenu* file = b.menu(nullptr, "file", QStringLiteral("&File"));
    b.entry(file, "New", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N));
    b.entry(file, "open", QStringLiteral("&Open.."), QKeySequence(Qt::CTRL | Qt::Key_O));
    b.entry(file, "Save", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    b.entry(file, "Saveas", QStringLiteral("Save as... "));
    b.separator(file, "SEP");
    b.entry(file, "pagesetup", QStringLiteral("Page setup"));
    b.entry(file, "print", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    b.separator(file, "sep3");
    // The caption is the name without its first letter, because name + 1 skips one character: "f1"
    // shows as "1" and "f4" as "4".
    for (const char* name : {"f1", "f2", "f3", "f4"})
        b.entry(file, name, QString::fromLatin1(name + 1));
    b.separator(file, "sep2");
    b.entry(file, "exit", QStringLiteral("E&xit"));

    QMenu* edit = b.menu(nullptr, "edit", QStringLiteral("&Edit"));
    b.entry(edit, "Undo", QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    b.separator(edit, "SEP4");
    b.entry(edit, "cut", QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X));
    b.entry(edit, "copy", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    b.entry(edit, "paste", QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    b.entry(edit, "PasteSpecial", QStringLiteral("Paste Special"));
    b.entry(edit, "Delete", QStringLiteral("Delete"), QKeySequence(Qt::Key_Delete));
    b.separator(edit, "sep1");
    b.entry(edit, "selectall", QStringLiteral("Select All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    // The entry is created and registered like the others but never shown here, so looking it up
    // by name still finds it.
    b.entry(edit, "goto", QStringLiteral("GoTo"))->setVisible(false);
    b.entry(edit, "datetime", QStringLiteral("Date/Time"), QKeySequence(Qt::Key_F5));
    // The empty braces stand for no shortcut, which entry() detects with isEmpty(); they are
    // needed to reach the check mark argument.
    b.entry(edit, "WordWarp", QStringLiteral("&Word Warp"), {}, true);

    QMenu* view = b.menu(nullptr, "View", QStringLiteral("View"));
    b.entry(view, "toolBar", QStringLiteral("Tool Bar"), {}, true);
    b.entry(view, "Formatbar", QStringLiteral("Format Bar"), {}, true);
    b.entry(view, "StatusBar", QStringLiteral("Status Bar"), {}, true);

    QMenu* format = b.menu(nullptr, "Format", QStringLiteral("&Format"));
    b.entry(format, "font", QStringLiteral("F&ont"));
    QMenu* changeCase = b.menu(format, "ChangeCase", QStringLiteral("Change Case"));
    b.entry(changeCase, "Uppercase", QStringLiteral("Upper Case"));
    b.entry(changeCase, "LowerCase", QStringLiteral("Lower Case"));
    QMenu* intent = b.menu(format, "intent", QStringLiteral("intent"));
    b.entry(intent, "subScript", QStringLiteral("Sub Script"));
    b.entry(intent, "SuperScript", QStringLiteral("Super Script"));
    b.entry(intent, "Normal", QStringLiteral("Normal"));
    b.entry(format, "background", QStringLiteral("Background"));
    b.entry(format, "color", QStringLiteral("Fore Color"));

    QMenu* insert = b.menu(nullptr, "Insert", QStringLiteral("Insert"));
    b.entry(insert, "FromFile", QStringLiteral("From File..."));
    QMenu* picture = b.menu(insert, "Picture", QStringLiteral("Picture"));
    // This caption also appears on the FromFile entry above, so only the object name tells the two
    // apart.
    b.entry(picture, "FromFilePicture", QStringLiteral("From File..."));
    b.entry(picture, "fromClipboard", QStringLiteral("From ClipBoard"));

    QMenu* search = b.menu(nullptr, "Search", QStringLiteral("&Search"));
    b.entry(search, "Find", QStringLiteral("Find"), QKeySequence(Qt::CTRL | Qt::Key_F));
    b.entry(search, "Findnext", QStringLiteral("Find Next"), QKeySequence(Qt::Key_F3));
    b.entry(search, "Replace", QStringLiteral("Replace"), QKeySequence(Qt::CTRL | Qt::Key_H));

    // PrintHelpCommands registers its handlers under "Helptopics" and "About", spelled exactly as
    // here.
    QMenu* help = b.menu(nullptr, "Help", QStringLiteral("&Help"));
    b.entry(help, "Helptopics", QStringLiteral("Help Topics"), QKeySequence(Qt::Key_F1));
    b.entry(help, "About", QStringLiteral("About Tolvanpad"));
}
