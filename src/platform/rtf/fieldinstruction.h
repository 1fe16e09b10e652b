#pragma once

#include <QString>

namespace rtf {

// The target of a HYPERLINK field instruction ("url", with \l "place" as its fragment);
// empty when the field is of another kind.
QString hyperlinkTarget(const QString& instruction);

// The character of a SYMBOL field instruction ("SYMBOL 74 \\f Wingdings"); -1 for other
// fields.
int fieldSymbol(const QString& instruction);
// The font that a SYMBOL field instruction names (\\f Wingdings); empty when it names none.
QString fieldSymbolFont(const QString& instruction);

// Whether the field's result is text that the instruction can be kept around: page numbers,
// dates, references, form fields, tables of contents and the like, not embedded objects.
bool isTextField(const QString& instruction);

} // namespace rtf
