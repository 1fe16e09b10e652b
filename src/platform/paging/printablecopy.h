#pragma once

class QTextDocument;

// Small capitals drawn by Qt on a printer or PDF take their lowercase letters at the screen's
// resolution, so they come out a few hundredths of their size. This turns each run of them
// into capitals at Qt's small-caps size, which every device draws alike.
void makeSmallCapsPrintable(QTextDocument& document);
