#include "heightindex.h"

#include <bit>

void HeightIndex::assign(std::vector<double> heights)
{
    m_heights = std::move(heights);
    const std::size_t n = m_heights.size();
    m_tree.assign(n + 1, 0.0);
    m_total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        m_total += m_heights[i];
        m_tree[i + 1] += m_heights[i];
        const std::size_t parent = (i + 1) + ((i + 1) & (~(i + 1) + 1));
        if (parent <= n)
            m_tree[parent] += m_tree[i + 1];
    }
}

void HeightIndex::setHeight(std::size_t i, double h)
{
    const double delta = h - m_heights[i];
    if (delta == 0)
        return;
    m_heights[i] = h;
    m_total += delta;
    for (std::size_t k = i + 1; k < m_tree.size(); k += k & (~k + 1))
        m_tree[k] += delta;
}

double HeightIndex::offsetOf(std::size_t i) const
{
    double sum = 0;
    for (std::size_t k = i; k > 0; k -= k & (~k + 1))
        sum += m_tree[k];
    return sum;
}

std::size_t HeightIndex::itemAt(double y) const
{
    const std::size_t n = m_heights.size();
    if (n == 0 || y < 0)
        return 0;
    // Descends the tree: the largest prefix whose sum stays at or below y.
    std::size_t pos = 0;
    double rest = y;
    for (std::size_t step = std::bit_floor(n); step > 0; step >>= 1) {
        const std::size_t next = pos + step;
        if (next <= n && m_tree[next] <= rest) {
            pos = next;
            rest -= m_tree[next];
        }
    }
    return pos < n ? pos : n - 1;
}
