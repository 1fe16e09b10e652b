#include "viewcommands.h"

#include "platform/actionregistry.h"
#include "platform/richtextcontrol.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

ViewCommands::ViewCommands(ActionRegistry& actions, QToolBar& toolBar, QToolBar& formatBar,
                           QStatusBar& statusBar, RichTextControl& RT)
    : m_actions(actions), m_toolBar(toolBar), m_formatBar(formatBar), m_statusBar(statusBar)
{
    m_actions.on(QStringLiteral("toolBar"), [this] { toolBar_Click(); });
    m_actions.on(QStringLiteral("Formatbar"), [this] { Formatbar_Click(); });
    m_actions.on(QStringLiteral("StatusBar"), [this] { StatusBar_Click(); });
    QObject::connect(
        &RT, &RichTextControl::MouseDown, &RT, [this](int button, int, double, double) {
            m_actions.run(QStringLiteral("MouseDown"), [this, button] { MouseDown(button); });
        });
}

// The document fills the space the bars leave, so hiding a bar moves it up and makes it
// taller by the bar's height without further arithmetic here.
void ViewCommands::toggleBar(const char* entry, QToolBar* bar)
{
    QAction* a = m_actions.action(QString::fromLatin1(entry));
    // A checkable entry has already flipped its mark when its Click runs.
    bar->setVisible(a->isChecked());
}

void ViewCommands::toolBar_Click()
{
    toggleBar("toolBar", &m_toolBar);
}

void ViewCommands::Formatbar_Click()
{
    toggleBar("Formatbar", &m_formatBar);
}

void ViewCommands::StatusBar_Click()
{
    m_statusBar.setVisible(m_actions.action(QStringLiteral("StatusBar"))->isChecked());
}

void ViewCommands::MouseDown(int Button)
{
    if (Button == 2)
        m_actions.menu(QStringLiteral("edit"))->popup(QCursor::pos());
}
