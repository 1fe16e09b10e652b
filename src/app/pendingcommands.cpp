/*
 * Disables the window's actions with the given names, skipping names without one.
 */
#include "pendingcommands.h"

#include "frmword.h"

#include <QAction>

void disablePending(frmword& w, const QStringList& actionNames)
{
    for (const QString& name : actionNames)
        if (QAction* a = w.action(name))
            a->setEnabled(false);
}
