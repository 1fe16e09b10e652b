/*
 * Collects list definitions and the overrides that point to them while the tables are read, then
 * answers what a paragraph's \ls and level show. Each list or override is built in members between
 * its begin and end calls, and only the end call files it in a map. Queries join the two maps by
 * list id at lookup time, so it does not matter which table was filled first.
 */
#include "listtables.h"

#include "rtflimits.h"

#include <algorithm>
#include <cstddef>

namespace rtf {

void ListTables::beginList()
{
    m_levels.clear();
    m_listId = 0;
}

void ListTables::beginLevel()
{
    // Levels 0 to MaxListLevel are kept; further ones add nothing, which bounds the memory a file
    // can claim.
    if (m_levels.size() <= std::size_t(limits::MaxListLevel))
        m_levels.push_back(Level{});
}

void ListTables::setLevelFormat(int nfc)
{
    if (m_levels.empty())
        return;
    // Codes not listed below count as decimal.
    ListNumbering numbering = ListNumbering::Decimal;
    switch (nfc) {
    case 1:
        numbering = ListNumbering::UpperRoman;
        break;
    case 2:
        numbering = ListNumbering::LowerRoman;
        break;
    case 3:
        numbering = ListNumbering::UpperAlpha;
        break;
    case 4:
        numbering = ListNumbering::LowerAlpha;
        break;
    case 23:
        numbering = ListNumbering::Bullet;
        break;
    case 255:
        numbering = ListNumbering::None;
        break;
    default:
        break;
    }
    m_levels.back().numbering = numbering;
}

void ListTables::setLevelStart(int start)
{
    if (!m_levels.empty())
        m_levels.back().start = start;
}

void ListTables::endList()
{
    // Filed under the id known by now, so setListId may come before or after the levels. A later
    // list with the same id replaces the earlier one.
    m_lists[m_listId] = m_levels;
    m_levels.clear();
}

void ListTables::beginOverride()
{
    m_overrideListId = 0;
    m_overrideNumber = -1;
}

void ListTables::endOverride()
{
    // Without its \ls the entry names nothing a paragraph could use.
    if (m_overrideNumber >= 0)
        m_overrides[m_overrideNumber] = m_overrideListId;
}

const ListTables::Level* ListTables::level(int ls, int level) const
{
    const auto override = m_overrides.find(ls);
    if (override == m_overrides.end())
        return nullptr;
    const auto list = m_lists.find(override->second);
    if (list == m_lists.end() || list->second.empty())
        return nullptr;
    const auto& levels = list->second;
    // A level deeper than the list defines takes its last one: level 5 of a list with one level
    // reads levels[0].
    return &levels[std::min(std::size_t(level), levels.size() - 1)];
}

void ListTables::setLevelText(const QString& text)
{
    if (m_levels.empty() || text.isEmpty())
        return;
    // The first character is the length, and mid stops at the text's end if that claims too much.
    const QString body = text.mid(1, text.at(0).unicode());
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body.at(i).unicode() <= 8) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    Level& level = m_levels.back();
    // The numbers of the levels above stay in the prefix as their placeholders, which the
    // document writer fills in with their numbers ("1.2.").
    level.prefix = first < 0 ? QString() : body.left(last);
    level.suffix = first < 0 ? body : body.mid(last + 1);
    // Null means that no level text was given, so an empty prefix must not be null.
    if (level.prefix.isNull())
        level.prefix = QLatin1String("");
}

QString ListTables::prefix(int ls, int level) const
{
    const Level* found = this->level(ls, level);
    return found ? found->prefix : QString();
}

QString ListTables::suffix(int ls, int level) const
{
    const Level* found = this->level(ls, level);
    return found ? found->suffix : QString();
}

ListNumbering ListTables::numbering(int ls, int level) const
{
    const Level* found = this->level(ls, level);
    return found ? found->numbering : ListNumbering::Bullet;
}

int ListTables::start(int ls, int level) const
{
    const Level* found = this->level(ls, level);
    return found ? found->start : 1;
}

} // namespace rtf
