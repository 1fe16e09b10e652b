#pragma once

// The list table and list override table: what numbering each \ls and level shows.

#include "rtfstate.h"

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rtf {

class ListTables
{
public:
    void beginList();
    void setListId(std::int64_t id) { m_listId = id; }
    void beginLevel();
    void setLevelFormat(int nfc);
    void setLevelStart(int start);
    // \leveltext: its length, then the text with the levels' numbers as bytes 0 to 8.
    void setLevelText(const QString& text);
    void endList();

    void beginOverride();
    void setOverrideListId(std::int64_t id) { m_overrideListId = id; }
    void setOverrideNumber(int ls) { m_overrideNumber = ls; }
    void endOverride();

    bool defines(int ls) const { return level(ls, 0) != nullptr; }
    // Bullets when the file names a list it does not define.
    ListNumbering numbering(int ls, int level) const;
    // The number the level starts at: 1 when the file says nothing.
    int start(int ls, int level) const;
    // The text before and after the level's number, or its bullet; null when the file gives
    // none. The prefix holds the numbers of the levels above as placeholders, the characters
    // 0 to 8 for levels 1 to 9.
    QString prefix(int ls, int level) const;
    QString suffix(int ls, int level) const;

private:
    struct Level
    {
        ListNumbering numbering = ListNumbering::Decimal;
        int start = 1;
        QString prefix;
        QString suffix; // for a bullet, the bullet
    };
    const Level* level(int ls, int level) const;

    std::unordered_map<std::int64_t, std::vector<Level>> m_lists; // by \listid
    std::unordered_map<int, std::int64_t> m_overrides;            // \ls to \listid
    std::vector<Level> m_levels;
    std::int64_t m_listId = 0;
    std::int64_t m_overrideListId = 0;
    int m_overrideNumber = -1;
};

} // namespace rtf
