#pragma once

class QTextDocument;
class QTextEdit;

// Gives the document a LazyDocumentLayout drawn on the view's viewport, and keeps what the
// view shows in place when estimates above it are corrected.
void installLazyLayout(QTextDocument& document, QTextEdit& view);
