#pragma once

// The list table and list override table: what numbering each \ls and level shows.

#include "rtfstate.h"

#include <unordered_map>
#include <vector>

namespace rtf {

class ListTables
{
public:
    void beginList();
    void setListId(int id) { m_listId = id; }
    void beginLevel();
    void setLevelFormat(int nfc);
    void endList();

    void beginOverride();
    void setOverrideListId(int id) { m_overrideListId = id; }
    void setOverrideNumber(int ls) { m_overrideNumber = ls; }
    void endOverride();

    // Bullets when the file names a list it does not define.
    ListNumbering numbering(int ls, int level) const;

private:
    std::unordered_map<int, std::vector<ListNumbering>> m_lists; // by \listid
    std::unordered_map<int, int> m_overrides;                    // \ls to \listid
    std::vector<ListNumbering> m_levels;
    int m_listId = 0;
    int m_overrideListId = 0;
    int m_overrideNumber = 0;
};

} // namespace rtf
