#pragma once

#include <QTextCharFormat>

class QTextDocument;

namespace rtf {

// Sets the twips offset on a format and Qt's percentage from the format's point size.
void setBaselineOffsetTwips(QTextCharFormat& format, int twips);
int baselineOffsetTwips(const QTextCharFormat& format);

// Qt's offset is a share of the font height, ours is absolute: after a size change of the
// characters in [start, end), recomputes Qt's offset of every run that has one. Characters
// with no size of their own take defaultPoints. A range without offsets is left untouched.
void refreshBaselineOffsets(QTextDocument& document, int start, int end, double defaultPoints);

} // namespace rtf
