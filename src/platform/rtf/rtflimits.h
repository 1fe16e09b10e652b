#pragma once

// Every bound the reader puts on its input, in one place. Real files stay far inside them;
// hostile files hit them and are read on as far as the bound allows.

#include <cstdint>

namespace rtf::limits {

// Characters one read puts into the document, paragraph breaks and pictures counting one
// each: the most the program opens. The rest of a longer file is skipped, and the caller
// refuses the document.
constexpr std::int64_t MaxDocumentCharacters = 64ll * 1024 * 1024;

// Group states kept on the stack. Deeper groups are still counted, so braces stay balanced,
// but share the deepest kept state. HTML wrapped in RTF nests a few thousand deep.
constexpr int MaxGroupDepth = 4096;

// Digits read for one parameter; the rest of a longer run of digits is ignored. Values are
// clamped to this magnitude so that no arithmetic on them can overflow.
constexpr int MaxParameterDigits = 10;
constexpr std::int64_t MaxParameter = 1'000'000'000;

// Characters of fallback that \ucN may ask to skip after each \uN.
constexpr int MaxUnicodeSkip = 16;

// Character formats the reader keeps made for reuse; a file with more starts afresh.
constexpr int MaxCachedFormats = 4096;

// Lengths in twips (indents, spacing, picture sizes) kept within 22 inches either way.
constexpr int MaxTwips = 31680;
// Paper sizes and page margins, in twips: up to 200 inches.
constexpr int MaxPageTwips = 288000;

// Font sizes in half points, as in \fs.
constexpr int MaxHalfPoints = 3276;

// Tables: nesting levels and columns. Extra cells of a row go into its last column, so the
// table stays linear in the file's size. Qt lays out each cell twice, once to measure it, so
// every level of tables inside tables doubles the layout of what it holds; deeper levels go
// on in the deepest kept table.
constexpr int MaxTableDepth = 8;
constexpr int MaxTableColumns = 64;

// List levels (\ilvl, \pnlvl).
constexpr int MaxListLevel = 8;

// Tab stops of a paragraph (as many as word processors allow), and sets of them in one file.
constexpr int MaxTabStops = 64;
constexpr int MaxTabSets = 4096;
// A paragraph's kept words, in bytes: a positioned one needs a dozen, and a few more follow.
// A run's, a table row's and a cell's have the same bound.
constexpr int MaxKeptWordBytes = 256;

// Items of one Qt list. Qt marks every item of a list for layout each time one is added, so
// a list of n items costs n squared; a longer run goes on in a new list of the same format.
// Bullets look the same either way; numbers start again, which only very long lists show.
constexpr int MaxBulletListItems = 100;
constexpr int MaxNumberedListItems = 1000;

// Pictures. \bin and hex data are bounded by the bytes left in the file. A decoded picture
// may not exceed this many pixels a side or this many bytes; all pictures of one read share
// the byte budget, after which they become placeholders. Placeholders for metafiles are drawn
// at most this size and scaled by the layout.
constexpr int MaxPictureSide = 16384;
constexpr std::int64_t MaxPictureBytes = 256ll * 1024 * 1024;
constexpr std::int64_t MaxPictureBytesPerRead = 512ll * 1024 * 1024;
constexpr int MaxPlaceholderSide = 256;
// Metafiles are drawn into a picture of at most this many pixels a side.
constexpr int MaxMetafileSide = 2048;

} // namespace rtf::limits
