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

// Set by intersect_lines and intersect_circle_line on every call (and passed on
// by circle_through and intersect_circles): true when there is no common point.
extern bool no_intersection;

bool reals_equal(double a, double b);
bool points_close(const Point& P, const Point& Q);
void line_through(const Point& P, const Point& Q, Line& L);
void bisector_line(const Point& P, const Point& Q, Line& L);
void intersect_lines(const Line& L1, const Line& L2, Point& X);
double point_distance(const Point& P, const Point& Q);
// On no_intersection the circle record is left as it was.
void circle_through(const Point& P, const Point& Q, const Point& R, Circle& K);
void intersect_circle_line(const Line& L, const Circle& K, Point& X1, Point& X2);
void intersect_circles(const Circle& K1, const Circle& K2, Point& X1, Point& X2);

}  // namespace arc
