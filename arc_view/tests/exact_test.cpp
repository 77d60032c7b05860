// The exact opinion against constructions whose geometry is known, each
// judged by the checker too, and beside the checker on generated drawings of
// moderate coordinates, where the two must agree.
//
// The number of generated drawings is EXACT_DRAWINGS in the environment
// (default 10000), the first seed EXACT_FIRST_SEED (default 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "arbiton/stream.h"
#include "drawing_generator.h"
#include "drawing_kit.h"
#include "exact/exact_judgement.h"
#include "fast_pass/fast_pass.h"
#include "judge/validation.h"
#include "model/geometry.h"

namespace {

using drawing_kit::Pt;

struct Sketch {
    std::vector<Pt> vertices;
    struct Edge {
        int u, v;  // 0-based
        Pt mid;
    };
    std::vector<Edge> edges;
};

// The check as the checker makes it of a YES drawing: the tables as the
// reader fills them (its straight test included), then the validation.
arc::ArcCheck checked(const Sketch& s) {
    arc::ArcCheck check;
    arc::Problem& problem = check.problem.problem;
    problem.vertex_count = static_cast<std::int16_t>(s.vertices.size());
    problem.edge_count = static_cast<std::int16_t>(s.edges.size());
    for (std::size_t k = 0; k < s.edges.size(); ++k) {
        problem.edge_from[k + 1] = static_cast<std::uint8_t>(s.edges[k].u + 1);
        problem.edge_to[k + 1] = static_cast<std::uint8_t>(s.edges[k].v + 1);
    }
    check.problem_read = true;
    check.drawing_read = true;
    arc::Drawing& drawing = check.drawing.drawing;
    drawing = arc::blank_drawing(problem);
    for (std::size_t v = 0; v < s.vertices.size(); ++v) {
        drawing.vertex_x[v + 1] = s.vertices[v].x;
        drawing.vertex_y[v + 1] = s.vertices[v].y;
        drawing.vertex_point[v + 1] = arc::Point{s.vertices[v].x, s.vertices[v].y};
    }
    for (int k = 1; k <= problem.edge_count; ++k) {
        drawing.edge_mid_x[k] = s.edges[k - 1].mid.x;
        drawing.edge_mid_y[k] = s.edges[k - 1].mid.y;
        const int a = problem.edge_from[k], b = problem.edge_to[k];
        const arc::Stored twice_x = arc::rounded(2 * arc::extended(drawing.edge_mid_x[k]));
        const arc::Stored ends_x = arc::rounded(arc::extended(drawing.vertex_x[a]) + arc::extended(drawing.vertex_x[b]));
        const arc::Stored twice_y = arc::rounded(2 * arc::extended(drawing.edge_mid_y[k]));
        const arc::Stored ends_y = arc::rounded(arc::extended(drawing.vertex_y[a]) + arc::extended(drawing.vertex_y[b]));
        drawing.edge_straight[k] = arc::reals_equal(twice_x, ends_x) && arc::reals_equal(twice_y, ends_y);
        arc::prepare_arc_circle(problem, drawing, k);
    }
    check.drawing.vertices_read = problem.vertex_count;
    check.drawing.edges_read = problem.edge_count;
    check.judgement = arc::validate_drawing(problem, drawing, arc::fast_crossing_pass);
    return check;
}

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// A unit chord from (x, 0) to (x + 1, 0) bowed up by h, and the vertical
// segment through its middle from y = -1 up to y = top.
Sketch flat_arc_and_segment(double x, double h, double top) {
    Sketch s;
    s.vertices = {{x, 0}, {x + 1, 0}, {x + 0.5, -1}, {x + 0.5, top}};
    s.edges = {{0, 1, {x + 0.5, h}}, {2, 3, {x + 0.5, (top - 1) / 2}}};
    return s;
}

// Arcs of two circles, one inside the other, their centres nearly one above
// the other at x: the upper half of the circle of radius 100 about (x, 0)
// and of the circle of radius 10 about (x + dx, 35).
Sketch nested_circles(double x, double dx) {
    Sketch s;
    s.vertices = {{x - 100, 0}, {x + 100, 0}, {x + dx - 10, 35}, {x + dx + 10, 35}};
    s.edges = {{1, 0, {x, 100}}, {3, 2, {x + dx, 45}}};
    return s;
}

struct Construction {
    const char* name;
    Sketch sketch;
    // The true geometry: the first meeting pair, 0 and 0 for none.
    int meet_1, meet_2;
    arc_exact::Meeting kind;
};

TEST(ExactOpinion, ConstructionsOfKnownGeometry) {
    // The bow of the flat arcs: above the reader's straight test (5e-6).
    const double h = 1e-5;
    const Construction table[] = {
        {"flat arc at 1e6 crossed by a segment", flat_arc_and_segment(1e6, h, 1), 1, 2, arc_exact::Meeting::crossing},
        {"flat arc at 1e6, a segment ending below it", flat_arc_and_segment(1e6, h, h / 2), 0, 0, arc_exact::Meeting::none},
        {"flat arc at 1e9 crossed by a segment", flat_arc_and_segment(1e9, h, 1), 1, 2, arc_exact::Meeting::crossing},
        {"flat arc at 1e9, a segment ending below it", flat_arc_and_segment(1e9, h, h / 2), 0, 0, arc_exact::Meeting::none},
        {"flat arc at 1e12 crossed by a segment", flat_arc_and_segment(1e12, h, 1), 1, 2,
         arc_exact::Meeting::crossing},
        {"flat arc at 1e12, a segment ending below it", flat_arc_and_segment(1e12, h, h / 2), 0, 0,
         arc_exact::Meeting::none},
        {"nested circles at 1e9", nested_circles(1e9, 0x1p-22), 0, 0, arc_exact::Meeting::none},
        {"nested circles at 1e6", nested_circles(1e6, 0x1p-32), 0, 0, arc_exact::Meeting::none},
        {"segments crossing at (1, 1)", Sketch{{{0, 0}, {2, 2}, {0, 2}, {2, 0}}, {{0, 1, {1, 1}}, {2, 3, {1, 1}}}}, 1,
         2, arc_exact::Meeting::crossing},
        {"half circle and segment crossing at (0.6, 0.8)",
         Sketch{{{-1, 0}, {1, 0}, {0.6, -1}, {0.6, 2}}, {{0, 1, {0, 1}}, {2, 3, {0.6, 0.5}}}}, 1, 2,
         arc_exact::Meeting::crossing},
        {"arcs tangent inside each other at (0, 2)",
         Sketch{{{-2, 0}, {2, 0}, {-1, 1}, {1, 1}}, {{1, 0, {0, 2}}, {3, 2, {0, 2}}}}, 1, 2,
         arc_exact::Meeting::touching},
        {"arcs tangent inside each other at 1e6",
         Sketch{{{1e6 - 2, 0}, {1e6 + 2, 0}, {1e6 - 1, 1}, {1e6 + 1, 1}}, {{1, 0, {1e6, 2}}, {3, 2, {1e6, 2}}}}, 1, 2,
         arc_exact::Meeting::touching},
        {"arcs inside each other, apart", Sketch{{{-2, 0}, {2, 0}, {-1, 0.5}, {1, 0.5}}, {{1, 0, {0, 2}}, {3, 2, {0, 1.5}}}},
         0, 0, arc_exact::Meeting::none},
    };
    std::printf("%-50s %-22s %-22s %s\n", "construction", "checker", "exact", "opinion");
    for (const Construction& c : table) {
        SCOPED_TRACE(c.name);
        const arc::ArcCheck check = checked(c.sketch);
        // Every construction passes the first two passes in both judgements.
        ASSERT_TRUE(check.judgement.fault == arc::Fault::none || check.judgement.fault == arc::Fault::crossing_edges);
        const arc_exact::ExactOpinion opinion = arc_exact::exact_opinion(check);
        const arc_exact::ExactJudgement& x = opinion.exact;
        EXPECT_EQ(x.middle_point_fault, 0);
        EXPECT_EQ(x.close_vertex_1, 0);
        EXPECT_EQ(x.meeting_1, c.meet_1);
        EXPECT_EQ(x.meeting_2, c.meet_2);
        EXPECT_EQ(x.meeting, c.kind);
        // The checker right or wrong, the opinion says which.
        const bool checker_right = check.judgement.first == c.meet_1 && check.judgement.second == c.meet_2;
        EXPECT_EQ(opinion.agrees, checker_right);
        EXPECT_EQ(first_line(opinion.report), checker_right ? "exact: agrees" : "exact: differs");
        EXPECT_EQ(opinion.caption.empty(), checker_right);
        // Where the truth is a meeting and the checker missed it, the mark is at it.
        EXPECT_EQ(opinion.has_mark, !checker_right && c.meet_1 != 0);
        const std::string model = check.judgement.first == 0 ? "valid"
                                                              : "crossing " + std::to_string(check.judgement.first) +
                                                                    "-" + std::to_string(check.judgement.second);
        const std::string exact = x.meeting_1 == 0 ? "no meeting" : "meet " + std::to_string(x.meeting_1) + "-" +
                                                                      std::to_string(x.meeting_2);
        std::printf("%-50s %-22s %-22s %s\n", c.name, model.c_str(), exact.c_str(), first_line(opinion.report).c_str());
    }
}

// The meeting point of a rational crossing, and the distance reported when
// the checker names a pair that does not meet.
TEST(ExactOpinion, MeetingPointAndDistance) {
    const arc::ArcCheck crossing =
        checked(Sketch{{{-1, 0}, {1, 0}, {0.6, -1}, {0.6, 2}}, {{0, 1, {0, 1}}, {2, 3, {0.6, 0.5}}}});
    const arc_exact::ExactJudgement x = arc_exact::exact_opinion(crossing).exact;
    EXPECT_DOUBLE_EQ(x.meeting_x, 0.6);
    EXPECT_DOUBLE_EQ(x.meeting_y, 0.8);

    // The arc's top is 1e-5 above the chord; the segment ends 5e-6 below it.
    const arc::ArcCheck apart = checked(flat_arc_and_segment(1e6, 1e-5, 5e-6));
    EXPECT_NEAR(arc_exact::edge_distance(apart.problem.problem, apart.drawing.drawing, 1, 2), 5e-6, 1e-11);
    const arc::ArcCheck nested = checked(nested_circles(1e9, 0x1p-22));
    EXPECT_NEAR(arc_exact::edge_distance(nested.problem.problem, nested.drawing.drawing, 1, 2), 55, 1e-6);
}

// Near the double range the checker may find a crossing at a point that is
// not a finite number; the opinion says so (such a point has no rational to
// measure from).
TEST(ExactOpinion, CheckersCrossingPointNotFinite) {
    const Sketch s{{{9.9999999999999964e+141, -1.2499999999999993e+144},
                    {-1.2500000000000003e+144, -1.2500000000000003e+144},
                    {-1.2500000000000003e+144, -1.2800000000000006e+144},
                    {-1.2800000000000006e+144, 2.3000000000000017e+143}},
                   {{2, 0, {-6.1999999999400018e+143, -1.2650000002519999e+144}},
                    {0, 1, {-6.2000000000000015e+143, -1.2499999999999998e+144}},
                    {0, 1, {-6.2000000000000015e+143, -1.2500000000025198e+144}},
                    {2, 0, {-6.2000000000000015e+143, -1.2649999999999999e+144}}}};
    const arc::ArcCheck check = checked(s);
    ASSERT_EQ(check.judgement.fault, arc::Fault::crossing_edges);
    const arc_exact::ExactOpinion o = arc_exact::exact_opinion(check);
    EXPECT_FALSE(o.agrees);
    EXPECT_EQ(o.exact.meeting_1, 0);
    EXPECT_NE(o.report.find("the checker's crossing point is no finite number"), std::string::npos) << o.report;
}

// A drawing of subnormal coordinates alone (its scale to about 1 is beyond
// the double range): judged like any other.
TEST(ExactOpinion, SubnormalCoordinates) {
    const double tiny = 0x1p-1070;
    const Sketch s{{{0, 0}, {2 * tiny, 0}, {0, 2 * tiny}, {2 * tiny, 2 * tiny}},
                   {{0, 3, {tiny, tiny}}, {1, 2, {tiny, tiny}}}};
    const arc::ArcCheck check = checked(s);
    const arc_exact::ExactOpinion o = arc_exact::exact_opinion(check);
    EXPECT_EQ(check.judgement.fault, arc::Fault::coincident_vertices);
    EXPECT_TRUE(o.agrees) << o.report;
    // The diagonals of the tiny square cross at its centre.
    EXPECT_EQ(o.exact.meeting_1, 1);
    EXPECT_EQ(o.exact.meeting_2, 2);
    EXPECT_EQ(o.exact.meeting_x, tiny);
    EXPECT_EQ(o.exact.meeting_y, tiny);
}

// The library call beside the checker's: the check of three files and the
// opinion of it, on the cases of a crossing square and of the disputed
// crossing at a vertex.
TEST(ExactOpinion, BesideTheChecksOfFiles) {
    struct Case {
        const char* name;
        bool agrees;
        int meeting_1, meeting_2;
    };
    for (const Case& c : {Case{"square_diagonals_cross", true, 5, 6},
                          Case{"arcs_meeting_at_a_vertex_crossing_by_model_rounding", false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        const std::string dir = std::string(ARBITON_CASES_DIR) + "/arc_checker/" + c.name + "/";
        arbiton::CheckStream input, output, answer;
        arbiton::open_stream(input, dir + "input.txt", arbiton::role_input);
        arbiton::open_stream(output, dir + "output.txt", arbiton::role_output);
        arbiton::open_stream(answer, dir + "answer.txt", arbiton::role_answer);
        const auto both = std::make_unique<arc_exact::ExactCheck>(
            arc_exact::judge_arc_check_exact(input, output, answer, arc::fast_crossing_pass));
        input.close();
        output.close();
        answer.close();
        EXPECT_EQ(both->check.judgement.fault, arc::Fault::crossing_edges);
        EXPECT_EQ(both->opinion.agrees, c.agrees) << both->opinion.report;
        EXPECT_EQ(both->opinion.exact.meeting_1, c.meeting_1);
        EXPECT_EQ(both->opinion.exact.meeting_2, c.meeting_2);
    }
}

// Middle points and vertices, exactly: the first middle point beyond the
// tolerance, exactly equidistant ones, and vertices at one place.
TEST(ExactOpinion, MiddlePointsAndVertices) {
    Sketch s{{{0, 0}, {2, 0}, {5, 5}, {7, 5}}, {{0, 1, {1, 1}}, {2, 3, {6, 1.0000015}}}};
    arc::ArcCheck check = checked(s);
    arc_exact::ExactOpinion o = arc_exact::exact_opinion(check);
    EXPECT_EQ(o.exact.equidistant_edges, 2);
    EXPECT_EQ(o.exact.middle_point_fault, 0);  // the middle point (6, 1.0000015) is off the bisector by nothing
    s.edges[1].mid = {6.00001, 3};
    check = checked(s);
    o = arc_exact::exact_opinion(check);
    EXPECT_EQ(check.judgement.fault, arc::Fault::middle_point);
    EXPECT_EQ(o.exact.middle_point_fault, 2);
    EXPECT_TRUE(o.agrees);

    Sketch same{{{0, 0}, {1, 1}, {1, 1}}, {}};
    check = checked(same);
    o = arc_exact::exact_opinion(check);
    EXPECT_EQ(check.judgement.fault, arc::Fault::coincident_vertices);
    EXPECT_EQ(o.exact.same_vertex_1, 2);
    EXPECT_EQ(o.exact.same_vertex_2, 3);
    EXPECT_TRUE(o.agrees);

    // Nothing read: no opinion to differ.
    const arc::ArcCheck unread;
    EXPECT_EQ(first_line(arc_exact::exact_opinion(unread).report), "exact: agrees");
}

std::uint64_t drawings_to_run() {
    const char* text = std::getenv("EXACT_DRAWINGS");
    return text == nullptr ? 10000 : std::strtoull(text, nullptr, 10);
}

// A random drawing of moderate coordinates: 3 to 8 vertices in [-10, 10]²,
// up to 10 edges on distinct chords between them as segments or arcs bowed
// by 0.05 to 6 half-chords. Flatter arcs meet segments from their ends at
// side products below the checker's 1e-6, where the two judgements rightly
// differ (the report shows it).
Sketch random_sketch(std::uint64_t seed) {
    drawing_kit::Rng rng(seed, 0x5DEECE66DULL);
    Sketch s;
    const int n = 3 + rng.below(6);
    for (int i = 0; i < n; ++i) s.vertices.push_back({rng.range(-10, 10), rng.range(-10, 10)});
    const int m = 2 + rng.below(9);
    std::vector<std::pair<int, int>> chords;
    for (int k = 0; k < m; ++k) {
        const int u = rng.below(n);
        int v = rng.below(n - 1);
        if (v >= u) ++v;
        // One edge per chord: two on one chord are the generator's, below.
        bool repeated = false;
        for (auto [a, b] : chords) repeated = repeated || (a == u && b == v) || (a == v && b == u);
        if (repeated) continue;
        chords.emplace_back(u, v);
        double bulge = 0;
        switch (rng.below(5)) {
            case 0: bulge = 0; break;
            case 1: bulge = rng.sign() * rng.range(0.05, 0.2); break;
            case 2: bulge = rng.sign() * rng.range(0.05, 1); break;
            case 3: bulge = rng.sign() * rng.range(1, 6); break;
            default: bulge = rng.sign() * rng.range(0, 3); break;
        }
        s.edges.push_back({u, v, drawing_kit::bulged(s.vertices[u], s.vertices[v], bulge)});
    }
    return s;
}

// A graph drawing of the drawing generator (nested arcs over repeated
// chords, one crossing pair or none).
bool generated_sketch(std::uint64_t seed, Sketch& s) {
    drawing_kit::Rng rng(seed, 0x2545F4914F6CDD1DULL);
    arc_gen::GeneratorOptions options;
    options.vertices = 4 + rng.below(30);
    options.edges = options.vertices + 2 + rng.below(60);
    options.seed = seed;
    options.fault = rng.chance(0.5) ? arc_gen::Fault::crossing : arc_gen::Fault::none;
    arc_gen::GeneratedCase generated;
    std::string why;
    if (!arc_gen::generate_case(options, generated, why)) return false;
    std::istringstream in(generated.input), out(generated.output);
    int n = 0, m = 0;
    in >> n >> m;
    std::vector<std::pair<int, int>> ends(m);
    for (auto& [u, v] : ends) in >> u >> v;
    std::string yes;
    out >> yes;
    s = Sketch{};
    for (int v = 0; v < n; ++v) {
        Pt p;
        out >> p.x >> p.y;
        s.vertices.push_back(p);
    }
    for (int k = 0; k < m; ++k) {
        Pt mid;
        out >> mid.x >> mid.y;
        s.edges.push_back({ends[k].first - 1, ends[k].second - 1, mid});
    }
    return true;
}

// A difference whose meeting point the report shows inside one of the
// checker's tolerances: the checker's contract, not its arithmetic.
bool within_tolerances(const std::string& report) {
    return report.find("not above the checker's") != std::string::npos ||
           report.find("outside the checker's range") != std::string::npos ||
           report.find("within the checker's tolerance") != std::string::npos;
}

// A crossing the checker reports where the exact edges do not meet, at a
// point that lies off both exact edges by more than the rounding of its
// coordinates: the checker's rounding, as in the case of two arcs that leave
// one vertex nearly tangent.
bool checker_point_off_the_edges(const arc::ArcCheck& check, const arc_exact::ExactOpinion& o) {
    if (check.judgement.fault != arc::Fault::crossing_edges || o.exact.meeting_1 != 0) return false;
    const arc::Problem& problem = check.problem.problem;
    const arc::Drawing& drawing = check.drawing.drawing;
    const arc::PairTest test = arc::edges_cross(problem, drawing, check.judgement.first, check.judgement.second);
    if (test.crossing_point < 0) return false;
    const double x = test.points[test.crossing_point].x.value();
    const double y = test.points[test.crossing_point].y.value();
    for (int k : {check.judgement.first, check.judgement.second}) {
        if (!(arc_exact::point_edge_distance(problem, drawing, k, x, y) > 1e-9)) return false;
    }
    return true;
}

struct Tally {
    std::uint64_t run = 0, crossing = 0, differences = 0, tolerated = 0, rounded = 0;
    long long exact_pairs = 0;
    void compare(const Sketch& s, const std::string& where) {
        const arc::ArcCheck check = checked(s);
        const arc_exact::ExactOpinion o = arc_exact::exact_opinion(check);
        ++run;
        exact_pairs += o.exact.pairs_exact;
        if (check.judgement.fault == arc::Fault::crossing_edges) ++crossing;
        if (o.agrees) return;
        if (within_tolerances(o.report)) {
            ++tolerated;
            return;
        }
        if (checker_point_off_the_edges(check, o)) {
            ++rounded;
            return;
        }
        if (++differences <= 10) ADD_FAILURE() << where << ":\n" << o.report;
    }
};

TEST(ExactOpinion, AgreesOnGeneratedDrawings) {
    const std::uint64_t drawings = drawings_to_run();
    // EXACT_FIRST_SEED: where the random drawings start, to rerun one.
    const char* first_text = std::getenv("EXACT_FIRST_SEED");
    const std::uint64_t first = first_text == nullptr ? 1 : std::strtoull(first_text, nullptr, 10);
    Tally t;
    for (std::uint64_t seed = first; seed < first + drawings; ++seed) {
        t.compare(random_sketch(seed), "seed " + std::to_string(seed));
    }
    std::printf("random drawings: %llu, crossing by the checker %llu, pairs decided exactly %lld, differences %llu, "
                "differences at a tolerance of the checker %llu, by the checker's rounding %llu\n",
                static_cast<unsigned long long>(t.run), static_cast<unsigned long long>(t.crossing), t.exact_pairs,
                static_cast<unsigned long long>(t.differences), static_cast<unsigned long long>(t.tolerated),
                static_cast<unsigned long long>(t.rounded));
    EXPECT_EQ(t.differences, 0u);
    EXPECT_LE(t.tolerated + t.rounded, t.run / 1000);
    // Both outcomes are met often.
    EXPECT_GT(t.crossing, t.run / 10);
    EXPECT_LT(t.crossing, t.run - t.run / 10);

    Tally g;
    for (std::uint64_t seed = 1; seed <= std::max<std::uint64_t>(drawings / 20, 20); ++seed) {
        Sketch s;
        if (generated_sketch(seed, s)) g.compare(s, "generated seed " + std::to_string(seed));
    }
    std::printf("generator's graph drawings: %llu, crossing by the checker %llu, pairs decided exactly %lld, "
                "differences %llu\n",
                static_cast<unsigned long long>(g.run), static_cast<unsigned long long>(g.crossing), g.exact_pairs,
                static_cast<unsigned long long>(g.differences));
    EXPECT_EQ(g.differences, 0u);
    EXPECT_GT(g.crossing, 0u);
}

// The filter in doubles changes nothing: with and without it, the same
// first meeting pair, kind and point, on the random drawings and the
// generator's (where most pairs share end vertices and chords).
TEST(ExactOpinion, FilterKeepsTheJudgement) {
    const std::uint64_t drawings = std::max<std::uint64_t>(drawings_to_run() / 5, 20);
    std::uint64_t compared = 0;
    auto same = [&](const Sketch& s, const std::string& where) {
        const arc::ArcCheck check = checked(s);
        const arc::Problem& p = check.problem.problem;
        const arc::Drawing& d = check.drawing.drawing;
        const arc_exact::ExactJudgement fast = arc_exact::judge_exactly(p, d, true);
        const arc_exact::ExactJudgement full = arc_exact::judge_exactly(p, d, false);
        ++compared;
        EXPECT_TRUE(fast.meeting_1 == full.meeting_1 && fast.meeting_2 == full.meeting_2 &&
                    fast.meeting == full.meeting && fast.meeting_x == full.meeting_x && fast.meeting_y == full.meeting_y)
            << where << ": filtered (" << fast.meeting_1 << ", " << fast.meeting_2 << "), unfiltered (" << full.meeting_1
            << ", " << full.meeting_2 << ")";
    };
    for (std::uint64_t seed = 1; seed <= drawings; ++seed) same(random_sketch(seed), "seed " + std::to_string(seed));
    for (std::uint64_t seed = 1; seed <= std::max<std::uint64_t>(drawings / 20, 10); ++seed) {
        Sketch s;
        if (generated_sketch(seed, s)) same(s, "generated seed " + std::to_string(seed));
    }
    // The seed whose checker's crossing rests on its rounding.
    same(random_sketch(16963), "seed 16963");
    std::printf("drawings judged with and without the filter: %llu\n", static_cast<unsigned long long>(compared));
}

}  // namespace
