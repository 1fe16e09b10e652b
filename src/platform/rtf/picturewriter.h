#pragma once

class QTextDocument;
class QTextImageFormat;

namespace rtf {

class RtfOutput;

// A picture of the document as a \pict group, in its original bytes where the document keeps
// them; nothing when it cannot be encoded.
void writePicture(RtfOutput& out, const QTextDocument& document, const QTextImageFormat& format);

} // namespace rtf
