#include "wordwrap.h"

#include "app/frmword.h"

#include <QAction>

WordWrap::WordWrap(frmword& window) : w(window) {}

void WordWrap::WordWarp_Click()
{
    QAction* entry = w.action(QStringLiteral("WordWarp"));
    const bool wasChecked = !entry->isChecked();
    if (wasChecked) {
        w.RT->setRightMargin(kUncheckedMarginTwips);
        entry->setChecked(false);
    } else {
        w.RT->setRightMargin(kCheckedMarginTwips);
        entry->setChecked(true);
    }
}
