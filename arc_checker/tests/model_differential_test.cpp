// The checker against the plain model of arc_model.h on generated drawings:
// random drawings, valid planar drawings, and families of drawings with one
// parameter that are walked to the exact double where the model's verdict
// changes (a tolerance of some test), then checked at that double and its
// neighbours. Every run compares the exit code and the console bytes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "arbiton/check.h"
#include "arbiton/testing.h"
#include "arbiton/text.h"
#include "arc_model.h"
#include "drawing_kit.h"
#include "fast_pass/fast_pass.h"
#include "judge/flow.h"
#include "process.h"

namespace {

using arc_model::Files;
using arc_model::Outcome;

// ---------------------------------------------------------------------------
// Deterministic randomness; the salt of this test's drawings.
struct Rng : drawing_kit::Rng {
    explicit Rng(std::uint64_t seed) : drawing_kit::Rng(seed, 12345) {}
};

// ---------------------------------------------------------------------------
// Drawings in the making: vertices, and edges with their middle points.

using drawing_kit::bulged;
using drawing_kit::GenEdge;
using drawing_kit::midpoint;
using drawing_kit::on_circle;
using drawing_kit::Pt;

struct GenCase {
    std::vector<Pt> vertices;
    std::vector<GenEdge> edges;
    // Far helper vertices join the vertices into the Hamiltonian cycle, so
    // that every listed edge is a chord and may be repeated; otherwise the
    // cycle is 1..n and the listed edges must contain it (see to_files).
    bool helpers = true;
};

// A similarity of the plane: scale, rotation, translation.
struct Motion {
    double scale = 1, angle = 0, tx = 0, ty = 0;
    Pt operator()(Pt p) const {
        if (scale == 1 && angle == 0 && tx == 0 && ty == 0) return p;
        const double c = std::cos(angle), s = std::sin(angle);
        return {scale * (c * p.x - s * p.y) + tx, scale * (s * p.x + c * p.y) + ty};
    }
};

GenCase moved(GenCase c, const Motion& m) {
    for (Pt& p : c.vertices) p = m(p);
    for (GenEdge& e : c.edges) e.mid = m(e.mid);
    return c;
}

// Mostly the identity (the constructions are exact there), otherwise a
// rotation, a shift and sometimes a change of scale.
Motion random_motion(Rng& rng, bool allow_scale) {
    Motion m;
    if (rng.chance(0.4)) return m;
    m.angle = rng.chance(0.2) ? std::numbers::pi / 2 * rng.below(4) : rng.range(0, 2 * std::numbers::pi);
    if (rng.chance(0.5)) {
        m.tx = rng.sign() * rng.log_range(-2, 4);
        m.ty = rng.sign() * rng.log_range(-2, 4);
    }
    if (allow_scale && rng.chance(0.3)) m.scale = rng.log_range(-4, 6);
    return m;
}

Files to_files(const GenCase& c) {
    std::vector<Pt> vertices = c.vertices;
    std::vector<std::pair<int, int>> pairs;
    std::vector<Pt> mids;
    for (const GenEdge& e : c.edges) {
        pairs.push_back({e.u, e.v});
        mids.push_back(e.mid);
    }
    std::vector<int> cycle;
    const int k = static_cast<int>(c.vertices.size());
    if (c.helpers) {
        // Helpers on a circle far around the drawing, one after each vertex
        // in the cycle, joined to their neighbours by straight edges.
        double cx = 0, cy = 0, extent = 0;
        for (const Pt& p : vertices) cx += p.x / k, cy += p.y / k;
        for (const Pt& p : vertices) extent = std::max(extent, std::fabs(p.x - cx) + std::fabs(p.y - cy));
        for (const GenEdge& e : c.edges) extent = std::max(extent, std::fabs(e.mid.x - cx) + std::fabs(e.mid.y - cy));
        const double radius = 4 * extent + 1;
        for (int i = 0; i < k; ++i) {
            vertices.push_back(on_circle({cx, cy}, radius, 2 * std::numbers::pi * (i + 0.5) / k));
            cycle.push_back(i);
            cycle.push_back(k + i);
        }
        const int n = static_cast<int>(cycle.size());
        for (int i = 0; i < n; ++i) {
            const int a = cycle[i], b = cycle[(i + 1) % n];
            pairs.push_back({a, b});
            mids.push_back(midpoint(vertices[a], vertices[b]));
        }
    } else {
        for (int i = 0; i < k; ++i) cycle.push_back(i);
    }
    const drawing_kit::DrawingTexts texts = drawing_kit::drawing_texts(vertices, pairs, cycle, mids);
    Files f;
    f.input = texts.input;
    f.output = texts.output;
    f.answer = "YES\n";
    return f;
}

// ---------------------------------------------------------------------------
// The real checker, in-process, on files of a temporary folder.
class Runner {
public:
    Runner() {
        dir_ = e2e::make_temp_dir();
        for (const char* name : {"/input.txt", "/output.txt", "/answer.txt"}) paths_.push_back(dir_ + name);
    }
    ~Runner() { e2e::remove_tree(dir_); }
    arbiton::testing::CheckRun run(const Files& f) {
        write(paths_[0], f.input);
        write(paths_[1], f.output);
        write(paths_[2], f.answer);
        return arbiton::testing::run_check({"arc_checker", paths_[0], paths_[1], paths_[2]},
                                           [] { arc::run_arc_check(arc::fast_crossing_pass); });
    }
    const std::string& input_path() const { return paths_[0]; }
    const std::string& answer_path() const { return paths_[2]; }

private:
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << bytes;
    }
    std::string dir_;
    std::vector<std::string> paths_;
};

struct Tally {
    int runs = 0;
    int differences = 0;
    int accepted = 0, bad_middle = 0, coincident = 0, crossing = 0, dotted = 0, other = 0;
};

class Differential {
public:
    Outcome model(Files f) const {
        f.input_name = runner_.input_path();
        f.answer_name = runner_.answer_path();
        return arc_model::judge_files(f);
    }

    // One run of both; a difference is reported with the three files.
    void check(const Files& f, const char* family) {
        const Outcome expected = model(f);
        const arbiton::testing::CheckRun real = runner_.run(f);
        ++tally_.runs;
        switch (expected.failed_pass) {
            case 0: (expected.exit_code == 0 ? tally_.accepted : tally_.other)++; break;
            case 1: tally_.bad_middle++; break;
            case 2: tally_.coincident++; break;
            default: tally_.crossing++; break;
        }
        if (expected.dots > 0) tally_.dotted++;
        if (real.exit_code == expected.exit_code && real.console == expected.console) return;
        if (++tally_.differences > 10) return;
        ADD_FAILURE() << "family " << family << "\nmodel: exit " << expected.exit_code << ", console "
                      << arbiton::cp866_to_utf8(expected.console) << "real:  exit " << real.exit_code << ", console "
                      << arbiton::cp866_to_utf8(real.console) << "--- input\n"
                      << f.input << "--- output\n"
                      << f.output << "--- answer\n"
                      << f.answer;
    }

    void check(const GenCase& c, const char* family) { check(to_files(c), family); }

    // Walks the parameter from lo to hi to the two neighbouring doubles where
    // the model's console changes, and checks the drawings at a few doubles
    // on either side. Both ends are checked too.
    void check_boundary(const std::function<GenCase(double)>& family_case, double lo, double hi, const char* family) {
        auto console = [&](double p) { return model(to_files(family_case(p))).console; };
        const std::string at_lo = console(lo);
        check(family_case(lo), family);
        check(family_case(hi), family);
        if (console(hi) == at_lo) return;
        std::int64_t klo = order_key(lo), khi = order_key(hi);
        while (khi - klo > 1) {
            const std::int64_t mid = klo + (khi - klo) / 2;
            (console(from_key(mid)) == at_lo ? klo : khi) = mid;
        }
        for (std::int64_t k = khi - 3; k <= khi + 2; ++k) check(family_case(from_key(k)), family);
        ++boundaries_;
    }

    const Tally& tally() const { return tally_; }
    int boundaries() const { return boundaries_; }

private:
    // Doubles in order as integers, one step per representable value.
    static std::int64_t order_key(double v) {
        const auto bits = std::bit_cast<std::int64_t>(v);
        return bits < 0 ? -(bits & INT64_MAX) : bits;
    }
    static double from_key(std::int64_t k) {
        return k < 0 ? std::bit_cast<double>((-k) | INT64_MIN) : std::bit_cast<double>(k);
    }

    mutable Runner runner_;
    Tally tally_;
    int boundaries_ = 0;
};

// ---------------------------------------------------------------------------
// Random drawings

double random_coordinate(Rng& rng, int style) {
    switch (style) {
        case 0: return rng.below(21) - 10;                            // small integers
        case 1: return rng.range(-10, 10);                            // reals
        case 2: return rng.below(5) + rng.sign() * rng.log_range(-8, -4);  // near integers
        case 3: return rng.sign() * rng.log_range(-6, -2);            // tiny
        case 4: return rng.sign() * rng.log_range(3, 12);             // large
        default: return rng.sign() * rng.log_range(100, 152);         // huge
    }
}

double random_bulge(Rng& rng) {
    switch (rng.below(6)) {
        case 0: return 0;
        case 1: return rng.sign() * rng.log_range(-10, -4);  // nearly straight
        case 2: return rng.sign() * rng.range(0.05, 1);
        case 3: return rng.sign();                           // half circle
        case 4: return rng.sign() * rng.range(1, 8);         // major arc
        default: return rng.sign() * rng.range(0, 3);
    }
}

Pt perturbed(Rng& rng, Pt p) {
    switch (rng.below(8)) {
        case 0: {  // a few ulps
            const int steps = rng.below(7) - 3;
            for (int i = 0; i < std::abs(steps); ++i) p.x = std::nextafter(p.x, steps > 0 ? INFINITY : -INFINITY);
            return p;
        }
        case 1: p.x += rng.sign() * rng.range(4e-6, 6e-6); return p;  // about the straight box
        case 2: p.y += rng.sign() * rng.log_range(-8, -5); return p;
        default: return p;
    }
}

GenCase random_case(Rng& rng) {
    GenCase c;
    const int style = rng.below(10) < 8 ? rng.below(4) : 4 + rng.below(2);
    const int k = 3 + rng.below(4);
    for (int i = 0; i < k; ++i) c.vertices.push_back({random_coordinate(rng, style), random_coordinate(rng, style)});
    if (rng.chance(0.2)) c.vertices[1] = perturbed(rng, c.vertices[0]);
    const int m = 2 + rng.below(3);
    for (int e = 0; e < m; ++e) {
        int u = rng.below(k), v = rng.below(k - 1);
        if (v >= u) ++v;
        GenEdge edge{u, v, bulged(c.vertices[u], c.vertices[v], random_bulge(rng))};
        if (rng.chance(0.3)) edge.mid = perturbed(rng, edge.mid);
        c.edges.push_back(edge);
    }
    if (rng.chance(0.3)) c.edges.push_back(c.edges[0]);  // the same edge twice
    return c;
}

// A convex polygon with its sides bulging outwards (or straight) and a fan
// of chords from one corner, listed in a random order.
GenCase planar_case(Rng& rng) {
    GenCase c;
    c.helpers = false;
    const int n = 4 + rng.below(9);
    const double radius = rng.chance(0.7) ? 10 : rng.log_range(-3, 8);
    const Pt centre{rng.range(-5, 5) * radius, rng.range(-5, 5) * radius};
    for (int i = 0; i < n; ++i)
        c.vertices.push_back(on_circle(centre, radius, 2 * std::numbers::pi * (i + rng.range(-0.3, 0.3)) / n));
    for (int i = 0; i < n; ++i) {
        const int a = i, b = (i + 1) % n;
        const double bulge = rng.chance(0.3) ? 0 : -rng.range(0.01, 2);  // the outside is to the right
        c.edges.push_back({a, b, bulged(c.vertices[a], c.vertices[b], bulge)});
    }
    for (int j = 2; j < n - 1; ++j) {
        const double bulge = rng.chance(0.5) ? 0 : rng.sign() * rng.log_range(-8, -1.5);
        c.edges.push_back({0, j, bulged(c.vertices[0], c.vertices[j], bulge)});
        if (rng.chance(0.15)) c.edges.push_back({j, 0, bulged(c.vertices[j], c.vertices[0], rng.range(-0.05, 0.05))});
    }
    for (std::size_t i = c.edges.size(); i > 1; --i) std::swap(c.edges[i - 1], c.edges[rng.below(static_cast<int>(i))]);
    for (GenEdge& e : c.edges) {
        if (rng.chance(0.5)) std::swap(e.u, e.v);
    }
    return c;
}

// ---------------------------------------------------------------------------
// Families of drawings with one parameter, near a tolerance

struct Family {
    const char* name;
    double lo, hi;
    std::function<GenCase(double)> make;
};

// Two edges between four vertices (or three when two coincide by index).
GenCase pair_case(Pt a1, Pt a2, Pt a_mid, Pt b1, Pt b2, Pt b_mid) {
    GenCase c;
    c.vertices = {a1, a2, b1, b2};
    c.edges = {{0, 1, a_mid}, {2, 3, b_mid}};
    return c;
}
GenCase shared_case(Pt a1, Pt shared, Pt a_mid, Pt b2, Pt b_mid, bool b_from_shared) {
    GenCase c;
    c.vertices = {a1, shared, b2};
    c.edges = {{0, 1, a_mid}, b_from_shared ? GenEdge{1, 2, b_mid} : GenEdge{2, 1, b_mid}};
    return c;
}

void swap_orientation(GenCase& c, int edge) { std::swap(c.edges[edge].u, c.edges[edge].v); }

std::vector<Family> make_families(Rng& rng) {
    std::vector<Family> f;
    const Motion mo = random_motion(rng, false);
    const double len = rng.chance(0.5) ? 1 + rng.below(20) : rng.log_range(-3, 4);
    const double h = rng.chance(0.5) ? 1 : rng.log_range(-3, 3);
    const double bulge_a = random_bulge(rng), bulge_b = random_bulge(rng);
    const bool flip_a = rng.chance(0.5), flip_b = rng.chance(0.5);
    const double at = rng.chance(0.3) ? rng.range(0, 1) : (rng.chance(0.5) ? 0 : 1);
    auto orient = [=](GenCase c) {
        if (flip_a) swap_orientation(c, 0);
        if (flip_b && c.edges.size() > 1) swap_orientation(c, 1);
        return moved(c, mo);
    };
    auto shape = [](Pt p, Pt q, double bulge) { return bulged(p, q, bulge); };

    // An edge ending just short of another edge, or just across it.
    f.push_back({"end near an edge", -1e-3, 1e-3, [=](double d) {
                     const Pt a1{0, 0}, a2{len, 0};
                     const Pt b1{len * at + len * 0.3 * d, d * h}, b2{len * at + len * 0.1, h};
                     return orient(pair_case(a1, a2, shape(a1, a2, bulge_a), b1, b2, shape(b1, b2, bulge_b)));
                 }});
    // Two straight edges crossing near the end of one of them.
    f.push_back({"crossing near an end", -1e-3, 1e-3, [=](double d) {
                     const Pt a1{0, 0}, a2{len, 0};
                     const Pt b1{len * (at + d), -h}, b2{len * (at + d * 0.5), h};
                     return orient(pair_case(a1, a2, midpoint(a1, a2), b1, b2, midpoint(b1, b2)));
                 }});
    // Collinear and nearly parallel straight edges.
    f.push_back({"collinear overlap", -1e-4, 1e-4, [=](double d) {
                     const Pt a1{0, 0}, a2{len, 0}, b1{len + d, 0}, b2{2 * len, 0};
                     return orient(pair_case(a1, a2, midpoint(a1, a2), b1, b2, midpoint(b1, b2)));
                 }});
    f.push_back({"parallel offset", 0, 1e-8, [=](double d) {
                     const Pt a1{0, 0}, a2{len, 0}, b1{len * 0.5, d}, b2{2 * len, d};
                     return orient(pair_case(a1, a2, midpoint(a1, a2), b1, b2, midpoint(b1, b2)));
                 }});
    f.push_back({"nearly parallel", 0, 1e-9, [=](double d) {
                     const Pt a1{0, 0}, a2{len, 0}, b1{len * 0.5, 0}, b2{2 * len, d};
                     return orient(pair_case(a1, a2, midpoint(a1, a2), b1, b2, midpoint(b1, b2)));
                 }});
    // A straight edge near a tangent of an arc, and near the arc's ends.
    const double r = len, span = rng.range(0.2, 3), phi = rng.range(-span, span) * 0.9;
    f.push_back({"segment tangent to an arc", -1e-4, 1e-4, [=](double d) {
                     const Pt c{0, 0};
                     const Pt a1 = on_circle(c, r, -span), a2 = on_circle(c, r, span), am = on_circle(c, r, 0);
                     const Pt touch = on_circle(c, r + d, phi);
                     const Pt dir{-std::sin(phi) * r, std::cos(phi) * r};
                     return orient(pair_case({touch.x - dir.x, touch.y - dir.y}, {touch.x + dir.x, touch.y + dir.y},
                                             midpoint({touch.x - dir.x, touch.y - dir.y},
                                                            {touch.x + dir.x, touch.y + dir.y}),
                                             a1, a2, am));
                 }});
    // A short straight edge inside the circle along a tangent: it counts as
    // touching the circle at its foot while the discriminant stays small.
    const double piece = rng.log_range(-4, -1) * r;
    f.push_back({"short segment inside a circle", -r / 2, 0, [=](double d) {
                     const Pt c{0, 0};
                     const Pt a1 = on_circle(c, r, -span), a2 = on_circle(c, r, span), am = on_circle(c, r, 0);
                     const Pt foot = on_circle(c, r + d, phi);
                     const Pt dir{-std::sin(phi) * piece / 2, std::cos(phi) * piece / 2};
                     const Pt s1{foot.x - dir.x, foot.y - dir.y}, s2{foot.x + dir.x, foot.y + dir.y};
                     return orient(pair_case(s1, s2, midpoint(s1, s2), a1, a2, am));
                 }});
    f.push_back({"segment across an arc's end", -1e-4, 1e-4, [=](double d) {
                     const Pt c{0, 0};
                     const Pt a1 = on_circle(c, r, -span), a2 = on_circle(c, r, span), am = on_circle(c, r, 0);
                     const Pt x = on_circle(c, r, span + d);
                     const Pt s1{x.x * 0.5, x.y * 0.5 - h * 0.1}, s2{x.x * 1.5, x.y * 1.5 + h * 0.1};
                     return orient(pair_case(s1, s2, midpoint(s1, s2), a1, a2, am));
                 }});
    // Two arcs whose circles nearly touch, from outside and from inside.
    const double r2 = rng.chance(0.5) ? r : rng.log_range(-2, 2) * r;
    const double span2 = rng.range(0.2, 3);
    f.push_back({"arcs nearly touching", -1e-4, 1e-4, [=](double d) {
                     const Pt c1{0, 0}, c2{r + r2 + d, 0};
                     const double a = phi * 0.2;
                     return orient(pair_case(on_circle(c1, r, a - span), on_circle(c1, r, a + span), on_circle(c1, r, a),
                                             on_circle(c2, r2, std::numbers::pi - span2),
                                             on_circle(c2, r2, std::numbers::pi + span2),
                                             on_circle(c2, r2, std::numbers::pi)));
                 }});
    f.push_back({"arcs touching inside", -1e-4, 1e-4, [=](double d) {
                     const double inner = std::min(r, r2) * 0.5, outer = std::max(r, r2);
                     const Pt c1{0, 0}, c2{outer - inner + d, 0};
                     return orient(pair_case(on_circle(c1, outer, -span), on_circle(c1, outer, span),
                                             on_circle(c1, outer, 0), on_circle(c2, inner, -span2),
                                             on_circle(c2, inner, span2), on_circle(c2, inner, 0)));
                 }});
    // An arc ending near another arc.
    f.push_back({"arc ending near an arc", -1e-4, 1e-4, [=](double d) {
                     const Pt c1{0, 0};
                     const Pt a1 = on_circle(c1, r, -span), a2 = on_circle(c1, r, span), am = on_circle(c1, r, 0);
                     const Pt b1 = on_circle(c1, r + d, phi);
                     const Pt b2{b1.x + r2 * 1.5, b1.y + r2 * 0.5};
                     return orient(pair_case(a1, a2, am, b1, b2, shape(b1, b2, bulge_b)));
                 }});
    // Arcs of one circle: the second's end moving along the circle past the
    // first's end, and the second's middle point moving off the circle.
    const double gap = rng.range(0.05, 1.5);
    f.push_back({"one circle, ends meeting", -1e-5, 1e-5, [=](double d) {
                     const Pt c{0, 0};
                     const double b_end = span + d, b_far = span + gap + span2;
                     return orient(pair_case(on_circle(c, r, -span), on_circle(c, r, span), on_circle(c, r, 0),
                                             on_circle(c, r, b_end), on_circle(c, r, b_far),
                                             on_circle(c, r, (b_end + b_far) / 2)));
                 }});
    f.push_back({"one circle, radius apart", -1e-4, 1e-4, [=](double d) {
                     const Pt c{0, 0};
                     const double b1 = span - gap * 0.5 * at, b2 = span + gap + span2;
                     return orient(pair_case(on_circle(c, r, -span), on_circle(c, r, span), on_circle(c, r, 0),
                                             on_circle(c, r, b1), on_circle(c, r, b2),
                                             on_circle(c, r + d, (b1 + b2) / 2)));
                 }});
    f.push_back({"one circle, shared end", -1e-4, 1e-4, [=](double d) {
                     const Pt c{0, 0};
                     const Pt shared = on_circle(c, r, span);
                     const double b2 = span + gap * (at - 0.5) * 4;
                     return orient(shared_case(on_circle(c, r, -span), shared, on_circle(c, r, 0), on_circle(c, r, b2),
                                               on_circle(c, r + d, (span + b2) / 2), flip_b));
                 }});
    f.push_back({"one chord twice", -1e-4, 1e-4, [=](double d) {
                     const Pt a1{0, 0}, a2{len, 0};
                     GenCase c;
                     c.vertices = {a1, a2};
                     c.edges = {{0, 1, shape(a1, a2, bulge_a)}, {flip_b ? 1 : 0, flip_b ? 0 : 1, shape(a1, a2, bulge_a)}};
                     c.edges[1].mid.y += d;
                     return moved(c, mo);
                 }});
    // Middle points about the halfway tolerance (straight and arc), and
    // about the box of straight edges.
    f.push_back({"middle point off halfway", 0, 1e-4, [=](double d) {
                     const Pt a1{0, 0}, a2{len, 0};
                     Pt m = shape(a1, a2, at < 0.5 ? 0 : bulge_a);
                     m.x += d * len;
                     return orient(pair_case(a1, a2, m, {len * 3, h}, {len * 4, h}, {len * 3.5, h}));
                 }});
    f.push_back({"middle point off the straight box", 0, 2e-5, [=](double d) {
                     const Pt a1{0, 0}, a2{len, h * at};
                     Pt m = midpoint(a1, a2);
                     if (flip_a) m.x += d; else m.y += d;
                     const Pt b1{len * 0.5 - 1e-3, -h}, b2{len * 0.5 - 2e-3, h};
                     return orient(pair_case(a1, a2, m, b1, b2, midpoint(b1, b2)));
                 }});
    // Vertices about the coincidence tolerance.
    f.push_back({"vertices nearly coincident", 0, 4e-6, [=](double d) {
                     const Pt a1{0, 0}, a2{len, 0};
                     const Pt b1{len + d * at, d * (1 - at)}, b2{len * 2, h};
                     return orient(pair_case(a1, a2, shape(a1, a2, bulge_a), b1, b2, shape(b1, b2, bulge_b)));
                 }});
    // Middle points on or next to the chord's line: circles from almost
    // parallel bisectors, and no circle at all.
    const double chord = 60 + rng.below(200);
    const double along = 6e-6 * (1 + 0.2 * at);  // outside the straight box, still halfway
    f.push_back({"middle point nearly on the chord", 0, 1e-6, [=](double d) {
                     const Pt a1{0, 0}, a2{chord, 0};
                     const Pt m{chord / 2 + along, d};
                     const Pt b1{chord * (0.5 + 0.3 * (at - 0.5)), -h}, b2{chord * (0.5 - 0.3 * (at - 0.5)), h * 0.01 * phi};
                     return orient(pair_case(a1, a2, m, b1, b2, shape(b1, b2, bulge_b)));
                 }});
    // Arcs whose middle point lies exactly on the chord's line (horizontal or
    // vertical chords, moved only by a shift): they have no circle and are
    // tested as their chords, against a straight edge or another such arc,
    // listed first or second.
    const bool vertical = rng.chance(0.5), arc_first = rng.chance(0.5), both = rng.chance(0.3);
    const double shift = rng.chance(0.5) ? 0 : rng.below(2000) - 1000;
    auto circleless = [=](Pt p1, Pt p2, bool axis_y) {
        // p1, p2 share y (axis_y false) or x (axis_y true).
        Pt m = midpoint(p1, p2);
        (axis_y ? m.y : m.x) += along;
        return m;
    };
    auto circleless_pair = [=](Pt b1, Pt b2, Pt b_mid) {
        auto place = [=](Pt p) { return vertical ? Pt{p.y + shift, p.x - shift} : Pt{p.x + shift, p.y - shift}; };
        const Pt a1{0, 0}, a2{chord, 0};
        const Pt am = circleless(a1, a2, false);
        GenCase c = arc_first ? pair_case(a1, a2, am, b1, b2, b_mid) : pair_case(b1, b2, b_mid, a1, a2, am);
        if (flip_a) swap_orientation(c, 0);
        if (flip_b) swap_orientation(c, 1);
        for (Pt& p : c.vertices) p = place(p);
        for (GenEdge& e : c.edges) e.mid = place(e.mid);
        return c;
    };
    f.push_back({"circle-less arc, crossing near an end", -1e-3, 1e-3, [=](double d) {
                     const double x = chord * (at < 0.5 ? d : 1 + d);
                     if (both) {
                         const Pt b1{x, -chord / 2}, b2{x, chord / 2};
                         return circleless_pair(b1, b2, circleless(b1, b2, true));
                     }
                     const Pt b1{x, -h}, b2{x + d * h, h};
                     return circleless_pair(b1, b2, midpoint(b1, b2));
                 }});
    f.push_back({"circle-less arc, end near it", -1e-3, 1e-3, [=](double d) {
                     const double x = chord * (0.1 + 0.8 * at);
                     if (both) {
                         const Pt b1{x, d * chord}, b2{x, chord};
                         return circleless_pair(b1, b2, circleless(b1, b2, true));
                     }
                     const Pt b1{x, d * h}, b2{x + h * phi, h};
                     return circleless_pair(b1, b2, midpoint(b1, b2));
                 }});
    f.push_back({"circle-less arc, collinear", -1e-4, 1e-4, [=](double d) {
                     const Pt b1{chord * (at < 0.5 ? -0.5 : 0.5) + d, 0}, b2{chord * (at < 0.5 ? d : 1.5), 0};
                     return circleless_pair(b1, b2, both ? circleless(b1, b2, false) : midpoint(b1, b2));
                 }});
    // Short edges crossing.
    f.push_back({"tiny chords", -1e-6, 1e-6, [=](double d) {
                     const double s = 1e-4 * (1 + at);
                     const Pt a1{0, 0}, a2{s, 0}, b1{s * 0.5 + d, -s}, b2{s * 0.5 + d * 2, s * 0.5 * phi};
                     return orient(pair_case(a1, a2, shape(a1, a2, bulge_a), b1, b2, shape(b1, b2, bulge_b)));
                 }});
    return f;
}

TEST(ArcModelDifferential, GeneratedDrawings) {
    Differential diff;
    for (std::uint64_t seed = 1; seed <= 1200; ++seed) {
        Rng rng(seed);
        diff.check(random_case(rng), "random");
    }
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        Rng rng(seed + 100000);
        diff.check(planar_case(rng), "planar");
    }
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Rng rng(seed + 200000);
        for (const Family& family : make_families(rng)) diff.check_boundary(family.make, family.lo, family.hi, family.name);
    }
    const Tally& t = diff.tally();
    std::printf("runs %d, differences %d; accepted %d, middle point %d, vertices %d, crossing %d, other %d; "
                "with '.' %d; tolerance boundaries %d\n",
                t.runs, t.differences, t.accepted, t.bad_middle, t.coincident, t.crossing, t.other, t.dotted,
                diff.boundaries());
    EXPECT_EQ(t.differences, 0);
    // A generator that degraded to one kind of drawing would still agree with
    // the model: every kind must keep coming (about half the tallies of today).
    EXPECT_GE(t.accepted, 130);
    EXPECT_GE(t.bad_middle, 85);
    EXPECT_GE(t.coincident, 160);
    EXPECT_GE(t.crossing, 1200);
    EXPECT_GE(t.dotted, 15);
    EXPECT_GE(diff.boundaries(), 90);
}

}  // namespace
