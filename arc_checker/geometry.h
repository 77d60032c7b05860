// Plane geometry of the arc checker: tolerant comparisons, lines, circles and
// their intersections, under the checker's numeric model.
//
// Numeric model. Every coordinate and every record field is a double. The
// arithmetic runs in x87 80-bit extended precision: each double operand is
// widened with extended(v) before it is used, so that an expression of doubles
// is evaluated in extended precision (on x86-64 a bare expression of doubles
// would run in double precision). A value that is given a name or written into
// a record field is rounded to a double at that point, by storing it into a
// double. Expressions are evaluated left to right with the parentheses as
// written. Tolerances are extended constants, the extended values nearest to
// their decimals. Verdicts of drawings that come close to touching depend on
// all of this.
#pragma once

#include <cfloat>
#include <optional>

namespace arc {

static_assert(LDBL_MANT_DIG == 64,
              "the checker's verdicts need long double in the x87 80-bit extended format: build with GCC "
              "or clang (MinGW-w64 GCC on Windows); MSVC and clang-cl make long double a 64-bit double");

// The arithmetic type of every formula.
using extended = long double;

// Two points are close, and two vertices coincide, below this sum of the
// absolute coordinate differences.
inline constexpr extended close_tolerance = 0.000001L;
// Two reals are equal below this difference.
inline constexpr extended equal_tolerance = 0.00001L;

struct Point {
    double x;
    double y;
};

// The points (x, y) with a*x + b*y + c = 0; not normalised; a = b = 0 is no line.
struct Line {
    double a;
    double b;
    double c;
};

// Centre (x, y) and radius r.
struct Circle {
    double x;
    double y;
    double r;
};

// The two common points of a line or circle with a circle (equal for a tangent).
struct PointPair {
    Point first;
    Point second;
};

bool reals_equal(double a, double b);
bool points_close(const Point& P, const Point& Q);
Line line_through(const Point& P, const Point& Q);
Line bisector_line(const Point& P, const Point& Q);
// None when the lines are exactly parallel (or no lines).
std::optional<Point> intersect_lines(const Line& L1, const Line& L2);
double point_distance(const Point& P, const Point& Q);
// None when the bisectors of P, Q and of R, Q are exactly parallel.
std::optional<Circle> circle_through(const Point& P, const Point& Q, const Point& R);
// None when the line misses the circle or is no line.
std::optional<PointPair> intersect_circle_line(const Line& L, const Circle& K);
// None when the circles have no common point or one centre.
std::optional<PointPair> intersect_circles(const Circle& K1, const Circle& K2);

}  // namespace arc
