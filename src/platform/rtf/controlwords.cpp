/*
 * Turns the word list of the header into a table and a hash index over it, both made at compile
 * time, and finds names through them. makeSlots and lookupWord must probe alike: from the hash on,
 * one slot at a time, wrapping at the end. As slots are not freed, an empty one proves that a name
 * is not listed.
 */
#include "controlwords.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace rtf {

namespace {

struct Entry
{
    std::string_view name;
    WordInfo info;
};

constexpr Entry Table[] = {
#define RTF_WORD_ENTRY(id, name, kind) Entry{name, WordInfo{Word::id, WordKind::kind}},
    RTF_CONTROL_WORDS(RTF_WORD_ENTRY)
#undef RTF_WORD_ENTRY
};
constexpr std::size_t TableSize = sizeof Table / sizeof Table[0];

// Words are looked up once per control word of the file, so they sit in an open-addressing
// hash table built at compile time rather than behind a binary search.
constexpr std::size_t SlotCount = 2048;
// More than half of the slots stay empty, which keeps probes short and lets the loop in lookupWord
// end for an unlisted name.
static_assert(SlotCount > 2 * TableSize);

constexpr std::size_t hashOf(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // The mask works as a remainder because SlotCount is a power of two: 2050 lands in slot 2.
    return hash & (SlotCount - 1);
}

constexpr auto makeSlots()
{
    std::array<std::int16_t, SlotCount> slots{};
    for (auto& slot : slots)
        slot = -1;
    for (std::size_t i = 0; i < TableSize; ++i) {
        std::size_t at = hashOf(Table[i].name);
        while (slots[at] >= 0) {
            // Reaching a throw during constant evaluation is a compile error, so a name listed
            // twice stops the build.
            if (Table[slots[at]].name == Table[i].name)
                throw "control words are listed twice";
            at = (at + 1) & (SlotCount - 1);
        }
        slots[at] = static_cast<std::int16_t>(i);
    }
    return slots;
}

constexpr auto Slots = makeSlots();

} // namespace

WordInfo lookupWord(std::string_view name)
{
    for (std::size_t at = hashOf(name);; at = (at + 1) & (SlotCount - 1)) {
        const int index = Slots[at];
        if (index < 0)
            return {};
        if (Table[index].name == name)
            return Table[index].info;
    }
}

char16_t symbolCharacter(Word word)
{
    switch (word) {
    case Word::tab:
        return u'\t';
    case Word::emdash:
        return u'\u2014';
    case Word::endash:
        return u'\u2013';
    case Word::emspace:
        return u'\u2003';
    case Word::enspace:
        return u'\u2002';
    case Word::qmspace:
        return u'\u2005';
    case Word::bullet:
        return u'\u2022';
    case Word::lquote:
        return u'\u2018';
    case Word::rquote:
        return u'\u2019';
    case Word::ldblquote:
        return u'\u201c';
    case Word::rdblquote:
        return u'\u201d';
    case Word::zwj:
        return u'\u200d';
    case Word::zwnj:
        return u'\u200c';
    case Word::ltrmark:
        return u'\u200e';
    case Word::rtlmark:
        return u'\u200f';
    default:
        // A new word of kind Symbol needs a case above, or it comes out as a null character.
        return 0;
    }
}

} // namespace rtf
