#include "drawing_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace arc_gen {

namespace detail {

// The engine's output sequence is fixed by the C++ standard and the
// conversions below are our own, so one seed writes the same files with every
// standard library (the library's distributions are not portable).
struct Random {
    std::mt19937_64 engine;

    double unit() { return static_cast<double>(engine() >> 11) * 0x1p-53; }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int k) { return static_cast<int>(engine() % static_cast<std::uint64_t>(k)); }
    bool coin() { return (engine() >> 63) != 0; }

    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[below(static_cast<int>(i))]);
    }
};

struct Vec {
    double x;
    double y;
};

// One edge between two places of the circle; the middle point is in the
// local frame until the drawing is placed.
struct DrawnEdge {
    int from;
    int to;
    bool straight;
    Vec middle;
};

constexpr double pi = std::numbers::pi;
constexpr int max_vertices = 100;
constexpr int max_edges = 4950;

// Outer arcs make at least this angle with the circle at their ends, and at
// most pi minus the second one with their chord, so that they stay clearly
// apart from the cycle edges, from the inner arcs and from a full circle.
constexpr double outer_min_excess = 0.1;
constexpr double outer_max_closing = 0.25;

// An inner arc's apex stays within this share of the free width beside its
// chord, so the arcs of two neighbouring chords keep a gap of the rest.
constexpr double inner_width_share = 0.4;
// Most inner arcs on one side of one chord.
constexpr int max_inner_arcs = 6;

std::string number_text(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

std::string int_text(int v) { return std::to_string(v); }

// The middle point of an arc over the chord p..q that bulges by the angle phi
// (between chord and arc at either end) toward the side of the unit normal.
Vec arc_middle(const Vec& p, const Vec& q, const Vec& normal, double phi) {
    const double half = std::hypot(q.x - p.x, q.y - p.y) / 2;
    const double sagitta = half * std::tan(phi / 2);
    return Vec{(p.x + q.x) / 2 + normal.x * sagitta, (p.y + q.y) / 2 + normal.y * sagitta};
}

// Tangent angles of count arcs in (0, limit), evenly spread with a little jitter.
std::vector<double> spread_angles(int count, double limit, Random& random) {
    std::vector<double> angles;
    const double step = limit / (count + 1);
    for (int i = 1; i <= count; ++i) angles.push_back(step * (i + random.between(-0.2, 0.2)));
    return angles;
}

// The copies of one stripe chord, by shape.
struct Stripe {
    int p;            // the chord joins place p and place n - p
    int straight;     // 0 or 1 straight copies
    int inner_left;   // arcs bulging toward larger places (smaller x)
    int inner_right;  // arcs bulging toward place 0 (larger x)
    int outer;        // arcs around place 0 outside the circle
};

// The drawing while it is built: places on the circle in a local frame, the
// edges, what was injected, then the placed coordinates.
struct Drawing {
    int n = 0;
    int m = 0;
    Fault fault = Fault::none;
    Random random;

    double radius = 0;
    std::vector<Vec> place;  // local frame: centre 0, place i at angle 2*pi*i/n
    std::vector<DrawnEdge> edges;
    int last_stripe = -1;          // largest p of a stripe, -1 without stripes
    int crossing[2] = {-1, -1};    // indices in edges of the crossing pair
    int coincident[2] = {-1, -1};  // places of the coincident vertices
    int bad_middle = -1;           // index in edges of the spoiled middle point

    std::vector<Vec> vertex;  // output frame, by place
    std::vector<Vec> middle;  // output frame, by index in edges
};

bool check_options(const Drawing& d, std::string& why) {
    if (d.n < 2 || d.n > max_vertices) {
        why = "the vertex count must lie in 2..100";
        return false;
    }
    if (d.n == 2 ? d.m != 1 : (d.m < d.n || d.m > max_edges)) {
        why = d.n == 2 ? "with 2 vertices the only graph has 1 edge" : "the edge count must lie in n..4950";
        return false;
    }
    if (d.fault == Fault::crossing && (d.n < 4 || d.m < d.n + 2)) {
        why = "a crossing pair needs at least 4 vertices and 2 edges beyond the cycle";
        return false;
    }
    if (d.fault == Fault::coincident_vertices && d.n < 4) {
        why = "coincident vertices need two vertices without an edge between them: at least 4 vertices";
        return false;
    }
    return true;
}

void place_circle(Drawing& d) {
    d.radius = d.random.between(200, 500);
    d.place.resize(d.n);
    for (int i = 0; i < d.n; ++i) {
        if (2 * i > d.n) {
            // Mirror images of the upper places, so that the chords i..n-i are
            // exactly perpendicular to the axis through place 0.
            d.place[i] = Vec{d.place[d.n - i].x, -d.place[d.n - i].y};
        } else {
            const double angle = 2 * pi * i / d.n;
            d.place[i] = Vec{d.radius * std::cos(angle), d.radius * std::sin(angle)};
        }
    }
}

// The cycle runs along the circle's inscribed polygon; a cycle edge is its
// side or an arc bulging outward that stays inside the circle.
void add_cycle_edges(Drawing& d) {
    if (d.n == 2) {
        const bool straight = d.random.coin();
        const Vec normal{0, d.random.coin() ? 1.0 : -1.0};
        d.edges.push_back(
            {0, 1, straight,
             straight ? Vec{0, 0} : arc_middle(d.place[0], d.place[1], normal, d.random.between(0.2, 1.2))});
        return;
    }
    for (int i = 0; i < d.n; ++i) {
        const int j = (i + 1) % d.n;
        DrawnEdge e{i, j, true, {0, 0}};
        if (d.random.below(3) == 0) {
            // The circle itself meets the side at the angle pi/n.
            const double mid_angle = 2 * pi * (i + 0.5) / d.n;
            const Vec outward{std::cos(mid_angle), std::sin(mid_angle)};
            e.straight = false;
            e.middle = arc_middle(d.place[i], d.place[j], outward, d.random.between(0.2, 0.8) * pi / d.n);
        }
        d.edges.push_back(e);
    }
}

// Chords between place p and place n - p, all perpendicular to the axis through
// place 0, with many copies each: one straight, arcs bulging to either side
// inside the polygon, and arcs around place 0 outside the circle, nested so
// that no two copies of any chords cross.
bool add_stripes(Drawing& d, int extra, std::string& why) {
    if (extra == 0) return true;
    const int p_lo = std::max(1, (d.n + 7) / 8);
    int p_hi = std::min(3 * d.n / 8, (d.n - 2) / 2);
    // A crossing pair needs four places of its own beyond the last chord.
    if (d.fault == Fault::crossing) p_hi = std::min(p_hi, (d.n - 5) / 2);
    if (p_hi < p_lo) {
        why = "too few vertices for chords: the graph is only its cycle";
        return false;
    }
    std::vector<int> allowed;
    for (int p = p_lo; p <= p_hi; ++p) allowed.push_back(p);
    const int available = static_cast<int>(allowed.size());
    const int s_max = std::min(available, extra);
    const int s_min = std::min(s_max, (extra + 399) / 400);
    const int s = s_min + d.random.below(s_max - s_min + 1);
    d.random.shuffle(allowed);
    allowed.resize(s);
    std::sort(allowed.begin(), allowed.end());

    // Copies per chord: even shares, then a few random moves between chords.
    std::vector<int> copies(s, extra / s);
    for (int k = 0; k < extra % s; ++k) ++copies[k];
    for (int t = 0; t < s; ++t) {
        const int from = d.random.below(s);
        const int to = d.random.below(s);
        const int moved = d.random.below(copies[from]) / 2;
        copies[from] -= moved;
        copies[to] += moved;
    }

    std::vector<Stripe> stripes;
    for (int k = 0; k < s; ++k) {
        Stripe st{allowed[k], 0, 0, 0, 0};
        int left = copies[k];
        st.straight = d.random.coin() ? 1 : 0;
        left -= st.straight;
        st.inner_left = d.random.below(std::min(max_inner_arcs, left) + 1);
        if (d.fault == Fault::crossing && k == s - 1) st.inner_left = 0;  // the pair's room
        left -= st.inner_left;
        st.inner_right = d.random.below(std::min(max_inner_arcs, left) + 1);
        left -= st.inner_right;
        st.outer = left;
        stripes.push_back(st);
    }
    d.last_stripe = stripes.back().p;

    // Apex offsets beyond the circle of the outer arcs: one range for all,
    // cut into consecutive slots, the chords nearest place 0 first, so that
    // every outer arc lies inside the outer arcs of the chords farther away.
    double g_lo = 0.02 * d.radius;
    double g_hi = 3 * d.radius;
    for (const Stripe& st : stripes) {
        const double angle = 2 * pi * st.p / d.n;
        const Vec& top = d.place[st.p];
        g_lo = std::max(g_lo, top.y * std::tan((angle + outer_min_excess) / 2) - (d.radius - top.x));
        g_hi = std::min(g_hi, top.y * std::tan((pi - outer_max_closing) / 2) - (d.radius - top.x));
    }
    int slots = 1;
    for (const Stripe& st : stripes) slots += st.outer + 1;
    const double slot = (g_hi - g_lo) / slots;
    int cursor = 1;

    for (int k = 0; k < s; ++k) {
        const Stripe& st = stripes[k];
        const Vec& top = d.place[st.p];
        const int from = st.p;
        const int to = d.n - st.p;
        // Free widths beside the chord, up to the next chord or the polygon.
        const double right_edge = k == 0 ? d.radius : d.place[stripes[k - 1].p].x;
        const double left_edge = k == s - 1 ? -d.radius * std::cos(pi / d.n) : d.place[stripes[k + 1].p].x;
        const double right_width = right_edge - top.x;
        const double left_width = top.x - left_edge;
        // The polygon's angles at the chord's ends on either side.
        const double right_corner = pi * (2 * st.p - 1) / d.n;
        const double left_corner = pi * (d.n - 2 * st.p - 1) / d.n;
        const double right_limit =
            std::min({std::atan(inner_width_share * right_width / top.y), right_corner / 2, 0.6});
        const double left_limit = std::min({std::atan(inner_width_share * left_width / top.y), left_corner / 2, 0.6});

        if (st.straight) d.edges.push_back({from, to, true, {0, 0}});
        for (double phi : spread_angles(st.inner_left, left_limit, d.random)) {
            d.edges.push_back({from, to, false, arc_middle(d.place[from], d.place[to], Vec{-1, 0}, phi)});
        }
        for (double phi : spread_angles(st.inner_right, right_limit, d.random)) {
            d.edges.push_back({from, to, false, arc_middle(d.place[from], d.place[to], Vec{1, 0}, phi)});
        }
        for (int i = 0; i < st.outer; ++i) {
            const double g = g_lo + slot * (cursor + d.random.between(-0.15, 0.15));
            ++cursor;
            d.edges.push_back({from, to, false, Vec{d.radius + g, 0}});
        }
        ++cursor;
    }
    return true;
}

// Two chords a..c and b..d with a < b < c < d among the places beyond the last
// stripe: they cross once and nothing else. Each is straight or an arc that
// bulges toward its own stretch of the cycle, inside the triangle of its ends
// and the middle place of that stretch, which keeps it off every other edge.
void add_crossing_pair(Drawing& d) {
    const int first = d.last_stripe < 0 ? 0 : d.last_stripe + 1;
    const int last = d.last_stripe < 0 ? d.n - 1 : d.n - d.last_stripe - 1;
    std::vector<int> free_places;
    for (int i = first; i <= last; ++i) free_places.push_back(i);
    d.random.shuffle(free_places);
    std::vector<int> four(free_places.begin(), free_places.begin() + 4);
    std::sort(four.begin(), four.end());
    const int chords[2][2] = {{four[0], four[2]}, {four[1], four[3]}};
    for (int c = 0; c < 2; ++c) {
        const int a = chords[c][0];
        const int b = chords[c][1];
        DrawnEdge e{a, b, true, {0, 0}};
        if (d.random.coin()) {
            const int middle_place = (a + b) / 2;
            const double corner = pi * std::min(b - middle_place, middle_place - a) / d.n;
            const double toward = pi * (a + b) / d.n;  // the stretch a..b's middle on the circle
            const Vec mid{(d.place[a].x + d.place[b].x) / 2, (d.place[a].y + d.place[b].y) / 2};
            Vec normal{d.radius * std::cos(toward) - mid.x, d.radius * std::sin(toward) - mid.y};
            const double length = std::hypot(normal.x, normal.y);
            normal = Vec{normal.x / length, normal.y / length};
            e.straight = false;
            e.middle = arc_middle(d.place[a], d.place[b], normal, d.random.between(0.3, 0.8) * corner);
        }
        d.crossing[c] = static_cast<int>(d.edges.size());
        d.edges.push_back(e);
    }
}

// Copies of one stripe chord have hundreds of different circles through each
// of its ends; a cycle edge there is kept straight, so that an arc of the cycle
// never shares an end with more than a few arcs (see well_conditioned).
void straighten_cycle_edges_at_chords(Drawing& d) {
    if (d.n == 2) return;
    std::vector<bool> chord_end(d.n, false);
    for (std::size_t k = d.n; k < d.edges.size(); ++k) {
        chord_end[d.edges[k].from] = true;
        chord_end[d.edges[k].to] = true;
    }
    for (int k = 0; k < d.n; ++k) {
        if (chord_end[d.edges[k].from] || chord_end[d.edges[k].to]) d.edges[k].straight = true;
    }
}

// Whether every two arcs with a common end are placed so that the checker's
// intersection of their circles finds the common points to far better than
// its closeness tolerance. The checker cuts the radical line of two circles
// with the first circle solving for y, dividing by the line's x-coefficient
// (the difference of the centres' x); when the centres lie almost one above
// the other, the rounding of its values grows by (dy/dx)^2 * y^2 / D, D the
// distance of the two common points. Arcs that only touch at a common end
// would then be reported as crossing there. The estimate below, with double
// rounding and a factor 100 to spare, is kept under 1e-8.
bool well_conditioned(const Drawing& d) {
    auto centre = [&](std::size_t k) {
        const Vec& a = d.vertex[d.edges[k].from];
        const Vec& q = d.middle[k];
        const Vec& b = d.vertex[d.edges[k].to];
        const double det = 2 * (a.x * (q.y - b.y) + q.x * (b.y - a.y) + b.x * (a.y - q.y));
        const double a2 = a.x * a.x + a.y * a.y;
        const double q2 = q.x * q.x + q.y * q.y;
        const double b2 = b.x * b.x + b.y * b.y;
        return Vec{(a2 * (q.y - b.y) + q2 * (b.y - a.y) + b2 * (a.y - q.y)) / det,
                   (a2 * (b.x - q.x) + q2 * (a.x - b.x) + b2 * (q.x - a.x)) / det};
    };
    std::vector<std::vector<std::size_t>> arcs_at(d.n);
    std::vector<Vec> centres(d.edges.size());
    for (std::size_t k = 0; k < d.edges.size(); ++k) {
        if (d.edges[k].straight) continue;
        centres[k] = centre(k);
        arcs_at[d.edges[k].from].push_back(k);
        arcs_at[d.edges[k].to].push_back(k);
    }
    for (int v = 0; v < d.n; ++v) {
        const Vec& s = d.vertex[v];
        for (std::size_t i = 0; i < arcs_at[v].size(); ++i) {
            const Vec& c1 = centres[arcs_at[v][i]];
            for (std::size_t j = i + 1; j < arcs_at[v].size(); ++j) {
                const Vec& c2 = centres[arcs_at[v][j]];
                const double dx = c2.x - c1.x;
                const double dy = c2.y - c1.y;
                if (dx == 0) return false;
                // The second common point: s mirrored in the line of centres.
                const double along = ((s.x - c1.x) * dx + (s.y - c1.y) * dy) / (dx * dx + dy * dy);
                const Vec foot{c1.x + along * dx, c1.y + along * dy};
                const Vec t{2 * foot.x - s.x, 2 * foot.y - s.y};
                const double apart = std::hypot(t.x - s.x, t.y - s.y);
                const double y = std::max({std::fabs(s.y), std::fabs(t.y), 1.0});
                const double slope = dy / dx;
                if (apart < 1 || 2.3e-16 * (slope * slope + 1) * y * y / apart > 1e-8) return false;
            }
        }
    }
    return true;
}

// Turns and shifts the local drawing into the output frame.
void place_drawing(Drawing& d) {
    const double turn = d.random.between(0, 2 * pi);
    const Vec shift{d.random.between(-300, 300), d.random.between(-300, 300)};
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    auto placed = [&](const Vec& v) { return Vec{shift.x + (c * v.x - s * v.y), shift.y + (s * v.x + c * v.y)}; };
    d.vertex.clear();
    for (const Vec& v : d.place) d.vertex.push_back(placed(v));
    d.middle.clear();
    for (const DrawnEdge& e : d.edges) {
        if (e.straight) {
            d.middle.push_back(
                Vec{(d.vertex[e.from].x + d.vertex[e.to].x) / 2, (d.vertex[e.from].y + d.vertex[e.to].y) / 2});
        } else {
            d.middle.push_back(placed(e.middle));
        }
    }
}

// Moves one vertex to within a few tenths of a millionth of another vertex it
// has no edge with; its edges become straight with their new midpoints, so
// that only the coincidence pass can object.
bool make_coincident(Drawing& d, std::string& why) {
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < d.n; ++i) {
        for (int j = i + 1; j < d.n; ++j) {
            bool joined = false;
            for (const DrawnEdge& e : d.edges) {
                if ((e.from == i && e.to == j) || (e.from == j && e.to == i)) joined = true;
            }
            if (!joined) pairs.push_back({i, j});
        }
    }
    if (pairs.empty()) {
        why = "every two vertices are joined by an edge";
        return false;
    }
    auto [i, j] = pairs[d.random.below(static_cast<int>(pairs.size()))];
    if (d.random.coin()) std::swap(i, j);
    // |dx| + |dy| at most 6e-7, far below the coincidence tolerance 1e-6 and
    // far above the rounding of coordinates of this size.
    const double dx = d.random.between(0, 3e-7) * (d.random.coin() ? 1 : -1);
    const double dy = d.random.between(0, 3e-7) * (d.random.coin() ? 1 : -1);
    d.vertex[j] = Vec{d.vertex[i].x + dx, d.vertex[i].y + dy};
    for (std::size_t k = 0; k < d.edges.size(); ++k) {
        DrawnEdge& e = d.edges[k];
        if (e.from != j && e.to != j) continue;
        e.straight = true;
        d.middle[k] = Vec{(d.vertex[e.from].x + d.vertex[e.to].x) / 2, (d.vertex[e.from].y + d.vertex[e.to].y) / 2};
    }
    d.coincident[0] = i;
    d.coincident[1] = j;
    return true;
}

// Moves one middle point along its chord by a twentieth of the chord: its
// squared distances to the ends then differ by about a fifth of their sum.
void spoil_middle_point(Drawing& d) {
    d.bad_middle = d.random.below(static_cast<int>(d.edges.size()));
    const DrawnEdge& e = d.edges[d.bad_middle];
    const Vec& p = d.vertex[e.from];
    const Vec& q = d.vertex[e.to];
    d.middle[d.bad_middle].x += 0.05 * (q.x - p.x);
    d.middle[d.bad_middle].y += 0.05 * (q.y - p.y);
}

void write(Drawing& d, GeneratedCase& out) {
    // Vertex numbers: a random numbering of the places.
    std::vector<int> number(d.n);
    for (int i = 0; i < d.n; ++i) number[i] = i + 1;
    d.random.shuffle(number);
    // Edge numbers: a random order of the edges, each end order random.
    std::vector<int> order(d.edges.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
    d.random.shuffle(order);
    std::vector<int> edge_number(d.edges.size());
    for (std::size_t k = 0; k < order.size(); ++k) edge_number[order[k]] = static_cast<int>(k) + 1;

    const std::string input_end = d.random.coin() ? "\r\n" : "\n";
    const std::string output_end = d.random.coin() ? "\r\n" : "\n";
    std::string& in = out.input;
    in = int_text(d.n) + " " + int_text(static_cast<int>(d.edges.size())) + input_end;
    std::vector<std::pair<int, int>> listed;
    for (int k : order) {
        int a = d.edges[k].from;
        int b = d.edges[k].to;
        if (d.random.coin()) std::swap(a, b);
        listed.push_back({a, b});
        in += int_text(number[a]) + " " + int_text(number[b]) + input_end;
    }
    // The cycle from any place, in either direction.
    const int start = d.random.below(d.n);
    const int step = d.random.coin() ? 1 : d.n - 1;
    for (int i = 0; i < d.n; ++i) {
        in += int_text(number[(start + i * step) % d.n]);
        in += i + 1 < d.n ? " " : input_end;
    }

    std::string& o = out.output;
    o = "YES" + output_end;
    std::vector<int> place_of_number(d.n + 1);
    for (int i = 0; i < d.n; ++i) place_of_number[number[i]] = i;
    for (int v = 1; v <= d.n; ++v) {
        const Vec& p = d.vertex[place_of_number[v]];
        o += number_text(p.x) + " " + number_text(p.y) + output_end;
    }
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Vec& mid = d.middle[order[k]];
        o += number_text(mid.x) + " " + number_text(mid.y) + output_end;
    }
    out.answer = "YES" + output_end;

    ExpectedVerdict& ex = out.expected;
    ex = ExpectedVerdict{};
    if (d.fault == Fault::crossing) {
        const int i = std::min(edge_number[d.crossing[0]], edge_number[d.crossing[1]]);
        const int j = std::max(edge_number[d.crossing[0]], edge_number[d.crossing[1]]);
        ex = {false, "Ребра " + int_text(i) + " и " + int_text(j) + " пересекаются"};
    } else if (d.fault == Fault::middle_point) {
        ex = {false, "А это вовсе не середина! (" + int_text(edge_number[d.bad_middle]) + "-e ребро)"};
    } else if (d.fault == Fault::coincident_vertices) {
        const int i = std::min(number[d.coincident[0]], number[d.coincident[1]]);
        const int j = std::max(number[d.coincident[0]], number[d.coincident[1]]);
        ex = {false, "Вершины " + int_text(i) + " и " + int_text(j) + " совпадают"};
    }
}

bool build(Drawing& d, GeneratedCase& out, std::string& why) {
    if (!check_options(d, why)) return false;
    place_circle(d);
    add_cycle_edges(d);
    const int extra = d.n == 2 ? 0 : d.m - d.n - (d.fault == Fault::crossing ? 2 : 0);
    if (!add_stripes(d, extra, why)) return false;
    if (d.fault == Fault::crossing) add_crossing_pair(d);
    straighten_cycle_edges_at_chords(d);
    bool placed = false;
    for (int attempt = 0; attempt < 200 && !placed; ++attempt) {
        place_drawing(d);
        placed = well_conditioned(d);
    }
    if (!placed) {
        why = "found no placement in which every two arcs with a common end meet at well-conditioned points";
        return false;
    }
    if (d.fault == Fault::coincident_vertices && !make_coincident(d, why)) return false;
    if (d.fault == Fault::middle_point) spoil_middle_point(d);
    write(d, out);
    return true;
}

}  // namespace detail

bool generate_case(const GeneratorOptions& options, GeneratedCase& out, std::string& why) {
    detail::Drawing d;
    d.n = options.vertices;
    d.m = options.edges;
    d.fault = options.fault;
    d.random.engine.seed(options.seed);
    return detail::build(d, out, why);
}

std::string expect_text(const ExpectedVerdict& expected) {
    return expected.accepted ? "exit = 0\nexit_with_result = 0\n" : "exit = 2\nexit_with_result = 0\n";
}

std::string console_text(const ExpectedVerdict& expected) {
    const std::string name = expected.accepted ? "ok" : "WA Неверный ответ";
    return name + " " + expected.comment + " \r\n";
}

std::string result_text(const ExpectedVerdict& expected) {
    const std::string number = expected.accepted ? "0" : "2";
    const std::string name = expected.accepted ? "ok" : "WA Неверный ответ";
    return ".Arbiton Result Number = " + number + "\r\n.Result name (optional) = " + name +
           "\r\n.Check Comments = " + expected.comment + "\r\n";
}

bool parse_fault(const std::string& name, Fault& fault) {
    if (name == "none")
        fault = Fault::none;
    else if (name == "crossing")
        fault = Fault::crossing;
    else if (name == "middle_point")
        fault = Fault::middle_point;
    else if (name == "coincident_vertices")
        fault = Fault::coincident_vertices;
    else
        return false;
    return true;
}

const char* fault_name(Fault fault) {
    switch (fault) {
        case Fault::none: return "none";
        case Fault::crossing: return "crossing";
        case Fault::middle_point: return "middle_point";
        case Fault::coincident_vertices: return "coincident_vertices";
    }
    return "none";
}

}  // namespace arc_gen
