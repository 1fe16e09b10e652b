#include "toolbarhint.h"

#include "platform/actionregistry.h"
#include "statusbar.h"
#include "toolbars.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QToolBar>

namespace {

const QString kRestingText = QStringLiteral("F1 for help");

} // namespace

ToolbarHint::ToolbarHint(QToolBar& bar, StatusBar& statusBar, ActionRegistry& actions,
                         std::function<void()> beforeHint)
    : m_bar(bar), m_statusBar(statusBar), m_actions(actions), m_beforeHint(std::move(beforeHint))
{
    bar.setMouseTracking(true);
    bar.installEventFilter(this);
    for (QWidget* button : bar.findChildren<QWidget*>()) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
}

void ToolbarHint::Toolbar1_MouseMove(const QAction* button)
{
    if (m_beforeHint)
        m_beforeHint();
    const QString hint = button ? toolbar1Hint(*button) : QString();
    m_statusBar.setPanelText(2, hint.isEmpty() ? kRestingText : hint);
}

bool ToolbarHint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        // A button passes the move on to the bar as well, so the place tells the button.
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        const QAction* button = m_bar.actionAt(m_bar.mapFromGlobal(global));
        m_actions.run(QStringLiteral("Toolbar1_MouseMove"),
                      [this, button] { Toolbar1_MouseMove(button); });
    } else if (event->type() == QEvent::Leave && watched == &m_bar) {
        // A hint names the button under the pointer; away from the bar it names none.
        m_statusBar.setPanelText(2, kRestingText);
    }
    return QObject::eventFilter(watched, event);
}
