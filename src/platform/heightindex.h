#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Heights of a column of items, each with a small tag, with the offset of any item and the
// item at any offset in O(log n), and items inserted or removed at the cost of one chunk:
// the items are kept in chunks of a few hundred, with Fenwick trees over the chunks' counts
// and heights.
class HeightIndex
{
public:
    void assign(std::vector<double> heights, std::uint8_t tag = 0);
    std::size_t size() const { return m_size; }
    double height(std::size_t i) const;
    void setHeight(std::size_t i, double h);
    std::uint8_t tag(std::size_t i) const;
    void setTag(std::size_t i, std::uint8_t tag);
    // The items from first to last whose tags have any of the bits.
    std::vector<std::size_t> tagged(std::uint8_t bits, std::size_t first, std::size_t last) const;
    // Takes the bits off every item's tag.
    void clearTagBits(std::uint8_t bits);
    // count items of height h and tag 0 before item i (i == size(): at the end).
    void insert(std::size_t i, std::size_t count, double h);
    void erase(std::size_t i, std::size_t count);
    // The sum of the heights before item i.
    double offsetOf(std::size_t i) const;
    double total() const { return m_total; }
    // The item whose span holds y (the last one for y past the end, 0 for y before 0).
    std::size_t itemAt(double y) const;

private:
    struct Chunk
    {
        std::vector<double> heights;
        std::vector<std::uint8_t> tags;
        double sum = 0;
    };
    // The chunk holding item i, and i's place in it.
    std::pair<std::size_t, std::size_t> locate(std::size_t i) const;
    void rebuildTrees();
    void addToTrees(std::size_t chunk, double height, std::ptrdiff_t count);

    std::vector<Chunk> m_chunks;
    std::vector<double> m_sums;           // 1-based Fenwick tree of the chunks' heights
    std::vector<std::ptrdiff_t> m_counts; // ... and of their item counts
    std::size_t m_size = 0;
    double m_total = 0;
};
