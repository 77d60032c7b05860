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

// An edge along one axis: at `along` on the other axis, from low to high.
struct Segment {
    std::int32_t along;
    std::int32_t low;
    std::int32_t high;
    Index edge;
};

// Edges along one axis that share a point: sorted by line, then start, any
// edge that starts before the furthest end so far on its line touches the
// one that reaches there. Such edges are never next to each other, since
// the edges alternate between the axes.
std::string parallel_fault(std::vector<Segment>& segments, bool horizontal) {
    std::sort(segments.begin(), segments.end(), [](const Segment& a, const Segment& b) {
        return a.along != b.along ? a.along < b.along : a.low < b.low;
    });
    for (std::size_t i = 1, reach = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        if (s.along != segments[i - 1].along) {
            reach = i;
            continue;
        }
        if (s.low <= segments[reach].high) {
            const std::int32_t from = s.low;
            const std::int32_t to = std::min(s.high, segments[reach].high);
            const auto point = [&](std::int32_t t) {
                return horizontal ? point_text(t, s.along) : point_text(s.along, t);
            };
            return edges_text(segments[reach].edge, s.edge) +
                   (from == to ? " touch at " + point(from) : " overlap from " + point(from) + " to " + point(to));
        }
        if (s.high > segments[reach].high) reach = i;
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
std::string crossing_fault(const std::vector<Vertex>& v) {
    const std::size_t n = v.size();
    const auto next = [n](std::size_t i) { return i + 1 == n ? 0 : i + 1; };
    const auto prev = [n](std::size_t i) { return i == 0 ? n - 1 : i - 1; };
    std::vector<std::int32_t> ys;
    ys.reserve(n / 2);
    for (std::size_t i = 0; i < n; ++i)
        if (v[i].y == v[next(i)].y) ys.push_back(v[i].y);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    // rank[i]: the rank of horizontal edge i's y.
    std::vector<Index> rank(n, 0);
    std::vector<std::uint64_t> starts, ends, verticals;
    starts.reserve(n / 2);
    ends.reserve(n / 2);
    verticals.reserve(n / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex a = v[i];
        const Vertex b = v[next(i)];
        if (a.y == b.y) {
            rank[i] = static_cast<Index>(std::lower_bound(ys.begin(), ys.end(), a.y) - ys.begin());
            starts.push_back(key(std::min(a.x, b.x)) << 32 | rank[i]);
            ends.push_back(key(std::max(a.x, b.x)) << 32 | rank[i]);
        } else {
            verticals.push_back(key(a.x) << 32 | i);
        }
    }
    std::sort(starts.begin(), starts.end());
    std::sort(ends.begin(), ends.end());
    std::sort(verticals.begin(), verticals.end());
    Fenwick active(ys.size());
    std::size_t s = 0, e = 0;
    for (std::size_t q = 0; q < verticals.size();) {
        const std::uint64_t x = verticals[q] >> 32;
        while (s < starts.size() && starts[s] >> 32 <= x) active.add(starts[s++] & 0xFFFFFFFFU, 1);
        while (e < ends.size() && ends[e] >> 32 < x) active.add(ends[e++] & 0xFFFFFFFFU, -1);
        for (; q < verticals.size() && verticals[q] >> 32 == x; ++q) {
            const std::size_t i = verticals[q] & 0xFFFFFFFFU;
            // The horizontal neighbours at its two ends.
            Index low = rank[prev(i)];
            Index high = rank[next(i)];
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
        const std::string edge = "edge " + std::to_string(i + 1) + " from " + vertex_text(v, i) + " to " + vertex_text(v, next(i));
        if (a.x == b.x && a.y == b.y) return edge + " has length 0";
        if (a.x != b.x && a.y != b.y) return edge + " is neither horizontal nor vertical";
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t before = i == 0 ? n - 1 : i - 1;
        const bool in_horizontal = v[before].y == v[i].y;
        const bool out_horizontal = v[i].y == v[next(i)].y;
        if (in_horizontal == out_horizontal)
            return vertex_text(v, i) + " is no corner: edges " + std::to_string(before + 1) + " and " +
                   std::to_string(i + 1) + " are both " + (in_horizontal ? "horizontal" : "vertical");
    }
    {
        std::vector<Segment> segments;
        segments.reserve(n / 2);
        for (const bool horizontal : {true, false}) {
            segments.clear();
            for (std::size_t i = 0; i < n; ++i) {
                const Vertex a = v[i];
                const Vertex b = v[next(i)];
                if ((a.y == b.y) != horizontal) continue;
                if (horizontal) segments.push_back({a.y, std::min(a.x, b.x), std::max(a.x, b.x), static_cast<Index>(i)});
                else segments.push_back({a.x, std::min(a.y, b.y), std::max(a.y, b.y), static_cast<Index>(i)});
            }
            std::string fault = parallel_fault(segments, horizontal);
            if (!fault.empty()) return fault;
        }
    }
    std::string fault = crossing_fault(v);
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
    vertices.reserve(static_cast<std::size_t>(std::min<std::int64_t>(n, std::int64_t{1} << 24)));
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
