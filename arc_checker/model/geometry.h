// Plane geometry of the arc checker: tolerant comparisons, lines, circles and
// their intersections, under the checker's numeric model (numeric.h): every
// record field and named value is a Stored double, every formula runs in
// extended precision, evaluated left to right with the parentheses as
// written, and a value is rounded where it is named or stored. Verdicts of
// drawings that come close to touching depend on all of this.
#pragma once

#include <optional>

#include "model/numeric.h"
#include "model/tolerances.h"

namespace arc {

struct Point {
    Stored x;
    Stored y;
};

// The points (x, y) with a*x + b*y + c = 0; not normalised; a = b = 0 is no line.
struct Line {
    Stored a;
    Stored b;
    Stored c;
};

// Centre (x, y) and radius r.
struct Circle {
    Stored x;
    Stored y;
    Stored r;
};

// The two common points of a line or circle with a circle (equal for a tangent).
struct PointPair {
    Point first;
    Point second;
};

bool reals_equal(Stored a, Stored b);
bool points_close(const Point& P, const Point& Q);
Line line_through(const Point& P, const Point& Q);
Line bisector_line(const Point& P, const Point& Q);
// None when the lines are exactly parallel (or no lines).
std::optional<Point> intersect_lines(const Line& L1, const Line& L2);
Stored point_distance(const Point& P, const Point& Q);
// None when the bisectors of P, Q and of R, Q are exactly parallel.
std::optional<Circle> circle_through(const Point& P, const Point& Q, const Point& R);
// None when the line misses the circle or is no line.
std::optional<PointPair> intersect_circle_line(const Line& L, const Circle& K);
// None when the circles have no common point or one centre.
std::optional<PointPair> intersect_circles(const Circle& K1, const Circle& K2);

}  // namespace arc
