#include "toolbarhint.h"

#include "platform/actionregistry.h"
#include "statusbar.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QToolBar>

namespace {

const QString kRestingText = QStringLiteral("F1 for help");

// What each button of the main toolbar does, by its 1-based place; a gap or separator has none.
QString hintFor(int index)
{
    switch (index) {
    case 2:
        return QStringLiteral("Opens a new document");
    case 3:
        return QStringLiteral("Opens a document from a file");
    case 4:
        return QStringLiteral("Saves the document");
    case 5:
        return QStringLiteral("Prints the document");
    case 7:
        return QStringLiteral("Undoes the last change");
    case 8:
        return QStringLiteral("Moves the selection to the clipboard");
    case 9:
        return QStringLiteral("Copies the selection to the clipboard");
    case 10:
        return QStringLiteral("Pastes the clipboard's text");
    case 11:
        return QStringLiteral("Deletes the selection");
    case 13:
        return QStringLiteral("Finds a word in the document");
    case 14:
        return QStringLiteral("Shows who made the program");
    default:
        return kRestingText;
    }
}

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
    const int index = button ? int(m_bar.actions().indexOf(button)) + 1 : 0;
    m_statusBar.setPanelText(2, hintFor(index));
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
