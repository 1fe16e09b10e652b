#pragma once

#include <QString>

class QTextDocument;

namespace rtf {

// The document's text as a plain-text file holds it: Qt's plain text without the empty
// paragraph Qt keeps between two tables (TableJoint), which the file has not.
QString documentText(const QTextDocument& document);

} // namespace rtf
