#pragma once

// Where the file's sections start: a section's words are kept on its first paragraph.

class QTextBlock;

namespace rtf {

// Whether the block starts a section: Enter copies its mark on to the paragraphs split off it,
// which do not.
bool startsSection(const QTextBlock& block);
// Whether it starts one that begins on a new page, as sections do unless they say otherwise.
bool startsSectionOnANewPage(const QTextBlock& block);

} // namespace rtf
