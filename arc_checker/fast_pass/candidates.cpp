#include "fast_pass/candidates.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "fast_pass/pair_bounds.h"

namespace arc::detail {

namespace {

// Slabs per axis: the row's sets are four ANDs of a few dozen words.
constexpr int slab_count = 256;

// An edge whose box the finder can place: bounded, not empty, with finite ends.
bool has_box(const EdgeShape& s) {
    return !s.unbounded && !s.empty && finite(s.x0) && finite(s.x1) && finite(s.y0) && finite(s.y1);
}

// An edge tested with every other: unbounded, or a region whose box is not finite.
bool tested_with_all(const EdgeShape& s) { return s.unbounded || (!s.empty && !has_box(s)); }

void set_bit(EdgeBits& bits, int e) { bits[static_cast<std::size_t>(e) >> 6] |= std::uint64_t{1} << (e & 63); }

// The slab of v in [low, low + slabs / scale]: monotone in v (a rounded
// difference and product of doubles never decrease as v grows), so a <= b
// gives slab(a) <= slab(b), which is all the box argument needs.
int slab_of(double v, double low, double scale, int slabs) {
    const double at = (v - low) * scale;
    if (!(at > 0)) return 0;
    if (!(at < slabs)) return slabs - 1;
    return static_cast<int>(at);
}

// The map of one axis onto the slabs, from the boxes' lowest and highest ends.
void axis_map(double low, double high, int slabs, double& scale) {
    const double extent = high - low;
    scale = finite(extent) && extent > 0 ? slabs / extent : 0;
    if (!finite(scale)) scale = 0;
}

// Pairs the boxes may leave out that are always tested: arcs of one circle
// (found by their centres sorted by x: such centres are less than 1e-6
// apart in x) and nearly parallel segments (by their directions sorted by
// angle). An edge without a finite Mag is left out (it is unbounded: its
// pairs are all tested).
std::vector<std::pair<int, int>> always_tested(const std::vector<EdgeShape>& shapes) {
    const int m = static_cast<int>(shapes.size()) - 1;
    std::vector<std::pair<int, int>> pairs;
    auto add = [&](int a, int b) { pairs.emplace_back(std::min(a, b), std::max(a, b)); };
    std::vector<std::pair<double, int>> arcs, directions;
    for (int e = 1; e <= m; ++e) {
        const EdgeShape& s = shapes[static_cast<std::size_t>(e)];
        if (!finite(s.mag)) continue;
        if (s.arc) {
            arcs.emplace_back(s.cx, e);
        } else {
            double angle = std::atan2(s.by - s.ay, s.bx - s.ax);
            if (angle < 0) angle += pi;
            if (angle >= pi) angle -= pi;
            directions.emplace_back(angle, e);
        }
    }
    std::sort(arcs.begin(), arcs.end());
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        const EdgeShape& p = shapes[static_cast<std::size_t>(arcs[i].second)];
        for (std::size_t j = i + 1; j < arcs.size(); ++j) {
            const EdgeShape& q = shapes[static_cast<std::size_t>(arcs[j].second)];
            if (!(q.cx - p.cx <= 2e-6)) break;
            if (one_circle(p, q)) add(arcs[i].second, arcs[j].second);
        }
    }
    std::sort(directions.begin(), directions.end());
    // nearly_parallel needs a sine below 2^-29: an angle below 2^-27 covers it.
    const double turn = 0x1p-27;
    const std::size_t n = directions.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t step = 1; step < n; ++step) {
            const std::size_t j = (i + step) % n;
            double gap = directions[j].first - directions[i].first;
            if (gap < 0) gap += pi;
            if (!(gap <= turn)) break;
            const int a = directions[i].second, b = directions[j].second;
            if (nearly_parallel(shapes[static_cast<std::size_t>(a)], shapes[static_cast<std::size_t>(b)])) add(a, b);
        }
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

}  // namespace

Candidates find_candidates(const std::vector<EdgeShape>& shapes) {
    Candidates c;
    const int m = static_cast<int>(shapes.size()) - 1;
    c.edge_count = m;
    c.words = m / 64 + 1;
    const std::size_t words = static_cast<std::size_t>(c.words);

    // The boxes' extent and the slabs of every box's ends.
    double x_low = INFINITY, x_high = -INFINITY, y_low = INFINITY, y_high = -INFINITY;
    int boxed = 0;
    for (int e = 1; e <= m; ++e) {
        const EdgeShape& s = shapes[static_cast<std::size_t>(e)];
        if (!has_box(s)) continue;
        ++boxed;
        x_low = std::min(x_low, s.x0), x_high = std::max(x_high, s.x1);
        y_low = std::min(y_low, s.y0), y_high = std::max(y_high, s.y1);
    }
    c.slabs = boxed > 64 ? slab_count : 1;
    c.x_low = x_low, c.y_low = y_low;
    axis_map(x_low, x_high, c.slabs, c.x_scale);
    axis_map(y_low, y_high, c.slabs, c.y_scale);
    const std::size_t slabs = static_cast<std::size_t>(c.slabs);
    for (EdgeBits* bits : {&c.x_start_le, &c.x_end_ge, &c.y_start_le, &c.y_end_ge}) bits->assign(slabs * words, 0);
    c.everywhere.assign(words, 0);
    auto slab_bits = [&](EdgeBits& bits, int slab) { return bits.data() + static_cast<std::size_t>(slab) * words; };
    for (int e = 1; e <= m; ++e) {
        const EdgeShape& s = shapes[static_cast<std::size_t>(e)];
        if (tested_with_all(s)) set_bit(c.everywhere, e);
        if (!has_box(s)) continue;
        const std::uint64_t bit = std::uint64_t{1} << (e & 63);
        const std::size_t word = static_cast<std::size_t>(e) >> 6;
        slab_bits(c.x_start_le, slab_of(s.x0, c.x_low, c.x_scale, c.slabs))[word] |= bit;
        slab_bits(c.x_end_ge, slab_of(s.x1, c.x_low, c.x_scale, c.slabs))[word] |= bit;
        slab_bits(c.y_start_le, slab_of(s.y0, c.y_low, c.y_scale, c.slabs))[word] |= bit;
        slab_bits(c.y_end_ge, slab_of(s.y1, c.y_low, c.y_scale, c.slabs))[word] |= bit;
    }
    // Starting at most s: the sets of slabs 0..s; ending at least s: s..last.
    for (int slab = 1; slab < c.slabs; ++slab) {
        for (EdgeBits* bits : {&c.x_start_le, &c.y_start_le}) {
            const std::uint64_t* below = slab_bits(*bits, slab - 1);
            std::uint64_t* here = slab_bits(*bits, slab);
            for (std::size_t w = 0; w < words; ++w) here[w] |= below[w];
        }
    }
    for (int slab = c.slabs - 2; slab >= 0; --slab) {
        for (EdgeBits* bits : {&c.x_end_ge, &c.y_end_ge}) {
            const std::uint64_t* above = slab_bits(*bits, slab + 1);
            std::uint64_t* here = slab_bits(*bits, slab);
            for (std::size_t w = 0; w < words; ++w) here[w] |= above[w];
        }
    }

    // The always tested pairs, listed under their lower edge.
    const std::vector<std::pair<int, int>> pairs = always_tested(shapes);
    c.start.assign(static_cast<std::size_t>(m) + 2, 0);
    for (const auto& [a, b] : pairs) ++c.start[static_cast<std::size_t>(a) + 1];
    for (std::size_t i = 1; i < c.start.size(); ++i) c.start[i] += c.start[i - 1];
    c.partner.reserve(pairs.size());
    for (const auto& [a, b] : pairs) c.partner.push_back(b);

    // The arcs by their centres' x. steep_arcs(p, q) has 16 |a| < |b| for the
    // test's a = 2 (q.cx - p.cx) and b = 2 (q.cy - p.cy), each within one
    // unit u of its exact value, so 16 |dx| (1 - u) < |dy| (1 + u) <=
    // (highest cy - lowest cy) (1 + u): the reach below exceeds that bound of
    // |dx| with room for its own roundings (2^-30 against a few u).
    std::vector<std::pair<double, int>> arcs;
    double cy_low = INFINITY, cy_high = -INFINITY;
    for (int e = 1; e <= m; ++e) {
        const EdgeShape& s = shapes[static_cast<std::size_t>(e)];
        if (!s.arc || s.unbounded) continue;
        arcs.emplace_back(s.cx, e);
        cy_low = std::min(cy_low, s.cy), cy_high = std::max(cy_high, s.cy);
    }
    std::sort(arcs.begin(), arcs.end());
    for (const auto& [x, e] : arcs) {
        c.arc_x.push_back(x);
        c.arc_edge.push_back(e);
    }
    c.steep_reach = arcs.empty() ? 0 : (cy_high - cy_low) / 16 * (1 + 0x1p-30);
    return c;
}

void row_candidates(const Candidates& c, const std::vector<EdgeShape>& shapes, int i, RowCandidates& row) {
    const std::size_t words = static_cast<std::size_t>(c.words);
    const EdgeShape& p = shapes[static_cast<std::size_t>(i)];
    EdgeBits& boxes = row.boxes;
    EdgeBits& steep = row.steep;
    EdgeBits& forced = row.forced;
    boxes.assign(words, 0);
    steep.assign(words, 0);
    forced.assign(words, 0);
    if (tested_with_all(p)) {
        // Every pair with an unbounded edge is tested.
        for (int j = i + 1; j <= c.edge_count; ++j) set_bit(forced, j);
        return;
    }
    if (has_box(p)) {
        auto slab = [&](const EdgeBits& bits, double v, double low, double scale) {
            return bits.data() + static_cast<std::size_t>(slab_of(v, low, scale, c.slabs)) * words;
        };
        // Box j overlaps box i only if j starts at most where i ends and ends
        // at least where i starts, along both axes.
        const std::uint64_t* xs = slab(c.x_start_le, p.x1, c.x_low, c.x_scale);
        const std::uint64_t* xe = slab(c.x_end_ge, p.x0, c.x_low, c.x_scale);
        const std::uint64_t* ys = slab(c.y_start_le, p.y1, c.y_low, c.y_scale);
        const std::uint64_t* ye = slab(c.y_end_ge, p.y0, c.y_low, c.y_scale);
        for (std::size_t w = static_cast<std::size_t>(i) >> 6; w < words; ++w) boxes[w] = xs[w] & xe[w] & ys[w] & ye[w];
    }
    for (std::size_t w = static_cast<std::size_t>(i) >> 6; w < words; ++w) forced[w] = c.everywhere[w];
    for (int k = c.start[static_cast<std::size_t>(i)]; k < c.start[static_cast<std::size_t>(i) + 1]; ++k) {
        set_bit(forced, c.partner[static_cast<std::size_t>(k)]);
    }
    if (p.arc) {
        // The arcs whose centres lie within the steep reach in x.
        const auto first = std::lower_bound(c.arc_x.begin(), c.arc_x.end(), p.cx - c.steep_reach);
        const auto last = std::upper_bound(first, c.arc_x.end(), p.cx + c.steep_reach);
        for (auto at = first; at != last; ++at) {
            const int j = c.arc_edge[static_cast<std::size_t>(at - c.arc_x.begin())];
            if (j <= i) continue;
            const EdgeShape& q = shapes[static_cast<std::size_t>(j)];
            // A first look: steep_arcs needs 16 |fl(dx)| < |fl(dy)| (1 + 3u)
            // for the rounded differences (its a and b are each within u of
            // twice them), which this holds with room.
            if (!(std::fabs(q.cx - p.cx) * 16 <= std::fabs(q.cy - p.cy) * (1 + 0x1p-20))) continue;
            if (steep_arcs(p, q)) set_bit(steep, j);
        }
    }
    // Only j > i.
    const std::size_t own = static_cast<std::size_t>(i) >> 6;
    const std::uint64_t above = (i & 63) == 63 ? 0 : ~std::uint64_t{0} << ((i & 63) + 1);
    boxes[own] &= above;
    steep[own] &= above;
    forced[own] &= above;
}

}  // namespace arc::detail
