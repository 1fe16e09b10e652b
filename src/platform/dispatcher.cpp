/*
 * Runs handler bodies behind a catch-all and turns an escaping exception into a message box naming
 * the handler; connect() routes an action's trigger through run().
 */
#include "dispatcher.h"

#include "modalseam.h"
#include "platformerror.h"

#include <QAction>

bool Dispatcher::run(const QString& handler, const std::function<void()>& body) noexcept
{
    QString message;
    // bad_alloc derives from std::exception, so its handler has to come before that one to give
    // its own message.
    try {
        body();
        return true;
    } catch (const PlatformError& e) {
        message = QStringLiteral("Run-time error '%1':\n\n%2").arg(e.number()).arg(e.message());
    } catch (const std::bad_alloc&) {
        message = QStringLiteral("Run-time error '7':\n\nOut of memory");
    } catch (const std::exception& e) {
        message = QStringLiteral("Run-time error:\n\n%1").arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        message = QStringLiteral("Run-time error:\n\nUnknown failure");
    }
    try {
        MsgBox(m_seam, message + QStringLiteral("\n\n(in %1)").arg(handler), MsgButtons::OK,
               MsgIcon::Error);
    } catch (...) {
        // Nothing is left to report with.
    }
    return false;
}

void Dispatcher::connect(QAction* action, const QString& handler, std::function<void()> body)
{
    // The action as context ends the connection with the action; the lambda keeps this, so the
    // dispatcher must outlive any trigger.
    QObject::connect(action, &QAction::triggered, action,
                     [this, handler, body = std::move(body)] { run(handler, body); });
}
