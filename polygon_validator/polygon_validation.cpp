#include "polygon_validation.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace polygon_validator {
namespace {

using Index = std::uint32_t;

std::string point_text(std::int64_t x, std::int64_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string vertex_text(const std::vector<Vertex>& v, std::size_t i) {
    return "vertex " + std::to_string(i + 1) + " " + point_text(v[i].x, v[i].y);
}

std::string edges_text(std::size_t a, std::size_t b) {
    return "edges " + std::to_string(std::min(a, b) + 1) + " and " + std::to_string(std::max(a, b) + 1);
}

// A 32-bit coordinate as an unsigned key that sorts alike.
std::uint64_t key(std::int32_t value) { return static_cast<std::uint32_t>(value) ^ 0x80000000U; }
std::int32_t unkey(std::uint64_t k) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(k) ^ 0x80000000U); }

// Sorts items by key(item), 64 bits, in passes of 16 bits from the lowest
// (a pass whose digit is the same for every item is left out): the sweep's
// orderings of millions of edges take a fraction of a comparison sort's time.
template <typename T, typename Key>
void radix_sort(std::vector<T>& items, Key key) {
    // Below a few thousand items the counts would cost more than they save.
    if (items.size() < 4096) {
        std::sort(items.begin(), items.end(), [&key](const T& a, const T& b) { return key(a) < key(b); });
        return;
    }
    std::vector<T> scratch(items.size());
    for (unsigned shift = 0; shift < 64; shift += 16) {
        std::vector<std::size_t> count(std::size_t{1} << 16, 0);
        for (const T& item : items) ++count[(key(item) >> shift) & 0xFFFF];
        if (!items.empty() && count[(key(items[0]) >> shift) & 0xFFFF] == items.size()) continue;
        std::size_t sum = 0;
        for (std::size_t& c : count) {
            const std::size_t here = c;
            c = sum;
            sum += here;
        }
        for (const T& item : items) scratch[count[(key(item) >> shift) & 0xFFFF]++] = item;
        items.swap(scratch);
    }
}

// An edge keyed by its line and its start on the line.
struct Keyed {
    std::uint64_t key;  // key(line) << 32 | key(start)
    Index edge;
};

// Edges along one axis that share a point: sorted by line, then start, any
// edge that starts before the furthest end so far on its line touches the
// one that reaches there. Such edges are never next to each other, since
// the edges alternate between the axes. For the horizontal edges it also
// gives each its line's rank among their lines (rank[edge / 2], as the
// horizontal edges are those of one parity) and returns the count of lines.
std::string parallel_fault(const std::vector<Vertex>& v, bool horizontal, std::vector<Index>& rank, std::size_t& lines) {
    const std::size_t n = v.size();
    const auto next = [n](std::size_t i) { return i + 1 == n ? 0 : i + 1; };
    std::vector<Keyed> segments;
    segments.reserve(n / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex a = v[i];
        const Vertex b = v[next(i)];
        if ((a.y == b.y) != horizontal) continue;
        const std::int32_t line = horizontal ? a.y : a.x;
        const std::int32_t low = horizontal ? std::min(a.x, b.x) : std::min(a.y, b.y);
        segments.push_back({key(line) << 32 | key(low), static_cast<Index>(i)});
    }
    radix_sort(segments, [](const Keyed& k) { return k.key; });
    const auto high_of = [&](Index e) {
        return horizontal ? std::max(v[e].x, v[next(e)].x) : std::max(v[e].y, v[next(e)].y);
    };
    lines = 0;
    std::int32_t reach_high = 0;
    Index reach_edge = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Keyed& s = segments[i];
        const std::int32_t high = high_of(s.edge);
        if (i == 0 || s.key >> 32 != segments[i - 1].key >> 32) {
            ++lines;
            reach_high = high;
            reach_edge = s.edge;
        } else {
            const std::int32_t low = unkey(s.key);
            if (low <= reach_high) {
                const std::int32_t to = std::min(high, reach_high);
                const std::int32_t along = unkey(s.key >> 32);
                const auto point = [&](std::int32_t t) {
                    return horizontal ? point_text(t, along) : point_text(along, t);
                };
                return edges_text(reach_edge, s.edge) +
                       (low == to ? " touch at " + point(low) : " overlap from " + point(low) + " to " + point(to));
            }
            if (high > reach_high) {
                reach_high = high;
                reach_edge = s.edge;
            }
        }
        if (horizontal) rank[s.edge / 2] = static_cast<Index>(lines - 1);
    }
    return {};
}

// Counts of active horizontal edges per rank of their y, with sums of ranges.
struct Fenwick {
    std::vector<std::int32_t> tree;
    explicit Fenwick(std::size_t size) : tree(size + 1, 0) {}
    void add(std::size_t rank, std::int32_t delta) {
        for (std::size_t i = rank + 1; i < tree.size(); i += i & (0 - i)) tree[i] += delta;
    }
    // The count of ranks below `rank`.
    std::int64_t below(std::size_t rank) const {
        std::int64_t sum = 0;
        for (std::size_t i = rank; i > 0; i -= i & (0 - i)) sum += tree[i];
        return sum;
    }
};

// A horizontal and a vertical edge not next to each other with a common
// point. Sweeping x upwards, the horizontal edges that reach x are active
// (those starting at x enter before, those ending there leave after the
// vertical edges at x are looked at); a vertical edge from y1 to y2 meets a
// foreign one exactly when one is active strictly between y1 and y2. At y1
// and y2 only the edges next to it can be active: another one there would
// share a point with that neighbour, which parallel_fault has ruled out.
std::string crossing_fault(const std::vector<Vertex>& v, const std::vector<Index>& rank, std::size_t lines) {
    const std::size_t n = v.size();
    const auto next = [n](std::size_t i) { return i + 1 == n ? 0 : i + 1; };
    const auto prev = [n](std::size_t i) { return i == 0 ? n - 1 : i - 1; };
    std::vector<std::uint64_t> starts, ends, verticals;
    starts.reserve(n / 2);
    ends.reserve(n / 2);
    verticals.reserve(n / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex a = v[i];
        const Vertex b = v[next(i)];
        if (a.y == b.y) {
            starts.push_back(key(std::min(a.x, b.x)) << 32 | rank[i / 2]);
            ends.push_back(key(std::max(a.x, b.x)) << 32 | rank[i / 2]);
        } else {
            verticals.push_back(key(a.x) << 32 | i);
        }
    }
    const auto itself = [](std::uint64_t k) { return k; };
    radix_sort(starts, itself);
    radix_sort(ends, itself);
    radix_sort(verticals, itself);
    Fenwick active(lines);
    std::size_t s = 0, e = 0;
    for (std::size_t q = 0; q < verticals.size();) {
        const std::uint64_t x = verticals[q] >> 32;
        while (s < starts.size() && starts[s] >> 32 <= x) active.add(starts[s++] & 0xFFFFFFFFU, 1);
        while (e < ends.size() && ends[e] >> 32 < x) active.add(ends[e++] & 0xFFFFFFFFU, -1);
        for (; q < verticals.size() && verticals[q] >> 32 == x; ++q) {
            const std::size_t i = verticals[q] & 0xFFFFFFFFU;
            // The horizontal neighbours at its two ends.
            Index low = rank[prev(i) / 2];
            Index high = rank[next(i) / 2];
            if (low > high) std::swap(low, high);
            if (high > low + 1 && active.below(high) - active.below(low + 1) > 0) {
                // Which one, by a scan: this happens once.
                const std::int32_t cx = unkey(x);
                const std::int32_t y1 = std::min(v[i].y, v[next(i)].y);
                const std::int32_t y2 = std::max(v[i].y, v[next(i)].y);
                for (std::size_t j = 0; j < n; ++j) {
                    const Vertex a = v[j];
                    const Vertex b = v[next(j)];
                    if (a.y == b.y && a.y > y1 && a.y < y2 && std::min(a.x, b.x) <= cx && std::max(a.x, b.x) >= cx)
                        return edges_text(i, j) + " touch at " + point_text(cx, a.y);
                }
            }
        }
    }
    return {};
}

}  // namespace

std::string polygon_fault(const std::vector<Vertex>& v, const PolygonRules& rules) {
    const std::size_t n = v.size();
    if (n < 4) return "a polygon has at least 4 vertices, this one " + std::to_string(n);
    const auto next = [n](std::size_t i) { return i + 1 == n ? 0 : i + 1; };
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex a = v[i];
        const Vertex b = v[next(i)];
        if ((a.x == b.x) == (a.y == b.y))
            return "edge " + std::to_string(i + 1) + " from " + vertex_text(v, i) + " to " + vertex_text(v, next(i)) +
                   (a.x == b.x ? " has length 0" : " is neither horizontal nor vertical");
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t before = i == 0 ? n - 1 : i - 1;
        const bool in_horizontal = v[before].y == v[i].y;
        const bool out_horizontal = v[i].y == v[next(i)].y;
        if (in_horizontal == out_horizontal)
            return vertex_text(v, i) + " is no corner: edges " + std::to_string(before + 1) + " and " +
                   std::to_string(i + 1) + " are both " + (in_horizontal ? "horizontal" : "vertical");
    }
    std::vector<Index> rank(n / 2);
    std::size_t lines = 0;           // of the horizontal edges
    std::size_t vertical_lines = 0;  // unused
    std::string fault = parallel_fault(v, true, rank, lines);
    if (fault.empty()) fault = parallel_fault(v, false, rank, vertical_lines);
    if (!fault.empty()) return fault;
    fault = crossing_fault(v, rank, lines);
    if (!fault.empty()) return fault;
    if (!rules.any_orientation) {
        // At the lowest of the leftmost vertices a simple polygon turns
        // convexly: counter-clockwise, its edge there leaves along +x.
        std::size_t corner = 0;
        for (std::size_t i = 1; i < n; ++i)
            if (v[i].x < v[corner].x || (v[i].x == v[corner].x && v[i].y < v[corner].y)) corner = i;
        if (v[next(corner)].y != v[corner].y) return "the vertices are listed clockwise";
    }
    return {};
}

void validate_polygon_test(arbiton::StrictStream& in, const PolygonRules& rules) {
    constexpr std::int64_t int32_min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t int32_max = std::numeric_limits<std::int32_t>::max();
    const std::int64_t n = arbiton::expect_integer(in, 4, int32_max, "the vertex count");
    arbiton::expect_line_end(in);
    std::vector<Vertex> vertices;
    // A count beyond the vertices that follow must not reserve all of it.
    vertices.reserve(static_cast<std::size_t>(std::min<std::int64_t>(n, std::int64_t{1} << 20)));
    for (std::int64_t i = 0; i < n; ++i) {
        const auto x = static_cast<std::int32_t>(arbiton::expect_integer(in, int32_min, int32_max, "a vertex's x"));
        arbiton::expect_blank(in);
        const auto y = static_cast<std::int32_t>(arbiton::expect_integer(in, int32_min, int32_max, "a vertex's y"));
        arbiton::expect_line_end(in);
        vertices.push_back({x, y});
    }
    arbiton::expect_end_of_file(in);
    const std::string fault = polygon_fault(vertices, rules);
    if (!fault.empty()) arbiton::reject_input(fault);
    arbiton::accept_input(in);
}

}  // namespace polygon_validator
