// Crossing tests on drawings put straight into the tables: which touching
// points, shared vertices and overlaps count as crossings.
#include "judge/crossings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "judge/drawing.h"
#include "judge/problem.h"
#include "judge/validation.h"

namespace arc {
namespace {

// One edge as a test row states it. add() turns from and to into vertices and copies straight as
// given; nothing here derives the flag from mid, so a row can state an arc whose middle point lies
// on its chord.
struct EdgeSpec {
    Point from;
    Point mid;
    Point to;
    bool straight;
};

// The middle point in double arithmetic, as a contestant would write it.
EdgeSpec seg(Point a, Point b) {
    return {a, {(a.x.value() + b.x.value()) / 2, (a.y.value() + b.y.value()) / 2}, b, true};
}
// Marks the edge as an arc whatever the position of m, even on the line through a and b.
EdgeSpec arc(Point a, Point m, Point b) { return {a, m, b, false}; }

// A point of the circle about (0, 0) with radius 5, at an angle in degrees.
Point on_circle5(double degrees) {
    // acos(-1.0) is pi. The results are rounded, so equal points come only from equal angles: 0
    // and 360 degrees give slightly different y values.
    const double t = degrees * std::acos(-1.0) / 180;
    return {5 * std::cos(t), 5 * std::sin(t)};
}

class CrossingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The problem is emptied first because blank_drawing() works from it. With no vertices or
        // edges the drawing's tables hold just the unused entry 0, so the first push_back lands at
        // index 1, in step with the 1-based counts.
        problem_ = Problem{};
        drawing_ = blank_drawing(problem_);
    }

    // The vertex at p; points given alike are one vertex.
    int vertex(Point p) {
        // The comparison is exact, without a tolerance: ends at x = 5 and x = 4.9999995 become two
        // vertices, and their edges then share none.
        for (int v = 1; v <= problem_.vertex_count; ++v) {
            if (drawing_.vertex_x[v] == p.x && drawing_.vertex_y[v] == p.y) return v;
        }
        const int v = ++problem_.vertex_count;
        // The three vertex tables grow together, so that index v means the same vertex in each of
        // them.
        drawing_.vertex_x.push_back(p.x);
        drawing_.vertex_y.push_back(p.y);
        drawing_.vertex_point.push_back(p);
        return v;
    }

    // Appends the edge and returns its 1-based number, which the test wrappers below take. New
    // ends are numbered from before to.
    int add(const EdgeSpec& e) {
        const int k = ++problem_.edge_count;
        problem_.edge_from[k] = static_cast<std::uint8_t>(vertex(e.from));
        problem_.edge_to[k] = static_cast<std::uint8_t>(vertex(e.to));
        drawing_.edge_mid_x.push_back(e.mid.x);
        drawing_.edge_mid_y.push_back(e.mid.y);
        drawing_.edge_straight.push_back(e.straight);
        // Placeholders that make entry k exist in the circle tables before prepare_arc_circle() is
        // called for it. That call comes last, once the ends, the middle point and the straight
        // flag of edge k are in place.
        drawing_.edge_circle.push_back({});
        drawing_.edge_has_circle.push_back(false);
        prepare_arc_circle(problem_, drawing_, k);
        return k;
    }

    // Empties both tables between the rows of a test, so that each row's edges are numbered 1 and
    // 2 again.
    void reset() { SetUp(); }

    bool same_side(Point P, int e, Point Q) const { return same_side_of_chord(problem_, drawing_, P, e, Q); }
    // The general test, which accepts straight edges and arcs in either order; the three wrappers
    // below call the test for one combination of kinds directly.
    PairTest pair(int i, int j) const { return edges_cross(problem_, drawing_, i, j); }
    PairTest segments(int a, int b) const { return segment_crosses_segment(problem_, drawing_, a, b); }
    // The straight edge s goes first and the arc r second.
    PairTest segment_arc(int s, int r) const { return segment_crosses_arc(problem_, drawing_, s, r); }
    PairTest arcs(int a, int b) const { return arc_crosses_arc(problem_, drawing_, a, b); }

    Problem problem_;
    Drawing drawing_;
};

// A row of a case table: first is added before second, expected is the wanted cross result, and
// name labels a failure.
struct CrossCase {
    const char* name;
    EdgeSpec first;
    EdgeSpec second;
    bool expected;
};

TEST_F(CrossingsTest, SameSideOfChord) {
    const int e = add(seg({0, 0}, {1, 0}));
    // On this chord of length 1 the side value of a point equals its height, so the product is
    // 0.002 * 0.002 = 4e-6, enough to pass the margin. How far the other point lies along the line
    // does not matter.
    EXPECT_TRUE(same_side({0.5, 0.002}, e, {7, 0.002}));
    EXPECT_FALSE(same_side({0.5, 0.002}, e, {0.5, -0.002}));
    // An end vertex lies on the line: false whatever the other point.
    EXPECT_FALSE(same_side({0, 0}, e, {0.5, 3}));
    // Even a point compared with itself fails when it is on the line, since the product is 0.
    EXPECT_FALSE(same_side({1, 0}, e, {1, 0}));
    // Strictly on one side but within the margin of the side product.
    EXPECT_FALSE(same_side({0.5, 0.0005}, e, {0.5, 0.0005}));
    // The line is not normalised: a long chord widens the same distances.
    const int long_chord = add(seg({0, 10}, {1000, 10}));
    // The height above the line is 0.0005 again, but the chord of length 1000 makes each side
    // value 0.5 and the product 0.25, against 2.5e-7 on the unit chord.
    EXPECT_TRUE(same_side({500, 10.0005}, long_chord, {500, 10.0005}));
}

TEST_F(CrossingsTest, SegmentAgainstSegment) {
    const double just_below_end = 0.999999;  // the double lies below the extended constant
    // On a first segment of length 1 the crossing's x is also its parameter: 0.0000005 falls
    // within the end margin, 0.000002 beyond it. The two rows at the margins themselves pin the
    // comparison there. The rows of parallel segments bracket the collinearity margin between
    // offsets of 5e-12 and 1e-9.
    const CrossCase cases[] = {
        {"diagonals", seg({0, 0}, {2, 2}), seg({0, 2}, {2, 0}), true},
        {"shared vertex", seg({0, 0}, {2, 0}), seg({2, 0}, {3, 1}), false},
        {"T touching at an end", seg({0, 0}, {2, 0}), seg({1, 0}, {1, 1}), false},
        {"apart", seg({0, 0}, {1, 0}), seg({2, -1}, {2, 1}), false},
        {"crossing within the end margin", seg({0, 0}, {1, 0}), seg({0.0000005, -1}, {0.0000005, 1}), false},
        {"crossing just beyond the end margin", seg({0, 0}, {1, 0}), seg({0.000002, -1}, {0.000002, 1}), true},
        {"parameter equal to the double 0.000001", seg({0, 0}, {1, 0}), seg({0.000001, -1}, {0.000001, 1}), false},
        {"parameter equal to the double 0.999999", seg({0, 0}, {1, 0}),
         seg({just_below_end, -1}, {just_below_end, 1}), true},
        {"parallel apart", seg({0, 0}, {10, 0}), seg({0, 1}, {10, 1}), false},
        {"collinear overlapping", seg({0, 0}, {10, 0}), seg({5, 0}, {15, 0}), true},
        {"collinear overlapping, both reversed", seg({10, 0}, {0, 0}), seg({15, 0}, {5, 0}), true},
        {"collinear overlapping vertically", seg({0, 0}, {0, 10}), seg({0, 5}, {0, 15}), true},
        {"collinear one inside the other", seg({0, 0}, {10, 0}), seg({2, 0}, {5, 0}), false},
        {"collinear the other inside the one", seg({2, 0}, {5, 0}), seg({0, 0}, {10, 0}), false},
        {"collinear meeting at a shared end", seg({0, 0}, {5, 0}), seg({5, 0}, {10, 0}), false},
        {"collinear overlapping by less than the margin", seg({0, 0}, {5, 0}), seg({4.9999995, 0}, {10, 0}), false},
        {"parallel within the collinearity margin", seg({0, 0}, {10, 0}), seg({5, 5e-12}, {15, 5e-12}), true},
        {"parallel beyond the collinearity margin", seg({0, 0}, {10, 0}), seg({5, 1e-9}, {15, 1e-9}), false},
    };
    for (const auto& c : cases) {
        reset();
        const int a = add(c.first);
        const int b = add(c.second);
        // The direct test is checked in the listed order, the general one in both, since its
        // answer must not depend on which edge comes first.
        EXPECT_EQ(segments(a, b).cross, c.expected) << c.name;
        EXPECT_EQ(pair(a, b).cross, c.expected) << c.name;
        EXPECT_EQ(pair(b, a).cross, c.expected) << c.name;
    }
}

TEST_F(CrossingsTest, SegmentAgainstArc) {
    // The half of the unit circle above the x axis, with its chord from (-1, 0) to (1, 0).
    const EdgeSpec upper_half = arc({-1, 0}, {0, 1}, {1, 0});
    // A line can meet the circle off the arc: x = 0.5 meets it at heights of about 0.866 and
    // -0.866, and only the upper point counts. From the shared vertex (1, 0) towards (-1, 1) the
    // segment meets the circle again at (-0.6, 0.8), which lies on the arc, so sharing a vertex
    // does not rule out a crossing.
    const CrossCase cases[] = {
        {"vertical through the arc", seg({0.5, -2}, {0.5, 2}), upper_half, true},
        {"the same, reversed", seg({0.5, 2}, {0.5, -2}), upper_half, true},
        {"shared end vertex", seg({1, 0}, {3, 0}), upper_half, false},
        {"shared end vertex, meeting the arc again", seg({1, 0}, {-1, 1}), upper_half, true},
        {"through the circle's other side only", seg({-2, -0.5}, {2, -0.5}), upper_half, false},
        {"inside the circle across the chord", seg({-0.5, 0.2}, {0.5, -0.2}), upper_half, false},
        {"ending inside the circle", seg({0, 0.5}, {0, 0.9}), upper_half, false},
        {"through the arc twice", seg({-2, 0.5}, {2, 0.5}), upper_half, true},
        {"touching the arc at its top", seg({-1, 1}, {1, 1}), upper_half, true},
        {"missing the circle", seg({-1, 2}, {1, 2}), upper_half, false},
        {"along the chord", seg({-1, 0}, {1, 0}), upper_half, false},
    };
    for (const auto& c : cases) {
        reset();
        const int s = add(c.first);
        const int r = add(c.second);
        EXPECT_EQ(segment_arc(s, r).cross, c.expected) << c.name;
        // Either call order hands the straight edge first to the same test.
        EXPECT_EQ(pair(s, r).cross, c.expected) << c.name;
        EXPECT_EQ(pair(r, s).cross, c.expected) << c.name;
    }
}

TEST_F(CrossingsTest, ArcAgainstArc) {
    // The coordinate of the 45 degree point of the radius 5 circle, about 3.5355. It is rounded,
    // so circles computed through (h, h) have to be recognised as the same circle despite small
    // differences.
    const double h = 5 * std::sqrt(0.5);
    // The one-circle rows use points with x*x + y*y = 25, such as (4, 3) and (0, 5). In the row
    // with overlapping ends, the first arc spans about 143 down to 37 degrees and the second 53
    // down to -53, so they share the stretch from 37 to 53. The crossing row has unit circles
    // about (1, 0) and (2, 0), which meet on both arcs at (1.5, 0.866).
    const CrossCase cases[] = {
        {"crossing", arc({0, 0}, {1, 1}, {2, 0}), arc({1, 0}, {2, 1}, {3, 0}), true},
        {"touching at a shared vertex", arc({0, 0}, {1, 1}, {2, 0}), arc({2, 0}, {3, 1}, {4, 0}), false},
        {"apart", arc({0, 0}, {1, 1}, {2, 0}), arc({5, 0}, {6, 1}, {7, 0}), false},
        {"one circle, overlapping ends", arc({-4, 3}, {0, 5}, {4, 3}), arc({3, 4}, {5, 0}, {3, -4}), true},
        // Mended: arcs of one circle that only share an end vertex.
        {"one circle, adjacent at a vertex", arc({4, -3}, {5, 0}, {4, 3}), arc({4, 3}, {0, 5}, {-4, 3}), false},
        {"one circle, adjacent, second reversed", arc({4, -3}, {5, 0}, {4, 3}), arc({-4, 3}, {0, 5}, {4, 3}), false},
        {"one circle, shorter arc inside from a shared vertex", arc({5, 0}, {0, 5}, {-5, 0}),
         arc({5, 0}, {h, h}, {0, 5}), true},
        {"one circle, the same reversed", arc({5, 0}, {0, 5}, {-5, 0}), arc({0, 5}, {h, h}, {5, 0}), true},
        {"one circle, longer arc over a shorter one from a shared vertex", arc({5, 0}, {h, h}, {0, 5}),
         arc({5, 0}, {0, 5}, {-5, 0}), true},
        {"one circle, opposite ways round, overlapping far side", arc({4, 3}, {-5, 0}, {4, -3}),
         arc({4, 3}, {3, -4}, {-4, -3}), true},
        {"identical arcs", arc({5, 0}, {0, 5}, {-5, 0}), arc({5, 0}, {0, 5}, {-5, 0}), true},
        {"identical arcs, reversed", arc({5, 0}, {0, 5}, {-5, 0}), arc({-5, 0}, {0, 5}, {5, 0}), true},
        {"upper and lower halves over one chord", arc({5, 0}, {0, 5}, {-5, 0}), arc({5, 0}, {0, -5}, {-5, 0}),
         false},
        {"small and large arc over one chord, opposite sides", arc({4, 3}, {-5, 0}, {4, -3}),
         arc({4, 3}, {5, 0}, {4, -3}), false},
    };
    for (const auto& c : cases) {
        reset();
        const int a = add(c.first);
        const int b = add(c.second);
        EXPECT_EQ(arcs(a, b).cross, c.expected) << c.name;
        EXPECT_EQ(pair(a, b).cross, c.expected) << c.name;
        // No row may give a "." mark, not even the overlapping one without a shared vertex: its
        // second arc has ends on both sides of the first one's chord, which makes it a crossing.
        EXPECT_FALSE(pair(a, b).dot) << c.name;
    }
}

TEST_F(CrossingsTest, ConsecutiveArcsAlongOneCircleDoNotCross) {
    // A cycle drawn along one circle: consecutive arcs share a vertex.
    const int count = 12;
    for (int i = 0; i < count; ++i) {
        // The remainder makes the last arc end at angle 0, exactly where the first starts. With
        // 360 degrees the rounded sine would differ, and vertex() would create a thirteenth
        // vertex.
        add(arc(on_circle5(30.0 * i), on_circle5(30.0 * i + 15), on_circle5(30.0 * ((i + 1) % count))));
    }
    // Proves that neighbours really share their vertices; otherwise the checks below would
    // exercise a different case.
    ASSERT_EQ(problem_.vertex_count, count);
    // The pair that closes the ring, in both orders; the loop below stops at arcs 11 and 12.
    const std::pair<int, int> neighbours[] = {{1, count}, {count, 1}};
    for (int i = 1; i < count; ++i) {
        for (const auto& [a, b] : {std::pair{i, i + 1}, std::pair{i + 1, i}}) {
            EXPECT_FALSE(pair(a, b).cross) << a << " " << b;
            EXPECT_FALSE(pair(a, b).dot) << a << " " << b;
        }
    }
    for (const auto& [a, b] : neighbours) {
        EXPECT_FALSE(pair(a, b).cross);
        EXPECT_FALSE(pair(a, b).dot);
    }
}

TEST_F(CrossingsTest, OneCircleWithoutSharedVertexIsADotPair) {
    // b lies inside a on the same circle: the side test of b's ends finds
    // them on one side, marks a "." and leaves the pair uncrossed.
    const int a = add(arc({-5, 0}, {0, 5}, {5, 0}));
    // Both ends have y = 4, above a's chord on y = 0, and neither is a vertex of a.
    const int b = add(arc({-3, 4}, {0, 5}, {3, 4}));
    for (const PairTest& test : {arcs(a, b), pair(a, b)}) {
        EXPECT_FALSE(test.cross);
        EXPECT_TRUE(test.dot);
    }
    // Two arcs of one exact circle on opposite sides, sharing no vertex.
    const int c = add(arc({-4, 3}, {0, 5}, {4, 3}));
    // The chord of c lies on y = 3 and both ends of d on y = -3, so they are again on one side.
    // The earlier edges a and b stay in the tables, as c and d are tested by their own numbers.
    const int d = add(arc({4, -3}, {0, -5}, {-4, -3}));
    EXPECT_FALSE(pair(c, d).cross);
    EXPECT_TRUE(pair(c, d).dot);
}

TEST_F(CrossingsTest, CrossingPointIsReported) {
    // The height of a unit circle at half a unit from its centre, as in the second and third rows.
    const double root_3_4 = std::sqrt(0.75);
    struct Case {
        const char* name;
        EdgeSpec first;
        EdgeSpec second;
        Point crossing;
    };
    const Case cases[] = {
        {"diagonals", seg({0, 0}, {2, 2}), seg({0, 2}, {2, 0}), {1, 1}},
        {"segment through an arc", seg({0.5, -2}, {0.5, 2}), arc({-1, 0}, {0, 1}, {1, 0}), {0.5, root_3_4}},
        {"two arcs", arc({0, 0}, {1, 1}, {2, 0}), arc({1, 0}, {2, 1}, {3, 0}), {1.5, root_3_4}},
    };
    for (const auto& c : cases) {
        reset();
        const int a = add(c.first);
        const int b = add(c.second);
        const PairTest test = pair(a, b);
        ASSERT_TRUE(test.cross) << c.name;
        // crossing_point is a 0-based index into points, so both bounds are asserted before it is
        // used; a failed assertion ends the test here.
        ASSERT_GE(test.crossing_point, 0) << c.name;
        ASSERT_LT(test.crossing_point, test.point_count) << c.name;
        // A line and a circle, or two circles, can meet twice. Comparing coordinates shows that
        // the point on both edges was chosen: (0.5, 0.866) and not (0.5, -0.866) in the second
        // row.
        EXPECT_NEAR(test.points[test.crossing_point].x, c.crossing.x, 1e-12) << c.name;
        EXPECT_NEAR(test.points[test.crossing_point].y, c.crossing.y, 1e-12) << c.name;
    }
    // Apart: no crossing point.
    reset();
    // The two add() calls may be evaluated in either order; the edges are apart whichever gets
    // number 1.
    EXPECT_EQ(pair(add(seg({0, 0}, {1, 0})), add(seg({2, -1}, {2, 1}))).crossing_point, -1);
}

// An arc whose middle point lies exactly on its chord's line, 8e-6 off the
// midpoint of a chord of length 40: an arc for the box test, without a circle.
const EdgeSpec flat_arc = arc({0, 0}, {20.000008, 0}, {40, 0});

TEST_F(CrossingsTest, ArcWithoutCircleIsItsChord) {
    // Each expected value is the one for the segment from (0, 0) to (40, 0). The arc across, for
    // example, passes through (11, 0), which lies on that chord. The other flat arcs are vertical,
    // with middle points likewise 8e-6 from their chords' midpoints.
    const CrossCase cases[] = {
        {"segment across", flat_arc, seg({10, -1}, {10, 1}), true},
        {"segment apart", flat_arc, seg({50, -1}, {50, 1}), false},
        {"segment sharing a vertex", flat_arc, seg({40, 0}, {45, 5}), false},
        {"collinear overlapping segment", flat_arc, seg({30, 0}, {50, 0}), true},
        {"arc across", flat_arc, arc({10, -1}, {11, 0}, {10, 1}), true},
        {"arc apart", flat_arc, arc({50, -1}, {51, 0}, {50, 1}), false},
        {"another flat arc across", flat_arc, arc({20, -20}, {20, 0.000008}, {20, 20}), true},
        {"another flat arc apart", flat_arc, arc({60, -20}, {60, 0.000008}, {60, 20}), false},
    };
    for (const auto& c : cases) {
        reset();
        const int a = add(c.first);
        const int b = add(c.second);
        // Guards the premise of the row: if the arc had a circle, the checks below would not reach
        // the handling meant here.
        EXPECT_FALSE(drawing_.edge_has_circle[a]) << c.name;
        EXPECT_EQ(pair(a, b).cross, c.expected) << c.name;
        EXPECT_EQ(pair(b, a).cross, c.expected) << c.name;
        if (!c.second.straight) {
            EXPECT_EQ(arcs(a, b).cross, c.expected) << c.name;
            EXPECT_EQ(arcs(b, a).cross, c.expected) << c.name;
        } else {
            // The segment is b here, so it is passed first, before the flat arc a.
            EXPECT_EQ(segment_arc(b, a).cross, c.expected) << c.name;
        }
    }
}

TEST_F(CrossingsTest, NoTestReadsACircleOfAnotherEdge) {
    // b's ends lie on both sides of the flat arc's line, far from it. Were
    // the flat arc given b's circle, the two would seem to lie on one circle
    // with b's ends on both sides: a crossing.
    const int flat = add(flat_arc);
    // The right half of a circle of radius 5 about (100, 0), with ends above and below y = 0 but
    // far beyond the flat arc's end at x = 40.
    const int b = add(arc({100, -5}, {105, 0}, {100, 5}));
    const int c = add(arc({200, -5}, {205, 0}, {200, 5}));
    // Two arcs with circles of their own are tested first, so that a circle carried over from that
    // call would show in the checks of the flat arc that follow.
    EXPECT_FALSE(arcs(b, c).cross);
    EXPECT_FALSE(arcs(flat, b).cross);
    EXPECT_FALSE(pair(flat, b).cross);
    // A "." mark would also betray a borrowed circle, since it belongs to pairs taken to lie on
    // one circle.
    EXPECT_FALSE(pair(flat, b).dot);
}

}  // namespace
}  // namespace arc
