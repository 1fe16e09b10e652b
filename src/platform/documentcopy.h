#pragma once

#include <memory>

class QTextDocument;

// A copy of the document with all its formats. Qt's clone() takes the document as a fragment,
// and a fragment that starts with an empty paragraph brings none of that paragraph's formats:
// the copy's first line lost its size, spacing and alignment, on paper and after an Undo.
std::unique_ptr<QTextDocument> copyOfDocument(const QTextDocument& document);
