#pragma once

#include <cstddef>
#include <vector>

// Heights of a column of items, with the offset of any item and the item at any offset in
// O(log n): a Fenwick tree over the heights.
class HeightIndex
{
public:
    void assign(std::vector<double> heights);
    std::size_t size() const { return m_heights.size(); }
    double height(std::size_t i) const { return m_heights[i]; }
    void setHeight(std::size_t i, double h);
    // The sum of the heights before item i.
    double offsetOf(std::size_t i) const;
    double total() const { return m_total; }
    // The item whose span holds y (the last one for y past the end, 0 for y before 0).
    std::size_t itemAt(double y) const;

private:
    std::vector<double> m_heights;
    std::vector<double> m_tree; // 1-based partial sums
    double m_total = 0;
};
