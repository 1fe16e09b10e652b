#include "controlwords.h"

#include <algorithm>
#include <array>

namespace rtf {

namespace {

struct Entry {
    std::string_view name;
    WordInfo info;
};

constexpr auto sortedTable()
{
    std::array table{
#define RTF_WORD_ENTRY(id, name, kind) Entry{name, WordInfo{Word::id, WordKind::kind}},
        RTF_CONTROL_WORDS(RTF_WORD_ENTRY)
#undef RTF_WORD_ENTRY
    };
    std::sort(table.begin(), table.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return table;
}

constexpr auto Table = sortedTable();

static_assert(std::adjacent_find(Table.begin(), Table.end(), [](const Entry& a, const Entry& b) {
                  return a.name == b.name;
              }) == Table.end(),
              "control words are listed twice");

} // namespace

WordInfo lookupWord(std::string_view name)
{
    const auto it = std::lower_bound(Table.begin(), Table.end(), name,
                                     [](const Entry& e, std::string_view n) { return e.name < n; });
    if (it != Table.end() && it->name == name)
        return it->info;
    return {};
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
        return 0;
    }
}

} // namespace rtf
