/*
 * Switches the right margin between two widths; the click has already flipped the check mark, so
 * negating it recovers the earlier state.
 */
#include "wordwrap.h"

#include "platform/richtextcontrol.h"

#include <QAction>

WordWrap::WordWrap(RichTextControl& rt, QAction& entry) : RT(rt), m_entry(entry) {}

void WordWrap::WordWarp_Click()
{
    QAction* entry = &m_entry;
    const bool wasChecked = !entry->isChecked();
    if (wasChecked) {
        RT.setRightMargin(kUncheckedMarginTwips);
        entry->setChecked(false);
    } else {
        RT.setRightMargin(kCheckedMarginTwips);
        entry->setChecked(true);
    }
}
