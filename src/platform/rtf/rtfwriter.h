#pragma once

#include <QByteArray>

class QTextDocument;

namespace rtf {

// The whole document as RTF: deterministic, 7-bit, short lines.
QByteArray writeRtf(const QTextDocument& document);

} // namespace rtf
