/*
 * Keys actions and menus by object name, so names must be set before add; a later entry with the
 * same name replaces the earlier.
 */
#include "actionregistry.h"

#include <QAction>
#include <QMenu>

void ActionRegistry::add(QAction* a)
{
    m_actions.insert(a->objectName(), a);
}

void ActionRegistry::add(QMenu* m)
{
    m_menus.insert(m->objectName(), m);
}

void ActionRegistry::on(const QString& actionName, std::function<void()> handler)
{
    QAction* a = action(actionName);
    Q_ASSERT_X(a, "ActionRegistry::on", qPrintable(actionName));
    if (a)
        m_dispatcher.connect(a, actionName + QStringLiteral("_Click"), std::move(handler));
}
