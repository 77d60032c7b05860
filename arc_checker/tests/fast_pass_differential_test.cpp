// The fast crossing pass against the literal one on generated drawings: the
// same first crossing pair and the same number of "." marks on every drawing.
// The drawings are random and adversarial (tiny segments about circles, near
// tangents, flat arcs, vertically aligned centres, collinear decimal
// segments, fans at one vertex, nested arcs over one chord, arcs of one
// circle), each moved to a scale from 1e-6 to 1e9 (a few up to 1e150) and an
// offset up to 1e13.
//
// The number of drawings is FAST_PASS_DRAWINGS in the environment (default
// 20000); fast_pass_differential_long.sh runs a million and more.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <numbers>
#include <string>
#include <vector>

#include "judge/drawing.h"
#include "drawing_kit.h"
#include "drawing_generator.h"
#include "fast_pass/fast_pass.h"
#include "model/geometry.h"
#include "judge/problem.h"
#include "model/tolerances.h"
#include "judge/validation.h"

namespace arc {
namespace {

constexpr double pi = std::numbers::pi;

using drawing_kit::bulged;
using drawing_kit::GenEdge;
using drawing_kit::midpoint;
using drawing_kit::on_circle;
using drawing_kit::Pt;

// The salt of this test's drawings.
struct Rng : drawing_kit::Rng {
    explicit Rng(std::uint64_t seed) : drawing_kit::Rng(seed, 0x632BE59BD9B4E019ULL) {}
};

struct Gen {
    std::vector<Pt> vertices;
    std::vector<GenEdge> edges;

    int vertex(Pt p) {
        vertices.push_back(p);
        return static_cast<int>(vertices.size()) - 1;
    }
    void edge(int u, int v, Pt mid) { edges.push_back({u, v, mid}); }
};

double random_bulge(Rng& rng) {
    switch (rng.below(7)) {
        case 0: return 0;
        case 1: return rng.sign() * rng.log_range(-12, -4);  // nearly flat
        case 2: return rng.sign() * rng.range(0.05, 1);
        case 3: return rng.sign();                           // half circle
        case 4: return rng.sign() * rng.range(1, 8);         // major arc
        case 5: return rng.sign() * rng.log_range(-4, -1);
        default: return rng.sign() * rng.range(0, 3);
    }
}

// Edges between random vertices, with random shapes.
void random_edges(Rng& rng, Gen& g, int count) {
    const int n = static_cast<int>(g.vertices.size());
    for (int k = 0; k < count; ++k) {
        const int u = rng.below(n);
        int v = rng.below(n - 1);
        if (v >= u) ++v;
        g.edge(u, v, bulged(g.vertices[u], g.vertices[v], random_bulge(rng)));
    }
}

void family_random(Rng& rng, Gen& g) {
    const int n = 3 + rng.below(6);
    const bool integers = rng.chance(0.3);
    for (int i = 0; i < n; ++i) {
        g.vertex(integers ? Pt{double(rng.below(11) - 5), double(rng.below(11) - 5)}
                          : Pt{rng.range(-10, 10), rng.range(-10, 10)});
    }
    random_edges(rng, g, 2 + rng.below(9));
}

// Short segments about an arc's circle: inside its cap, across it, along a
// tangent, at distances from 1e-9 to 0.5 of the radius.
void family_tiny_segments(Rng& rng, Gen& g) {
    const double r = rng.log_range(-1, 2);
    const double span = rng.range(0.2, 3);
    const Pt c{0, 0};
    const int a = g.vertex(on_circle(c, r, -span));
    const int b = g.vertex(on_circle(c, r, span));
    g.edge(a, b, on_circle(c, r, 0));
    if (rng.chance(0.3)) g.edge(b, a, on_circle(c, r, pi));
    const int count = 1 + rng.below(6);
    for (int k = 0; k < count; ++k) {
        const double phi = rng.range(-span * 1.2, span * 1.2) + (rng.chance(0.2) ? pi : 0);
        const double depth = rng.sign() * r * rng.log_range(-9, -0.3);
        const Pt foot = on_circle(c, r + depth, phi);
        const double len = r * rng.log_range(-6, -1);
        const double turn = rng.chance(0.5) ? pi / 2 : rng.range(0, pi);
        const Pt dir{std::cos(phi + turn) * len / 2, std::sin(phi + turn) * len / 2};
        const int s = g.vertex({foot.x - dir.x, foot.y - dir.y});
        const int t = g.vertex({foot.x + dir.x, foot.y + dir.y});
        g.edge(s, t, rng.chance(0.8) ? midpoint(g.vertices[s], g.vertices[t])
                                     : bulged(g.vertices[s], g.vertices[t], random_bulge(rng)));
    }
}

// Segments and arcs nearly tangent to an arc, from outside and inside.
void family_near_tangent(Rng& rng, Gen& g) {
    const double r = rng.log_range(-1, 2);
    const double span = rng.range(0.2, 3);
    const Pt c{0, 0};
    const int a = g.vertex(on_circle(c, r, -span));
    const int b = g.vertex(on_circle(c, r, span));
    g.edge(a, b, on_circle(c, r, 0));
    const int count = 1 + rng.below(4);
    for (int k = 0; k < count; ++k) {
        const double phi = rng.range(-span, span) * 1.1;
        const double off = rng.sign() * r * rng.log_range(-13, -3);
        if (rng.chance(0.5)) {
            const Pt touch = on_circle(c, r + off, phi);
            const double len = r * rng.range(0.1, 2);
            const Pt dir{-std::sin(phi) * len, std::cos(phi) * len};
            const int s = g.vertex({touch.x - dir.x * rng.range(0, 1), touch.y - dir.y * rng.range(0, 1)});
            const int t = g.vertex({touch.x + dir.x * rng.range(0, 1), touch.y + dir.y * rng.range(0, 1)});
            g.edge(s, t, midpoint(g.vertices[s], g.vertices[t]));
        } else {
            // A second circle touching the first at angle phi, outside or inside.
            const double r2 = r * rng.log_range(-1, 1);
            const bool inside = rng.chance(0.5) && r2 < r;
            const double d = inside ? r - r2 + off : r + r2 + off;
            const Pt c2 = on_circle(c, d, phi);
            const double span2 = rng.range(0.1, 2);
            const double base = inside ? phi : phi + pi;
            const int s = g.vertex(on_circle(c2, r2, base - span2));
            const int t = g.vertex(on_circle(c2, r2, base + span2));
            g.edge(s, t, on_circle(c2, r2, base));
        }
    }
}

// Nearly flat arcs: crossings beyond their chords' ends, flat arcs on one line.
void family_flat_arcs(Rng& rng, Gen& g) {
    const double len = rng.log_range(-1, 3);
    const int a = g.vertex({0, 0});
    const int b = g.vertex({len, 0});
    g.edge(a, b, bulged(g.vertices[a], g.vertices[b], rng.sign() * rng.log_range(-12, -3)));
    const int count = 1 + rng.below(4);
    for (int k = 0; k < count; ++k) {
        const double x = len * (rng.chance(0.5) ? rng.range(-0.01, 0.01) : 1 + rng.range(-0.01, 0.01));
        const double h = len * rng.log_range(-9, -1);
        switch (rng.below(3)) {
            case 0: {
                const int s = g.vertex({x, -h});
                const int t = g.vertex({x + rng.range(-h, h), h});
                g.edge(s, t, midpoint(g.vertices[s], g.vertices[t]));
                break;
            }
            case 1: {
                const int s = g.vertex({x, rng.range(-h, h)});
                const int t = g.vertex({x + len * rng.range(0.1, 1), rng.range(-h, h)});
                g.edge(s, t, bulged(g.vertices[s], g.vertices[t], rng.sign() * rng.log_range(-12, -3)));
                break;
            }
            default: {
                const int s = g.vertex({x, h});
                g.edge(s, rng.chance(0.5) ? a : b, bulged(g.vertices[s], g.vertices[rng.chance(0.5) ? a : b],
                                                          rng.sign() * rng.log_range(-10, -2)));
                break;
            }
        }
    }
}

// Arcs whose centres lie (nearly) one above the other, so that the radical
// line of two of them has a tiny x coefficient.
void family_vertical_centres(Rng& rng, Gen& g) {
    const int count = 2 + rng.below(4);
    const double scale = rng.log_range(-1, 2);
    for (int k = 0; k < count; ++k) {
        const double dy = rng.range(-2, 2) * scale;
        const double dx = rng.chance(0.3) ? 0 : dy * rng.sign() * rng.log_range(-8, -2);
        const Pt c{dx, dy};
        const double r = scale * rng.range(0.3, 3);
        const double at = rng.range(0, 2 * pi);
        const double span = rng.range(0.2, 3);
        const int s = g.vertex(on_circle(c, r, at - span));
        const int t = g.vertex(on_circle(c, r, at + span));
        g.edge(s, t, on_circle(c, r, at));
    }
    if (rng.chance(0.5)) random_edges(rng, g, 1 + rng.below(3));
}

// Segments on one line with decimal coordinates: overlapping, nested,
// touching end to end, nearly collinear.
void family_collinear(Rng& rng, Gen& g) {
    const double kx = rng.below(7) - 3, ky = rng.below(7) - 3;
    const double step = rng.chance(0.5) ? 0.1 : 0.3;
    const int count = 2 + rng.below(4);
    for (int k = 0; k < count; ++k) {
        const double t1 = step * rng.below(20), t2 = t1 + step * (1 + rng.below(10));
        const double off = rng.chance(0.3) ? rng.sign() * rng.log_range(-12, -5) : 0;
        const int s = g.vertex({1.7 + kx * t1, 0.2 + ky * t1 + (kx == 0 && ky == 0 ? t1 : 0)});
        const int t = g.vertex({1.7 + kx * t2 + off, 0.2 + ky * t2 + (kx == 0 && ky == 0 ? t2 : 0)});
        g.edge(s, t, rng.chance(0.85) ? midpoint(g.vertices[s], g.vertices[t])
                                      : bulged(g.vertices[s], g.vertices[t], rng.sign() * rng.log_range(-10, -3)));
    }
}

// Many edges at one vertex, at nearly equal angles, straight and arcs.
void family_fan(Rng& rng, Gen& g) {
    const int hub = g.vertex({0, 0});
    const int count = 3 + rng.below(10);
    const double base = rng.range(0, 2 * pi);
    const double spread = rng.log_range(-9, 0);
    for (int k = 0; k < count; ++k) {
        const double angle = base + spread * rng.range(-1, 1);
        const double len = rng.range(0.5, 5);
        const int v = g.vertex({len * std::cos(angle), len * std::sin(angle)});
        const double bulge = rng.chance(0.5) ? 0 : rng.sign() * rng.log_range(-6, 0.3);
        if (rng.chance(0.5)) {
            g.edge(hub, v, bulged(g.vertices[hub], g.vertices[v], bulge));
        } else {
            g.edge(v, hub, bulged(g.vertices[v], g.vertices[hub], bulge));
        }
    }
}

// Copies of one chord: arcs on both sides, nested, some identical, the chord
// itself, with a few other edges across.
void family_nested(Rng& rng, Gen& g) {
    const int a = g.vertex({0, 0});
    const int b = g.vertex({rng.range(1, 10), rng.chance(0.5) ? 0 : rng.range(-3, 3)});
    const int count = 2 + rng.below(12);
    double last = random_bulge(rng);
    for (int k = 0; k < count; ++k) {
        const double bulge = rng.chance(0.2) ? last : random_bulge(rng);
        last = bulge;
        const bool reversed = rng.chance(0.4);
        const int from = reversed ? b : a, to = reversed ? a : b;
        g.edge(from, to, bulged(g.vertices[from], g.vertices[to], bulge * (reversed ? -1 : 1)));
    }
    if (rng.chance(0.5)) {
        g.vertex({rng.range(-5, 10), rng.range(-5, 5)});
        g.vertex({rng.range(-5, 10), rng.range(-5, 5)});
        random_edges(rng, g, 1 + rng.below(3));
    }
}

// Arcs of one circle, with and without shared ends (the "." pairs).
void family_one_circle(Rng& rng, Gen& g) {
    const double r = rng.log_range(-1, 2);
    const Pt c{0, 0};
    const int n = 3 + rng.below(6);
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) {
        angles.push_back(rng.range(0, 2 * pi));
        g.vertex(on_circle(c, r, angles.back()));
    }
    const int count = 2 + rng.below(6);
    for (int k = 0; k < count; ++k) {
        const int u = rng.below(n);
        int v = rng.below(n - 1);
        if (v >= u) ++v;
        double mid = (angles[u] + angles[v]) / 2;
        if (rng.chance(0.5)) mid += pi;
        Pt m = on_circle(c, r, mid);
        if (rng.chance(0.2)) m.x += rng.sign() * r * rng.log_range(-9, -5);
        g.edge(u, v, m);
    }
}

// A similarity (scale, rotation, shift), mostly with a change of scale or a
// far offset.
void move(Rng& rng, Gen& g) {
    double scale = 1, angle = 0, tx = 0, ty = 0;
    if (rng.chance(0.5)) scale = rng.chance(0.1) ? rng.log_range(100, 150) : rng.log_range(-6, 9);
    if (rng.chance(0.5)) angle = rng.chance(0.3) ? pi / 2 * rng.below(4) : rng.range(0, 2 * pi);
    if (rng.chance(0.4)) {
        tx = rng.sign() * rng.log_range(-2, 13);
        ty = rng.chance(0.5) ? rng.sign() * rng.log_range(-2, 13) : 0;
    }
    if (scale == 1 && angle == 0 && tx == 0 && ty == 0) return;
    const double co = std::cos(angle), si = std::sin(angle);
    auto f = [&](Pt p) { return Pt{scale * (co * p.x - si * p.y) + tx, scale * (si * p.x + co * p.y) + ty}; };
    for (Pt& p : g.vertices) p = f(p);
    for (GenEdge& e : g.edges) e.mid = f(e.mid);
}

// The drawing of seed: one family, sometimes two side by side, then moved.
Gen make_drawing(std::uint64_t seed) {
    Rng rng(seed);
    using Family = void (*)(Rng&, Gen&);
    static const Family families[] = {family_random,  family_tiny_segments, family_near_tangent,
                                      family_flat_arcs, family_vertical_centres, family_collinear,
                                      family_fan,     family_nested,        family_one_circle};
    Gen g;
    const int parts = rng.chance(0.2) ? 2 : 1;
    for (int p = 0; p < parts; ++p) {
        Gen part;
        families[rng.below(static_cast<int>(std::size(families)))](rng, part);
        const int offset = static_cast<int>(g.vertices.size());
        const double shift = p == 0 ? 0 : rng.range(-3, 3);
        for (Pt v : part.vertices) g.vertices.push_back({v.x + shift, v.y + shift});
        for (GenEdge e : part.edges) g.edges.push_back({e.u + offset, e.v + offset, {e.mid.x + shift, e.mid.y + shift}});
    }
    if (rng.chance(0.5)) {
        // Edges listed in a random order.
        for (std::size_t i = g.edges.size(); i > 1; --i) std::swap(g.edges[i - 1], g.edges[rng.below(int(i))]);
    }
    move(rng, g);
    return g;
}

// The problem and drawing as the checker would hold them; false when two
// vertices coincide (the crossing pass never runs then).
bool to_problem(const Gen& g, Problem& problem, Drawing& drawing) {
    if (g.vertices.size() > static_cast<std::size_t>(max_vertices)) return false;
    for (std::size_t i = 0; i < g.vertices.size(); ++i) {
        for (std::size_t j = i + 1; j < g.vertices.size(); ++j) {
            const extended apart = std::fabs(extended(g.vertices[i].x) - extended(g.vertices[j].x)) +
                                   std::fabs(extended(g.vertices[i].y) - extended(g.vertices[j].y));
            if (apart < same_point_tolerance) return false;
        }
    }
    problem = Problem{};
    problem.vertex_count = static_cast<std::int16_t>(g.vertices.size());
    problem.edge_count = static_cast<std::int16_t>(g.edges.size());
    for (std::size_t k = 0; k < g.edges.size(); ++k) {
        problem.edge_from[k + 1] = static_cast<std::uint8_t>(g.edges[k].u + 1);
        problem.edge_to[k + 1] = static_cast<std::uint8_t>(g.edges[k].v + 1);
    }
    drawing = blank_drawing(problem);
    for (std::size_t v = 0; v < g.vertices.size(); ++v) {
        drawing.vertex_x[v + 1] = g.vertices[v].x;
        drawing.vertex_y[v + 1] = g.vertices[v].y;
        drawing.vertex_point[v + 1] = Point{g.vertices[v].x, g.vertices[v].y};
    }
    for (int k = 1; k <= problem.edge_count; ++k) {
        drawing.edge_mid_x[k] = g.edges[k - 1].mid.x;
        drawing.edge_mid_y[k] = g.edges[k - 1].mid.y;
        const int a = problem.edge_from[k], b = problem.edge_to[k];
        // The reader's test of a straight edge.
        const Stored twice_x = rounded(2 * extended(drawing.edge_mid_x[k]));
        const Stored ends_x = rounded(extended(drawing.vertex_x[a]) + extended(drawing.vertex_x[b]));
        const Stored twice_y = rounded(2 * extended(drawing.edge_mid_y[k]));
        const Stored ends_y = rounded(extended(drawing.vertex_y[a]) + extended(drawing.vertex_y[b]));
        drawing.edge_straight[k] = reals_equal(twice_x, ends_x) && reals_equal(twice_y, ends_y);
        prepare_arc_circle(problem, drawing, k);
    }
    return true;
}

std::uint64_t drawings_to_run() {
    const char* text = std::getenv("FAST_PASS_DRAWINGS");
    if (text == nullptr) return 20000;
    return std::strtoull(text, nullptr, 10);
}

// Both passes on one drawing, counted; a difference is reported with where.
struct Tally {
    std::uint64_t run = 0, crossing = 0, dotted = 0, differences = 0;
    long long skipped = 0, tested = 0;

    void compare(const Problem& problem, const Drawing& drawing, const std::string& where) {
        ++run;
        const CrossingPass literal = literal_crossing_pass(problem, drawing);
        FastPassCounts counts;
        const CrossingPass fast = fast_crossing_pass_counted(problem, drawing, counts);
        skipped += counts.skipped;
        tested += counts.tested;
        if (literal.crossed()) ++crossing;
        if (literal.dots > 0) ++dotted;
        if (literal.first == fast.first && literal.second == fast.second && literal.dots == fast.dots) return;
        if (++differences <= 10) {
            ADD_FAILURE() << where << ": literal (" << literal.first << ", " << literal.second << ") dots "
                          << literal.dots << ", fast (" << fast.first << ", " << fast.second << ") dots " << fast.dots;
        }
    }
    void print(const char* what) const {
        std::printf("%s: drawings %llu, with a crossing %llu, with '.' marks %llu; pairs skipped %lld, tested %lld; "
                    "differences %llu%s\n",
                    what, static_cast<unsigned long long>(run), static_cast<unsigned long long>(crossing),
                    static_cast<unsigned long long>(dotted), skipped, tested,
                    static_cast<unsigned long long>(differences),
                    fast_pass_checks_skips() ? " (every skipped pair tested too)" : "");
    }
};

TEST(FastPassDifferential, SameOutcomeAsTheLiteralPass) {
    const std::uint64_t drawings = drawings_to_run();
    const std::uint64_t first_seed = [] {
        const char* text = std::getenv("FAST_PASS_FIRST_SEED");
        return text == nullptr ? std::uint64_t{1} : std::strtoull(text, nullptr, 10);
    }();
    Tally t;
    std::uint64_t unusable = 0;
    for (std::uint64_t seed = first_seed; seed < first_seed + drawings; ++seed) {
        const Gen g = make_drawing(seed);
        Problem problem;
        Drawing drawing;
        if (!to_problem(g, problem, drawing)) {
            ++unusable;
            continue;
        }
        t.compare(problem, drawing, "seed " + std::to_string(seed));
    }
    t.print("generated drawings");
    std::printf("(vertices coinciding, not run: %llu)\n", static_cast<unsigned long long>(unusable));
    EXPECT_EQ(t.differences, 0u);
    // The generator keeps producing every kind of outcome.
    EXPECT_GT(t.crossing, t.run / 10);
    EXPECT_GT(t.run - t.crossing, t.run / 10);
    EXPECT_GT(t.dotted, t.run / 200);
    EXPECT_GT(t.skipped, 0);
}

// A vertex moved to the edge of the double range: the edges at it have no
// finite bounds (every pair with them is tested) while the other edges are
// filtered as usual, in rows of every length.
TEST(FastPassDifferential, EdgesWithoutBoundsAmongBoundedOnes) {
    Tally t;
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        Gen g = make_drawing(seed);
        if (g.vertices.empty()) continue;
        Pt& far = g.vertices[seed % g.vertices.size()];
        far = seed % 2 == 0 ? Pt{1.5e308, -1.5e308} : Pt{-1e308, 1.7e308};
        Problem problem;
        Drawing drawing;
        if (!to_problem(g, problem, drawing)) continue;
        t.compare(problem, drawing, "seed " + std::to_string(seed));
    }
    t.print("drawings with a far vertex");
    EXPECT_EQ(t.differences, 0u);
    EXPECT_GT(t.run, 1000u);
}

// The problem and drawing of a generated test (the graph drawn as the
// benchmark's drawings are: nested arcs over repeated chords, one crossing
// pair or none), moved by a similarity; false when vertices coincide.
bool parse_generated(const arc_gen::GeneratedCase& generated, Rng& rng, Problem& problem, Drawing& drawing) {
    std::istringstream in(generated.input);
    std::istringstream out(generated.output);
    int n = 0, m = 0;
    in >> n >> m;
    Gen g;
    std::vector<std::pair<int, int>> ends(m);
    for (auto& [u, v] : ends) in >> u >> v;
    std::string yes;
    out >> yes;
    for (int v = 0; v < n; ++v) {
        Pt p{};
        out >> p.x >> p.y;
        g.vertices.push_back(p);
    }
    for (int k = 0; k < m; ++k) {
        Pt mid{};
        out >> mid.x >> mid.y;
        g.edges.push_back({ends[k].first - 1, ends[k].second - 1, mid});
    }
    move(rng, g);
    return to_problem(g, problem, drawing);
}

// A graph drawing of the generator with up to 4 + vertices vertices and up
// to extra more edges than vertices, a crossing pair with the chance given.
struct GraphDrawingKind {
    std::uint64_t salt;
    int vertices;
    int extra;
    double crossing;
};

bool graph_drawing(const GraphDrawingKind& kind, std::uint64_t seed, Problem& problem, Drawing& drawing) {
    Rng rng(seed + kind.salt);
    arc_gen::GeneratorOptions options;
    options.vertices = 4 + rng.below(kind.vertices);
    options.edges = options.vertices + 2 + rng.below(kind.extra);
    options.seed = seed;
    options.fault = rng.chance(kind.crossing) ? arc_gen::Fault::crossing : arc_gen::Fault::none;
    arc_gen::GeneratedCase generated;
    std::string why;
    if (!arc_gen::generate_case(options, generated, why)) return false;
    return parse_generated(generated, rng, problem, drawing);
}

TEST(FastPassDifferential, GeneratedGraphDrawings) {
    const std::uint64_t drawings = std::max<std::uint64_t>(drawings_to_run() / 100, 20);
    Tally t;
    for (std::uint64_t seed = 1; seed <= drawings; ++seed) {
        Problem problem;
        Drawing drawing;
        if (!graph_drawing(GraphDrawingKind{7000000, 40, 300, 0.5}, seed, problem, drawing)) continue;
        t.compare(problem, drawing, "generated seed " + std::to_string(seed));
    }
    t.print("the generator's graph drawings");
    EXPECT_EQ(t.differences, 0u);
    EXPECT_GT(t.run, drawings / 2);
    EXPECT_GT(t.crossing, t.run / 10);
    EXPECT_GT(t.skipped, t.tested);
}

// Many arcs over a few chords, as the candidate finder groups them: nested
// on one side or both, some nearly flat, some nearly equal to another, arcs
// of other chords and straight edges among them (some from a chord's ends,
// into the fan of its arcs),
// and now and then an edge across that may cross; then moved, quarter turns
// included (where a chord's bisector lies along an axis).
Gen chord_groups(Rng& rng) {
    Gen g;
    const int chords = 1 + rng.below(3);
    std::vector<int> ends;
    for (int c = 0; c < chords; ++c) {
        // Each chord in its own part of the plane.
        const Pt a{200.0 * c + rng.range(-5, 5), rng.range(-5, 5)};
        const double angle = rng.chance(0.5) ? pi / 2 * rng.below(4) : rng.range(0, 2 * pi);
        const double length = rng.log_range(-1, 1.3);
        const int u = g.vertex(a);
        const int v = g.vertex({a.x + length * std::cos(angle), a.y + length * std::sin(angle)});
        ends.push_back(u);
        ends.push_back(v);
        const int count = 8 + rng.below(40);
        double bulge = 0;
        for (int k = 0; k < count; ++k) {
            if (k == 0 || !rng.chance(0.03)) {
                bulge = rng.chance(0.15) ? rng.log_range(-9, -3) : rng.range(0.01, 4);
                if (rng.chance(0.2)) bulge = -bulge;
            } else {
                bulge *= 1 + rng.sign() * rng.log_range(-10, -4);  // nearly the previous arc
            }
            const bool forward = rng.chance(0.5);
            const int from = forward ? u : v, to = forward ? v : u;
            const double signed_bulge = forward ? bulge : -bulge;
            g.edge(from, to, bulged(g.vertices[from], g.vertices[to], signed_bulge));
        }
        if (rng.chance(0.3)) {
            // A segment along the chord's line at an offset, across its arcs.
            const double offset = rng.sign() * length * rng.range(0.05, 2);
            const double nx = -std::sin(angle) * offset, ny = std::cos(angle) * offset;
            const double reach = length * rng.range(0.5, 3);
            const Pt m = midpoint(g.vertices[u], g.vertices[v]);
            const int s = g.vertex({m.x + nx - std::cos(angle) * reach, m.y + ny - std::sin(angle) * reach});
            const int t = g.vertex({m.x + nx + std::cos(angle) * reach, m.y + ny + std::sin(angle) * reach});
            g.edge(s, t, midpoint(g.vertices[s], g.vertices[t]));
        }
        if (rng.chance(0.4)) {
            // Segments from the chord's ends into the fan of its arcs, where
            // they meet the arcs' circles a second time (some within the
            // segment, some just beyond its end, some nearly at its start).
            const int segments = 1 + rng.below(3);
            for (int k = 0; k < segments; ++k) {
                const bool at_u = rng.chance(0.5);
                const int from = at_u ? u : v;
                const double toward = (at_u ? angle : angle + pi) + rng.range(-pi / 2, pi / 2);
                const double reach = length * (rng.chance(0.3) ? rng.log_range(-6, 0) : rng.range(0.05, 3));
                const Pt a = g.vertices[from];
                const int to = g.vertex({a.x + reach * std::cos(toward), a.y + reach * std::sin(toward)});
                g.edge(from, to, midpoint(g.vertices[from], g.vertices[to]));
            }
        }
    }
    // Other vertices, straight edges and arcs among everything.
    const int others = rng.below(8);
    for (int k = 0; k < others; ++k) g.vertex({rng.range(-100, 200.0 * chords), rng.range(-100, 100)});
    const int n = static_cast<int>(g.vertices.size());
    const int straight = rng.chance(0.5) ? rng.below(4) : 0;
    for (int k = 0; k < straight; ++k) {
        const int u = rng.chance(0.5) ? ends[static_cast<std::size_t>(rng.below(static_cast<int>(ends.size())))] : rng.below(n);
        int v = rng.below(n - 1);
        if (v >= u) ++v;
        g.edge(u, v, midpoint(g.vertices[u], g.vertices[v]));
    }
    if (rng.chance(0.2)) random_edges(rng, g, 1 + rng.below(2));
    if (rng.chance(0.5)) {
        for (std::size_t i = g.edges.size(); i > 1; --i) std::swap(g.edges[i - 1], g.edges[rng.below(int(i))]);
    }
    move(rng, g);
    return g;
}

TEST(FastPassDifferential, GroupsOfArcsOverOneChord) {
    const std::uint64_t drawings = std::max<std::uint64_t>(drawings_to_run() / 10, 200);
    Tally t;
    for (std::uint64_t seed = 1; seed <= drawings; ++seed) {
        Rng rng(seed + 0x4000000);
        const Gen g = chord_groups(rng);
        Problem problem;
        Drawing drawing;
        if (!to_problem(g, problem, drawing)) continue;
        t.compare(problem, drawing, "chord groups seed " + std::to_string(seed));
    }
    t.print("drawings of arcs over a few chords");
    EXPECT_EQ(t.differences, 0u);
    EXPECT_GT(t.crossing, t.run / 10);
    EXPECT_GT(t.run - t.crossing, t.run / 10);
}

// Large drawings of the generator (up to 1,500 edges): the candidate finder
// places the boxes of hundreds of edges on its slabs.
TEST(FastPassDifferential, LargeGeneratedDrawings) {
    Tally t;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        Problem problem;
        Drawing drawing;
        const GraphDrawingKind kind{9000000, 60, seed <= 4 ? 1500 : 300, 0.7};
        if (!graph_drawing(kind, seed, problem, drawing)) continue;
        t.compare(problem, drawing, "generated seed " + std::to_string(seed));
    }
    t.print("large generated drawings");
    EXPECT_EQ(t.differences, 0u);
    EXPECT_GT(t.crossing, t.run / 10);
}

}  // namespace
}  // namespace arc
