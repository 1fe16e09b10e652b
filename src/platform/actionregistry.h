#pragma once

#include "dispatcher.h"

#include <QHash>
#include <QString>
#include <functional>

class ModalSeam;
class QAction;
class QMenu;

// The window's menu entries, buttons and menus by their names ("Save", "Saveas", "edit",
// "ChangeCase", ...), and the dispatcher every handler runs through.
class ActionRegistry
{
public:
    explicit ActionRegistry(ModalSeam& seam) : m_dispatcher(seam) {}

    QAction* action(const QString& name) const { return m_actions.value(name); }
    QMenu* menu(const QString& name) const { return m_menus.value(name); }
    // Under its object name.
    void add(QAction* action);
    void add(QMenu* menu);

    // Runs the handler through the dispatcher each time the named action fires.
    void on(const QString& actionName, std::function<void()> handler);
    // Runs body as the named handler, reporting what it does not trap.
    bool run(const QString& handler, const std::function<void()>& body) noexcept
    {
        return m_dispatcher.run(handler, body);
    }
    Dispatcher& dispatcher() { return m_dispatcher; }

private:
    Dispatcher m_dispatcher;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
};
