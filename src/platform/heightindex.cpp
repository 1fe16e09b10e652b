/*
 * Keeps item heights in chunks and finds offsets and positions through two Fenwick trees over the
 * chunks, one of heights and one of item counts. Work on a single item starts with locate(), which
 * turns its number into a chunk and a place there. A change inside a chunk is passed on by
 * addToTrees(), while a change in the list of chunks needs rebuildTrees(), because tree nodes are
 * tied to chunk positions. Within a chunk, heights and tags run in parallel, so insertions and
 * removals must touch both.
 */
#include "heightindex.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace {

// Chunks are split past twice this; inserting into one moves at most that many items.
constexpr std::size_t kChunk = 512;

// The lowest set bit, which is also the number of chunks a tree node covers: 12 (binary 1100)
// gives 4.
constexpr std::size_t lowBit(std::size_t k)
{
    return k & (~k + 1);
}

} // namespace

// Replaces all the items. 1200 heights become chunks of 512, 512 and 176; an empty vector leaves
// no chunk at all.
void HeightIndex::assign(std::vector<double> heights, std::uint8_t tag)
{
    m_chunks.clear();
    m_size = heights.size();
    for (std::size_t at = 0; at < heights.size(); at += kChunk) {
        Chunk c;
        const std::size_t end = std::min(heights.size(), at + kChunk);
        c.heights.assign(heights.begin() + std::ptrdiff_t(at),
                         heights.begin() + std::ptrdiff_t(end));
        c.tags.assign(end - at, tag);
        m_chunks.push_back(std::move(c));
    }
    rebuildTrees();
}

// Sums the heights afresh, which also clears rounding error that addToTrees() has gathered. m_size
// is not touched; callers keep it themselves.
void HeightIndex::rebuildTrees()
{
    const std::size_t n = m_chunks.size();
    m_sums.assign(n + 1, 0.0);
    m_counts.assign(n + 1, 0);
    m_total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Chunk& c = m_chunks[i];
        c.sum = std::accumulate(c.heights.begin(), c.heights.end(), 0.0);
        m_total += c.sum;
        m_sums[i + 1] += c.sum;
        m_counts[i + 1] += std::ptrdiff_t(c.heights.size());
        // The nodes that feed a node have lower numbers, so it is complete when reached and can be
        // handed on once. With 6 chunks, node 5 goes into 6, and 6 would go into 8, which does not
        // exist.
        const std::size_t parent = (i + 1) + lowBit(i + 1);
        if (parent <= n) {
            m_sums[parent] += m_sums[i + 1];
            m_counts[parent] += m_counts[i + 1];
        }
    }
}

// height and count are differences and may be negative. Chunk 2 of 8 is node 3, and the change
// goes into nodes 3, 4 and 8.
void HeightIndex::addToTrees(std::size_t chunk, double height, std::ptrdiff_t count)
{
    m_chunks[chunk].sum += height;
    m_total += height;
    for (std::size_t k = chunk + 1; k < m_sums.size(); k += lowBit(k)) {
        m_sums[k] += height;
        m_counts[k] += count;
    }
}

std::pair<std::size_t, std::size_t> HeightIndex::locate(std::size_t i) const
{
    // The largest number of whole chunks holding at most i items.
    std::size_t pos = 0;
    std::ptrdiff_t rest = std::ptrdiff_t(i);
    // With chunks of 512, 512 and 300, item 600 refuses the step of 2 (1024 is more than 600),
    // takes the step of 1 and ends in chunk 1 at place 88.
    for (std::size_t step = std::bit_floor(m_chunks.size()); step > 0; step >>= 1) {
        const std::size_t next = pos + step;
        // Equality moves on, so item 512 is place 0 of the second chunk, and empty chunks are
        // stepped over, which erase() relies on.
        if (next <= m_chunks.size() && m_counts[next] <= rest) {
            pos = next;
            rest -= m_counts[next];
        }
    }
    if (pos == m_chunks.size() && pos > 0) // at the very end: past the last chunk's last item
        return {pos - 1, m_chunks[pos - 1].heights.size() + std::size_t(rest)};
    return {pos, std::size_t(rest)};
}

// i must be below size(): for size() itself locate() gives a place after the last item, meant for
// insert().
double HeightIndex::height(std::size_t i) const
{
    const auto [c, k] = locate(i);
    return m_chunks[c].heights[k];
}

void HeightIndex::setHeight(std::size_t i, double h)
{
    const auto [c, k] = locate(i);
    double& old = m_chunks[c].heights[k];
    // The trees hold sums, so they are given the difference: 20 changed to 26 adds 6.
    const double delta = h - old;
    if (delta == 0)
        return;
    old = h;
    addToTrees(c, delta, 0);
}

std::uint8_t HeightIndex::tag(std::size_t i) const
{
    const auto [c, k] = locate(i);
    return m_chunks[c].tags[k];
}

void HeightIndex::setTag(std::size_t i, std::uint8_t tag)
{
    const auto [c, k] = locate(i);
    m_chunks[c].tags[k] = tag;
}

std::vector<std::size_t> HeightIndex::tagged(std::uint8_t bits, std::size_t first,
                                             std::size_t last) const
{
    std::vector<std::size_t> found;
    std::size_t at = 0;
    // Walks from item 0 whatever first is, so the time grows with last, which is itself included.
    for (const Chunk& chunk : m_chunks)
        for (const std::uint8_t tag : chunk.tags) {
            if (at > last)
                return found;
            if (at >= first && (tag & bits))
                found.push_back(at);
            ++at;
        }
    return found;
}

void HeightIndex::clearTagBits(std::uint8_t bits)
{
    for (Chunk& chunk : m_chunks)
        for (std::uint8_t& tag : chunk.tags)
            tag &= std::uint8_t(~bits);
}

void HeightIndex::insert(std::size_t i, std::size_t count, double h)
{
    if (count == 0)
        return;
    // locate() needs a chunk to point into; with one empty chunk, item 0 lands in chunk 0 at place
    // 0.
    if (m_chunks.empty()) {
        m_chunks.emplace_back();
        rebuildTrees();
    }
    // A number past the end means the end. Between two chunks, the items go to the front of the
    // later one.
    const auto [c, k] = locate(std::min(i, m_size));
    Chunk& chunk = m_chunks[c];
    chunk.heights.insert(chunk.heights.begin() + std::ptrdiff_t(k), count, h);
    chunk.tags.insert(chunk.tags.begin() + std::ptrdiff_t(k), count, 0);
    m_size += count;
    if (chunk.heights.size() <= 2 * kChunk) {
        addToTrees(c, h * double(count), std::ptrdiff_t(count));
        return;
    }
    // Split into chunks of kChunk; the trees over the chunks are rebuilt, a cost of one
    // number per chunk.
    std::vector<Chunk> pieces;
    // 1025 items become 512, 512 and 1.
    for (std::size_t at = 0; at < chunk.heights.size(); at += kChunk) {
        const std::size_t end = std::min(chunk.heights.size(), at + kChunk);
        Chunk piece;
        piece.heights.assign(chunk.heights.begin() + std::ptrdiff_t(at),
                             chunk.heights.begin() + std::ptrdiff_t(end));
        piece.tags.assign(chunk.tags.begin() + std::ptrdiff_t(at),
                          chunk.tags.begin() + std::ptrdiff_t(end));
        pieces.push_back(std::move(piece));
    }
    // chunk refers into m_chunks and is not valid after this, so the pieces were copied out first.
    m_chunks.erase(m_chunks.begin() + std::ptrdiff_t(c));
    m_chunks.insert(m_chunks.begin() + std::ptrdiff_t(c), std::make_move_iterator(pieces.begin()),
                    std::make_move_iterator(pieces.end()));
    rebuildTrees();
}

void HeightIndex::erase(std::size_t i, std::size_t count)
{
    // Limits count to what exists: of 10 items, erasing 5 from item 8 removes 2, and from item 12
    // none.
    count = std::min(count, m_size - std::min(i, m_size));
    bool emptied = false;
    // Each round clears what lies in one chunk. The items after it move down, so the next round
    // starts at the same i.
    while (count > 0) {
        const auto [c, k] = locate(i);
        Chunk& chunk = m_chunks[c];
        const std::size_t n = std::min(count, chunk.heights.size() - k);
        const auto from = chunk.heights.begin() + std::ptrdiff_t(k);
        const double removed = std::accumulate(from, from + std::ptrdiff_t(n), 0.0);
        chunk.heights.erase(from, from + std::ptrdiff_t(n));
        chunk.tags.erase(chunk.tags.begin() + std::ptrdiff_t(k),
                         chunk.tags.begin() + std::ptrdiff_t(k + n));
        // The trees must be right before the next round, as locate() reads them.
        addToTrees(c, -removed, -std::ptrdiff_t(n));
        emptied = emptied || chunk.heights.empty();
        m_size -= n;
        count -= n;
    }
    // Emptied chunks wait until here because removing one renumbers those after it; a single
    // rebuild then serves them all.
    if (emptied) {
        std::erase_if(m_chunks, [](const Chunk& c) { return c.heights.empty(); });
        rebuildTrees();
    }
}

double HeightIndex::offsetOf(std::size_t i) const
{
    if (i >= m_size)
        return m_total;
    const auto [c, k] = locate(i);
    double sum = 0;
    // Adds up the c chunks before this one: for c = 6, node 6 covers the fifth and sixth, and node
    // 4 the first four.
    for (std::size_t j = c; j > 0; j -= lowBit(j))
        sum += m_sums[j];
    const std::vector<double>& h = m_chunks[c].heights;
    return std::accumulate(h.begin(), h.begin() + std::ptrdiff_t(k), sum);
}

std::size_t HeightIndex::itemAt(double y) const
{
    if (m_size == 0 || y < 0)
        return 0;
    // Whole chunks whose heights stay at or below y, then the items of the next one.
    std::size_t pos = 0, items = 0;
    double rest = y;
    for (std::size_t step = std::bit_floor(m_chunks.size()); step > 0; step >>= 1) {
        const std::size_t next = pos + step;
        if (next <= m_chunks.size() && m_sums[next] <= rest) {
            pos = next;
            rest -= m_sums[next];
            items += std::size_t(m_counts[next]);
        }
    }
    // y is at or past the total height.
    if (pos == m_chunks.size())
        return m_size - 1;
    // An item owns its top edge but not its bottom one: with heights 10, 20 and 30, y = 10 gives
    // item 1.
    for (const double h : m_chunks[pos].heights) {
        if (h > rest)
            break;
        rest -= h;
        ++items;
    }
    // Rounding can make the subtractions differ from the tree's sum, and the loop then runs past
    // the last item.
    return std::min(items, m_size - 1);
}
