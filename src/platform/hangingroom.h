#pragma once

class QTextDocument;

// Widens the document's left margin so that a first line reaching left of its paragraph's
// edge (a hanging indent at the left margin) is shown whole, as it prints into the page's
// margin, and so that a table standing out left of the margin is. The document margin alone
// when nothing reaches out.
void giveHangingLinesRoom(QTextDocument& document);
