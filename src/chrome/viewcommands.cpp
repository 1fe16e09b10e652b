#include "viewcommands.h"

#include "app/frmword.h"
#include "statusbar.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QToolBar>

ViewCommands::ViewCommands(frmword& window) : w(window)
{
    w.on(QStringLiteral("toolBar"), [this] { toolBar_Click(); });
    w.on(QStringLiteral("Formatbar"), [this] { Formatbar_Click(); });
    w.on(QStringLiteral("StatusBar"), [this] { StatusBar_Click(); });
    const auto mouseDown = [this](int button, int, double, double) {
        w.dispatcher.run(QStringLiteral("MouseDown"), [this, button] { MouseDown(button); });
    };
    QObject::connect(w.RT, &RichTextControl::MouseDown, &w, mouseDown);
    QObject::connect(&w, &frmword::MouseDown, &w, mouseDown);
}

// The document fills the space the bars leave, so hiding a bar moves it up and makes it
// taller by the bar's height without further arithmetic here.
void ViewCommands::toggleBar(const char* entry, QToolBar* bar)
{
    QAction* a = w.action(QString::fromLatin1(entry));
    // A checkable entry has already flipped its mark when its Click runs.
    bar->setVisible(a->isChecked());
}

void ViewCommands::toolBar_Click()
{
    toggleBar("toolBar", w.Toolbar1);
}

void ViewCommands::Formatbar_Click()
{
    toggleBar("Formatbar", w.Toolbar3);
}

void ViewCommands::StatusBar_Click()
{
    w.StatusBar1->setVisible(w.action(QStringLiteral("StatusBar"))->isChecked());
}

void ViewCommands::MouseDown(int Button)
{
    if (Button == 2)
        w.menu(QStringLiteral("edit"))->popup(QCursor::pos());
}
