#include "fast_pass/candidates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <bit>
#include <utility>

#include "fast_pass/pair_bounds.h"

namespace arc::detail {

namespace {

// Slabs per axis at most: the row's sets are four ANDs of a few dozen words.
// With few boxes, a slab for every four of them: the sets' memory (four
// times slabs times words) stays in proportion to what they sort.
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
// (their centres are at most 2e-6 apart along each axis, found by cells of
// x and then by y) and nearly parallel segments (by their directions sorted by
// angle). An edge without a finite Mag is left out (it is unbounded: its
// pairs are all tested).
std::vector<std::pair<int, int>> always_tested(const std::vector<EdgeShape>& shapes) {
    const int m = static_cast<int>(shapes.size()) - 1;
    std::vector<std::pair<int, int>> pairs;
    auto add = [&](int a, int b) { pairs.emplace_back(std::min(a, b), std::max(a, b)); };
    std::vector<std::pair<double, int>> arcs, directions;
    arcs.reserve(static_cast<std::size_t>(m));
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
    // By cells of x 2e-6 wide, then by y. Centres at most 2e-6 apart in x lie
    // in cells at most two apart (the quotient's rounding moves a cell by at
    // most one where it is below 2^53; beyond, such centres have one x);
    // the window in y is twice what one_circle asks.
    struct Placed {
        double cell, y;
        int edge;
        bool operator<(const Placed& o) const { return cell < o.cell || (cell == o.cell && y < o.y); }
    };
    std::vector<Placed> placed;
    placed.reserve(arcs.size());
    for (const auto& [x, e] : arcs) placed.push_back(Placed{std::floor(x / 2e-6), shapes[static_cast<std::size_t>(e)].cy, e});
    std::sort(placed.begin(), placed.end());
    // For each of the three cells, the first centre at or after (cell, y -
    // 4e-6): in the order of the centres that place only moves on (where
    // rounding makes it step back, it is searched for), so one pointer each
    // walks the list once.
    std::size_t from[3] = {0, 0, 0};
    Placed before[3] = {{-INFINITY, -INFINITY, 0}, {-INFINITY, -INFINITY, 0}, {-INFINITY, -INFINITY, 0}};
    for (const Placed& a : placed) {
        const EdgeShape& p = shapes[static_cast<std::size_t>(a.edge)];
        for (int offset = 0; offset < 3; ++offset) {
            const double cell = a.cell + offset;
            if (offset > 0 && cell == a.cell + (offset - 1)) break;
            const Placed low{cell, a.y - 4e-6, 0};
            std::size_t& at = from[offset];
            if (low < before[offset]) {
                at = static_cast<std::size_t>(std::lower_bound(placed.begin(), placed.end(), low) - placed.begin());
            }
            before[offset] = low;
            while (at < placed.size() && placed[at] < low) ++at;
            for (std::size_t k = at; k < placed.size() && placed[k].cell == cell && placed[k].y <= a.y + 4e-6; ++k) {
                const int e = placed[k].edge;
                if (e != a.edge && one_circle(p, shapes[static_cast<std::size_t>(e)])) add(a.edge, e);
            }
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
    // Repeats are harmless: each row's list is sorted and cut to one of each.
    return pairs;
}

}  // namespace

Candidates find_candidates(const std::vector<EdgeShape>& shapes) {
    Candidates c;
    const int m = static_cast<int>(shapes.size()) - 1;
    c.edge_count = m;
    c.words = m / 64 + 1;
    const std::size_t words = static_cast<std::size_t>(c.words);

    c.groups = find_groups(shapes, c.group_of);
    c.place_of.assign(static_cast<std::size_t>(m) + 1, -1);
    for (const ArcGroup& g : c.groups) {
        for (std::size_t k = 0; k < g.edge.size(); ++k) c.place_of[static_cast<std::size_t>(g.edge[k])] = static_cast<int>(k);
    }
    c.loose.assign(words, 0);
    for (int e = 1; e <= m; ++e) {
        if (c.group_of[static_cast<std::size_t>(e)] < 0) set_bit(c.loose, e);
    }
    auto in_group = [&](int e) { return c.group_of[static_cast<std::size_t>(e)] >= 0; };

    // The boxes' extent and the slabs of every box's ends.
    double x_low = INFINITY, x_high = -INFINITY, y_low = INFINITY, y_high = -INFINITY;
    int boxed = 0;
    for (int e = 1; e <= m; ++e) {
        const EdgeShape& s = shapes[static_cast<std::size_t>(e)];
        if (!has_box(s) || in_group(e)) continue;
        ++boxed;
        x_low = std::min(x_low, s.x0), x_high = std::max(x_high, s.x1);
        y_low = std::min(y_low, s.y0), y_high = std::max(y_high, s.y1);
    }
    c.slabs = boxed > 64 ? std::min(slab_count, boxed / 4) : 1;
    c.x_low = x_low, c.y_low = y_low;
    axis_map(x_low, x_high, c.slabs, c.x_scale);
    axis_map(y_low, y_high, c.slabs, c.y_scale);
    const std::size_t slabs = static_cast<std::size_t>(c.slabs);
    for (EdgeBits* bits : {&c.x_start_le, &c.x_end_ge, &c.y_start_le, &c.y_end_ge}) bits->assign(slabs * words, 0);
    auto slab_bits = [&](EdgeBits& bits, int slab) { return bits.data() + static_cast<std::size_t>(slab) * words; };
    for (int e = 1; e <= m; ++e) {
        const EdgeShape& s = shapes[static_cast<std::size_t>(e)];
        if (tested_with_all(s)) c.unbounded.push_back(e);
        if (!has_box(s) || in_group(e)) continue;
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

    // The listed pairs (lower edge first), from here on: the always tested ones first.
    std::vector<std::pair<int, int>> pairs = always_tested(shapes);
    auto list = [&](int a, int b) { pairs.emplace_back(std::min(a, b), std::max(a, b)); };
    // The steep pairs. steep_arcs(p, q) has 16 |a| < |b| for the test's a = 2
    // (q.cx - p.cx) and b = 2 (q.cy - p.cy), each within one unit u of twice
    // the exact difference, so |dx| < k |dy| with k = (1 + 2^-19) / 16: with
    // U = cx + k cy and V = cx - k cy, a steep q above p (dy > 0) has U_q >
    // U_p and V_q < V_p, and one below the reverse. The arcs are taken in
    // decreasing U, the V of those with U at least U_p - slack (the slack
    // above the roundings of U and V) kept in order, and every p is paired
    // with the kept ones of V at most V_p + slack: each steep pair is met
    // from its lower end in U (and maybe from both), then decided exactly.
    {
        const double k = (1 + 0x1p-19) / 16;
        struct Centre {
            double u, v;
            int edge;
        };
        std::vector<Centre> arcs;
        arcs.reserve(static_cast<std::size_t>(m));
        double size = 0;
        for (int e = 1; e <= m; ++e) {
            const EdgeShape& s = shapes[static_cast<std::size_t>(e)];
            if (!s.arc || s.unbounded) continue;
            arcs.push_back(Centre{s.cx + k * s.cy, s.cx - k * s.cy, e});
            size = std::max(size, std::fabs(s.cx) + std::fabs(s.cy));
        }
        const double slack = 0x1p-46 * size;
        std::sort(arcs.begin(), arcs.end(), [](const Centre& a, const Centre& b) { return a.u > b.u; });
        auto pair_up = [&](int a, int b) {
            // Pairs of one group: by the group's order (row_candidates).
            const int group = c.group_of[static_cast<std::size_t>(a)];
            if (group >= 0 && group == c.group_of[static_cast<std::size_t>(b)]) return;
            const EdgeShape& p = shapes[static_cast<std::size_t>(std::min(a, b))];
            const EdgeShape& q = shapes[static_cast<std::size_t>(std::max(a, b))];
            if (a == b || !steep_arcs(p, q)) return;
            list(a, b);
        };
        // The arcs' places in increasing v: the kept ones are a set of places,
        // and those of v at most a bound are the places below its upper bound.
        std::vector<int> by_v(arcs.size());
        for (std::size_t k = 0; k < arcs.size(); ++k) by_v[k] = static_cast<int>(k);
        std::sort(by_v.begin(), by_v.end(), [&](int a, int b) {
            return arcs[static_cast<std::size_t>(a)].v < arcs[static_cast<std::size_t>(b)].v;
        });
        std::vector<double> v_order(arcs.size());
        std::vector<int> v_place(arcs.size());
        for (std::size_t k = 0; k < by_v.size(); ++k) {
            v_order[k] = arcs[static_cast<std::size_t>(by_v[k])].v;
            v_place[static_cast<std::size_t>(by_v[k])] = static_cast<int>(k);
        }
        // The kept places, and which of its words hold any (U and V differ
        // little, so those below an arc's V are mostly not kept yet).
        EdgeBits kept, held;
        // Pairs of a query arc with a kept one above it.
        auto sweep = [&](auto&& query, auto&& keep) {
            if (std::none_of(arcs.begin(), arcs.end(), [&](const Centre& a) { return query(a.edge); })) return;
            kept.assign(arcs.size() / 64 + 1, 0);
            held.assign(kept.size() / 64 + 1, 0);
            std::size_t next = 0;
            for (const Centre& a : arcs) {
                while (next < arcs.size() && arcs[next].u >= a.u - slack) {
                    if (keep(arcs[next].edge)) {
                        const int place = v_place[next];
                        set_bit(kept, place);
                        set_bit(held, place >> 6);
                    }
                    ++next;
                }
                if (!query(a.edge)) continue;
                const std::size_t below = static_cast<std::size_t>(
                    std::upper_bound(v_order.begin(), v_order.end(), a.v + slack) - v_order.begin());
                // The words 0 to (below - 1) / 64, those that hold any.
                const std::size_t words_below = (below + 63) / 64;
                for (std::size_t h = 0; h * 64 < words_below; ++h) {
                    std::uint64_t word_bits = held[h];
                    if ((h + 1) * 64 > words_below) word_bits &= (std::uint64_t{1} << (words_below - h * 64)) - 1;
                    for (; word_bits != 0; word_bits &= word_bits - 1) {
                        const std::size_t w = h * 64 + static_cast<std::size_t>(std::countr_zero(word_bits));
                        std::uint64_t bits = kept[w];
                        if ((w + 1) * 64 > below) bits &= (std::uint64_t{1} << (below - w * 64)) - 1;
                        for (; bits != 0; bits &= bits - 1) {
                            const std::size_t place = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                            pair_up(a.edge, arcs[static_cast<std::size_t>(by_v[place])].edge);
                        }
                    }
                }
            }
        };
        // A group whose members' centres lie on a steep line has most of its
        // pairs in the cone: they are left to its order, and the group's
        // pairs with other arcs are found apart from the rest.
        auto in_steep_group = [&](int e) {
            const int group = c.group_of[static_cast<std::size_t>(e)];
            return group >= 0 && std::isinf(c.groups[static_cast<std::size_t>(group)].steep_reach);
        };
        auto ordinary = [&](int e) { return !in_steep_group(e); };
        sweep(ordinary, ordinary);
        for (std::size_t gi = 0; gi < c.groups.size(); ++gi) {
            if (!std::isinf(c.groups[gi].steep_reach)) continue;
            auto member = [&](int e) { return c.group_of[static_cast<std::size_t>(e)] == static_cast<int>(gi); };
            auto other = [&](int e) { return c.group_of[static_cast<std::size_t>(e)] != static_cast<int>(gi); };
            sweep(member, other);
            sweep(other, member);
        }
    }

    // The pairs with members of groups, found by the groups' orders.
    std::vector<Places> runs;
    auto add_places = [&](int e, const ArcGroup& g) {
        runs.clear();
        edge_places(g, shapes[static_cast<std::size_t>(e)], runs);
        // The runs of the pieces, merged.
        std::sort(runs.begin(), runs.end(), [](const Places& a, const Places& b) { return a.first < b.first; });
        int next = 0;
        for (const Places& run : runs) {
            for (int k = std::max(run.first, next); k <= run.last; ++k) {
                list(e, g.edge[static_cast<std::size_t>(k)]);
            }
            next = std::max(next, run.last + 1);
        }
    };
    auto apart = [](const EdgeShape& s, const ArcGroup& g) {
        return s.x1 < g.x0 || g.x1 < s.x0 || s.y1 < g.y0 || g.y1 < s.y0;
    };
    for (int e = 1; e <= m; ++e) {
        const EdgeShape& s = shapes[static_cast<std::size_t>(e)];
        if (in_group(e) || !has_box(s)) continue;
        for (const ArcGroup& g : c.groups) {
            // An arc over a group's chord outside it is on the other side
            // (opposite_over_one_chord).
            const bool over_chord = std::min(s.from, s.to) == g.from && std::max(s.from, s.to) == g.to;
            if (s.arc && over_chord) continue;
            if (!apart(s, g)) add_places(e, g);
        }
    }
    for (std::size_t a = 0; a < c.groups.size(); ++a) {
        for (std::size_t b = a + 1; b < c.groups.size(); ++b) {
            const ArcGroup& ga = c.groups[a];
            const ArcGroup& gb = c.groups[b];
            // Over one chord: on opposite sides (opposite_over_one_chord).
            if (ga.from == gb.from && ga.to == gb.to) continue;
            if (ga.x1 < gb.x0 || gb.x1 < ga.x0 || ga.y1 < gb.y0 || gb.y1 < ga.y0) continue;
            // Runs of the smaller group's members, halved while they are not
            // apart from the other group; a short run's members one by one.
            const ArcGroup& small = ga.edge.size() <= gb.edge.size() ? ga : gb;
            const ArcGroup& large = ga.edge.size() <= gb.edge.size() ? gb : ga;
            const Places everyone{0, static_cast<int>(large.edge.size()) - 1};
            const std::function<void(Places)> runs_of = [&](Places run) {
                if (groups_apart(large, everyone, small, run) || groups_apart(small, run, large, everyone)) return;
                if (run.last - run.first < 8) {
                    for (int k = run.first; k <= run.last; ++k) add_places(small.edge[static_cast<std::size_t>(k)], large);
                    return;
                }
                const int mid = (run.first + run.last) / 2;
                runs_of(Places{run.first, mid});
                runs_of(Places{mid + 1, run.last});
            };
            runs_of(Places{0, static_cast<int>(small.edge.size()) - 1});
        }
    }

    // The listed pairs under their lower edge, by counting.
    c.start.assign(static_cast<std::size_t>(m) + 2, 0);
    for (const auto& [a, b] : pairs) ++c.start[static_cast<std::size_t>(a) + 1];
    for (std::size_t i = 1; i < c.start.size(); ++i) c.start[i] += c.start[i - 1];
    c.partner.resize(pairs.size());
    std::vector<int> next(c.start.begin(), c.start.end() - 1);
    for (const auto& [a, b] : pairs) c.partner[static_cast<std::size_t>(next[static_cast<std::size_t>(a)]++)] = b;
    return c;
}

void row_candidates(const Candidates& c, const std::vector<EdgeShape>& shapes, int i, RowCandidates& row) {
    const std::size_t words = static_cast<std::size_t>(c.words);
    const EdgeShape& p = shapes[static_cast<std::size_t>(i)];
    std::vector<int>& listed = row.listed;
    listed.clear();
    row.boxed = false;
    if (tested_with_all(p)) {
        // Every pair with an unbounded edge is tested.
        for (int j = i + 1; j <= c.edge_count; ++j) listed.push_back(j);
        return;
    }
    const int group = c.group_of[static_cast<std::size_t>(i)];
    // Members of groups meet the other edges through the groups' orders.
    if (has_box(p) && group < 0) {
        row.boxed = true;
        row.boxes.resize(words);
        auto slab = [&](const EdgeBits& bits, double v, double low, double scale) {
            return bits.data() + static_cast<std::size_t>(slab_of(v, low, scale, c.slabs)) * words;
        };
        // Box j overlaps box i only if j starts at most where i ends and ends
        // at least where i starts, along both axes.
        const std::uint64_t* xs = slab(c.x_start_le, p.x1, c.x_low, c.x_scale);
        const std::uint64_t* xe = slab(c.x_end_ge, p.x0, c.x_low, c.x_scale);
        const std::uint64_t* ys = slab(c.y_start_le, p.y1, c.y_low, c.y_scale);
        const std::uint64_t* ye = slab(c.y_end_ge, p.y0, c.y_low, c.y_scale);
        for (std::size_t w = static_cast<std::size_t>(i) >> 6; w < words; ++w) {
            row.boxes[w] = xs[w] & xe[w] & ys[w] & ye[w] & c.loose[w];
        }
        // Only j > i.
        const std::size_t own = static_cast<std::size_t>(i) >> 6;
        row.boxes[own] &= (i & 63) == 63 ? 0 : ~std::uint64_t{0} << ((i & 63) + 1);
    }
    if (group >= 0) {
        // The members the rule of one chord leaves to look at.
        const ArcGroup& g = c.groups[static_cast<std::size_t>(group)];
        const std::size_t place = static_cast<std::size_t>(c.place_of[static_cast<std::size_t>(i)]);
        for (int r = g.near_begin[place]; r < g.near_end[place]; ++r) {
            const Places& run = g.near[static_cast<std::size_t>(r)];
            for (int k = run.first; k <= run.last; ++k) {
                const int j = g.edge[static_cast<std::size_t>(k)];
                if (j > i) listed.push_back(j);
            }
        }
        // The members that may make a steep pair with it.
        const bool all = std::isinf(g.steep_reach);
        const Places steep = all ? Places{0, static_cast<int>(g.edge.size()) - 1} : g.steep[place];
        for (int k = steep.first; k <= steep.last; ++k) {
            const int j = g.edge[static_cast<std::size_t>(k)];
            if (j > i && (all || steep_arcs(p, shapes[static_cast<std::size_t>(j)]))) listed.push_back(j);
        }
    }
    for (const int j : c.unbounded) {
        if (j > i) listed.push_back(j);
    }
    listed.insert(listed.end(), c.partner.begin() + c.start[static_cast<std::size_t>(i)],
                  c.partner.begin() + c.start[static_cast<std::size_t>(i) + 1]);
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
}

}  // namespace arc::detail
