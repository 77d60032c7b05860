// Geometry primitives under the numeric model: extended arithmetic, values
// rounded to doubles where stored, tolerances as extended constants.
#include "model/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace arc {
namespace {

struct PairCase {
    const char* name;
    double a;
    double b;
    bool expected;
};

TEST(RealsEqualTest, StrictExtendedTolerance) {
    const PairCase cases[] = {
        {"equal", 1.5, 1.5, true},
        {"just inside", 0.0000099, 0, true},
        {"negative difference", 0, 0.0000099, true},
        // The double nearest 0.00001 lies above the extended tolerance.
        {"double of the tolerance", 0.00001, 0, false},
        // Inside for a tolerance held as a double, outside for the extended one:
        // the difference lies between the extended constant and its double.
        {"between extended and double tolerance", 0.00001, 5e-22, false},
        {"far apart", 1, 2, false},
    };
    for (const auto& c : cases) EXPECT_EQ(reals_equal(c.a, c.b), c.expected) << c.name;
}

struct PointsCase {
    const char* name;
    Point P;
    Point Q;
    bool expected;
};

TEST(PointsCloseTest, SumOfDifferencesAgainstExtendedTolerance) {
    const PointsCase cases[] = {
        // The double nearest 0.000001 lies below the extended constant.
        {"a millionth apart in x", {0, 0}, {0.000001, 0}, true},
        {"a millionth apart in y", {0, 0}, {0, -0.000001}, true},
        {"sum of both coordinates below", {0, 0}, {0.0000006, 0.0000003}, true},
        {"sum of both coordinates above", {0, 0}, {0.0000006, 0.0000005}, false},
        {"two millionths apart", {0, 0}, {0.000002, 0}, false},
        {"y counts", {0, 0}, {0, 0.5}, false},
        {"same point", {3, 4}, {3, 4}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(points_close(c.P, c.Q), c.expected) << c.name;
}

TEST(LineThroughTest, FieldsAndSide) {
    const Line L = line_through({0, 0}, {1, 1});
    EXPECT_EQ(L.a, -1);
    EXPECT_EQ(L.b, 1);
    EXPECT_EQ(L.c, 0);
    // Left of the direction from P to Q is positive.
    EXPECT_GT(L.a * 0 + L.b * 1 + L.c, 0);
    EXPECT_LT(L.a * 1 + L.b * 0 + L.c, 0);
}

// 1 + 2^-53 + 2^-64 rounds to 1 + 2^-53 in extended (a tie, to even) and then
// to 1 as a double (a tie again); rounded once to a double it would be 1 + 2^-52.
constexpr double tiny_above_half_ulp = 0x1p-53 + 0x1p-64;

TEST(LineThroughTest, DifferencesAreFormedInExtendedThenRounded) {
    EXPECT_EQ(line_through({-tiny_above_half_ulp, 0}, {1, 0}).b, 1.0);
    EXPECT_EQ(line_through({0, 1}, {0, -tiny_above_half_ulp}).a, 1.0);
}

TEST(BisectorLineTest, FieldsAndRounding) {
    Line L = bisector_line({0, 0}, {2, 0});
    EXPECT_EQ(L.a, -4);
    EXPECT_EQ(L.b, 0);
    EXPECT_EQ(L.c, 4);
    L = bisector_line({3, 4}, {3, 4});
    EXPECT_EQ(L.a, 0);
    EXPECT_EQ(L.b, 0);
    EXPECT_EQ(L.c, 0);
    EXPECT_EQ(bisector_line({1, 0}, {-tiny_above_half_ulp, 0}).a, 2.0);
}

TEST(IntersectLinesTest, CommonPointOrNone) {
    const std::optional<Point> X = intersect_lines({1, 0, -1}, {0, 1, -2});  // x = 1 and y = 2
    ASSERT_TRUE(X);
    EXPECT_EQ(X->x, 1);
    EXPECT_EQ(X->y, 2);
    EXPECT_FALSE(intersect_lines({1, 1, 0}, {2, 2, 5}));    // parallel
    EXPECT_FALSE(intersect_lines({1, -3, 2}, {1, -3, 2}));  // a line with itself
}

TEST(PointDistanceTest, SumAndRootInExtended) {
    EXPECT_EQ(point_distance({0, 0}, {3, 4}), 5);
    EXPECT_EQ(point_distance({-1, -1}, {2, 3}), 5);
    // The squares overflow the double range but not the extended one.
    const double d = point_distance({0, 0}, {3e200, 4e200});
    EXPECT_TRUE(std::isfinite(d));
    EXPECT_DOUBLE_EQ(d, 5e200);
}

TEST(CircleThroughTest, CentreAndRadius) {
    const std::optional<Circle> K = circle_through({0, 0}, {1, 1}, {2, 0});
    ASSERT_TRUE(K);
    EXPECT_EQ(K->x, 1);
    EXPECT_EQ(K->y, 0);
    EXPECT_EQ(K->r, 1);
}

struct DegenerateCase {
    const char* name;
    Point P;
    Point Q;
    Point R;
};

TEST(CircleThroughTest, NoCircle) {
    const DegenerateCase cases[] = {
        {"P = R", {1, 2}, {3, 5}, {1, 2}},
        {"P = Q", {1, 2}, {1, 2}, {4, 4}},
        {"R = Q", {1, 2}, {4, 4}, {4, 4}},
        {"collinear", {0, 0}, {1, 0}, {2, 0}},
        // The middle point on the chord a few millionths off its midpoint.
        {"middle point on a long chord", {0, 0}, {20.000008, 0}, {40, 0}},
    };
    for (const auto& c : cases) EXPECT_FALSE(circle_through(c.P, c.Q, c.R)) << c.name;
    EXPECT_TRUE(circle_through({0, 0}, {20.000008, 0.000001}, {40, 0}))
        << "a middle point just off the chord's line has a circle";
}

TEST(IntersectCircleLineTest, HorizontalLine) {
    std::optional<PointPair> X = intersect_circle_line({0, 1, 0}, {0, 0, 1});  // y = 0 and the unit circle
    ASSERT_TRUE(X);
    EXPECT_EQ(X->first.x, 1);
    EXPECT_EQ(X->first.y, 0);
    EXPECT_EQ(X->second.x, -1);
    EXPECT_EQ(X->second.y, 0);

    X = intersect_circle_line({0, 1, -1}, {0, 0, 1});  // tangent y = 1
    ASSERT_TRUE(X);
    EXPECT_EQ(X->first.x, X->second.x);
    EXPECT_EQ(X->first.y, 1);
    EXPECT_EQ(X->second.y, 1);

    EXPECT_FALSE(intersect_circle_line({0, 1, -2}, {0, 0, 1}));  // y = 2 misses
    EXPECT_FALSE(intersect_circle_line({0, 0, 3}, {0, 0, 1}));   // no line at all
}

TEST(IntersectCircleLineTest, GeneralLine) {
    std::optional<PointPair> X = intersect_circle_line({1, 0, -0.5}, {0, 0, 1});  // x = 0.5
    ASSERT_TRUE(X);
    EXPECT_DOUBLE_EQ(X->first.x, 0.5);
    EXPECT_DOUBLE_EQ(X->first.y, std::sqrt(0.75));
    EXPECT_DOUBLE_EQ(X->second.x, 0.5);
    EXPECT_DOUBLE_EQ(X->second.y, -std::sqrt(0.75));

    X = intersect_circle_line({1, 0, -1}, {0, 0, 1});  // tangent x = 1
    ASSERT_TRUE(X);
    EXPECT_EQ(X->first.x, 1);
    EXPECT_EQ(X->second.x, 1);
    EXPECT_EQ(X->first.y, 0);
    EXPECT_EQ(X->second.y, 0);

    EXPECT_FALSE(intersect_circle_line({1, 1, -3}, {0, 0, 1}));  // x + y = 3 misses

    // x - y = 0 through a circle about (1, 1): the first point has the greater y.
    X = intersect_circle_line({1, -1, 0}, {1, 1, std::sqrt(2.0)});
    ASSERT_TRUE(X);
    EXPECT_NEAR(X->first.x, 2, 1e-15);
    EXPECT_NEAR(X->first.y, 2, 1e-15);
    EXPECT_NEAR(X->second.x, 0, 1e-15);
    EXPECT_NEAR(X->second.y, 0, 1e-15);
}

TEST(IntersectCirclesTest, TwoPointsOrNone) {
    const std::optional<PointPair> X = intersect_circles({0, 0, 1}, {1, 0, 1});
    ASSERT_TRUE(X);
    EXPECT_DOUBLE_EQ(X->first.x, 0.5);
    EXPECT_DOUBLE_EQ(X->first.y, std::sqrt(0.75));
    EXPECT_DOUBLE_EQ(X->second.x, 0.5);
    EXPECT_DOUBLE_EQ(X->second.y, -std::sqrt(0.75));

    const Circle none[][2] = {
        {{2, 3, 1}, {2, 3, 1}},  // a circle with itself
        {{2, 3, 1}, {2, 3, 2}},  // concentric
        {{0, 0, 1}, {5, 0, 1}},  // apart
        {{0, 0, 5}, {1, 0, 1}},  // one inside the other
    };
    for (const auto& pair : none) EXPECT_FALSE(intersect_circles(pair[0], pair[1])) << pair[1].x << " " << pair[1].r;
}

}  // namespace
}  // namespace arc
