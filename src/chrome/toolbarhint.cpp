#include "toolbarhint.h"

#include "platform/actionregistry.h"
#include "statusbar.h"

#include <QEvent>
#include <QToolBar>

ToolbarHint::ToolbarHint(QToolBar& bar, StatusBar& statusBar, ActionRegistry& actions,
                         std::function<void()> beforeHint)
    : m_statusBar(statusBar), m_actions(actions), m_beforeHint(std::move(beforeHint))
{
    bar.setMouseTracking(true);
    bar.installEventFilter(this);
    for (QWidget* button : bar.findChildren<QWidget*>()) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
}

void ToolbarHint::Toolbar1_MouseMove()
{
    if (m_beforeHint)
        m_beforeHint();
    m_statusBar.setPanelText(2, QStringLiteral("Opens a new document"));
}

bool ToolbarHint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        m_actions.run(QStringLiteral("Toolbar1_MouseMove"), [this] { Toolbar1_MouseMove(); });
    return QObject::eventFilter(watched, event);
}
