/*
 * Builds lines and circles from points and intersects them, working in extended precision and
 * rounding each stored result to a double. A circle through three points comes from cutting two
 * perpendicular bisectors, and two circles are reduced to a line cut with the first of them.
 * Degenerate input travels as a line with a = b = 0, which the intersection routines turn into an
 * empty result. No state is kept between calls.
 */
#include "geometry.h"

#include <cmath>

namespace arc {

bool reals_equal(double a, double b) {
    return std::fabs(extended(a) - extended(b)) < equal_tolerance;
}

bool points_close(const Point& P, const Point& Q) {
    // The two differences share one tolerance: offsets of 0.0000006 in both x and y sum to
    // 0.0000012, so the points are not close.
    return std::fabs(extended(P.x) - extended(Q.x)) + std::fabs(extended(P.y) - extended(Q.y)) < close_tolerance;
}

Line line_through(const Point& P, const Point& Q) {
    Line L;
    // For P = (0, 0) and Q = (2, 1) this gives -x + 2y = 0. Swapping P and Q flips all three
    // signs, and equal points give a = b = 0.
    L.a = extended(P.y) - extended(Q.y);
    L.b = extended(Q.x) - extended(P.x);
    L.c = extended(P.x) * extended(Q.y) - extended(Q.x) * extended(P.y);
    return L;
}

Line bisector_line(const Point& P, const Point& Q) {
    Line L;
    // Equating the squared distances to P and Q cancels the squares of x and y. P = (0, 0) and Q =
    // (2, 0) give -4x + 4 = 0, the line x = 1.
    L.a = (extended(P.x) - extended(Q.x)) * 2;
    L.b = (extended(P.y) - extended(Q.y)) * 2;
    L.c = ((extended(Q.x) * extended(Q.x) + extended(Q.y) * extended(Q.y)) - extended(P.x) * extended(P.x)) -
          extended(P.y) * extended(P.y);
    return L;
}

std::optional<Point> intersect_lines(const Line& L1, const Line& L2) {
    const double det = extended(L1.a) * extended(L2.b) - extended(L2.a) * extended(L1.b);
    // Only an exact zero, after rounding to double, counts as parallel; nearly parallel lines
    // still yield a point, possibly very far away.
    if (det == 0) return std::nullopt;
    Point X;
    X.x = -(extended(L1.c) * extended(L2.b) - extended(L2.c) * extended(L1.b)) / extended(det);
    X.y = -(extended(L1.a) * extended(L2.c) - extended(L2.a) * extended(L1.c)) / extended(det);
    return X;
}

double point_distance(const Point& P, const Point& Q) {
    const extended dx = extended(P.x) - extended(Q.x);
    const extended dy = extended(P.y) - extended(Q.y);
    const double distance = std::sqrt(dx * dx + dy * dy);
    return distance;
}

std::optional<Circle> circle_through(const Point& P, const Point& Q, const Point& R) {
    const Line L1 = bisector_line(P, Q);
    const Line L2 = bisector_line(R, Q);
    const std::optional<Point> centre = intersect_lines(L1, L2);
    if (!centre) return std::nullopt;
    // The radius is measured to the first point only.
    return Circle{centre->x, centre->y, point_distance(*centre, P)};
}

std::optional<PointPair> intersect_circle_line(const Line& L, const Circle& K) {
    PointPair X;
    // Dividing by a puts x = -(b*y + c)/a into the circle's equation, leaving qa*y^2 + qb*y + qc =
    // 0 with qa at least 1. The line x = 3 and the circle of radius 5 about the origin give qa =
    // 1, qb = 0, qc = -16, D = 64, so y = 4 and y = -4.
    if (L.a != 0) {
        // Solving for y. The quotients are formed once and squared unrounded.
        const extended b_by_a = extended(L.b) / extended(L.a);
        const double qa = b_by_a * b_by_a + 1;
        const double qb = (extended(L.b) * extended(L.c) / (extended(L.a) * extended(L.a)) +
                           extended(K.x) * extended(L.b) / extended(L.a) - extended(K.y)) *
                          2;
        const extended c_by_a = extended(L.c) / extended(L.a);
        const double qc = c_by_a * c_by_a + 2 * extended(K.x) * extended(L.c) / extended(L.a) +
                          extended(K.x) * extended(K.x) + extended(K.y) * extended(K.y) -
                          extended(K.r) * extended(K.r);
        const double D = extended(qb) * extended(qb) - (4 * extended(qa)) * extended(qc);
        if (D < 0) return std::nullopt;
        const double s = std::sqrt(extended(D));
        // Each x from the y already rounded.
        X.first.y = (-extended(qb) + extended(s)) / (2 * extended(qa));
        X.first.x = (-extended(L.c) - extended(L.b) * extended(X.first.y)) / extended(L.a);
        X.second.y = (-extended(qb) - extended(s)) / (2 * extended(qa));
        X.second.x = (-extended(L.c) - extended(L.b) * extended(X.second.y)) / extended(L.a);
        return X;
    }
    // A horizontal line, or no line at all.
    if (L.b == 0) return std::nullopt;
    // With a = 0 the height is fixed, and E is the squared half-length of the chord. Here first
    // has the larger x, while in the branch above it has the larger y.
    const double y0 = -extended(L.c) / extended(L.b);
    X.first.y = y0;
    X.second.y = y0;
    const double E = extended(K.r) * extended(K.r) - (extended(y0) - extended(K.y)) * (extended(y0) - extended(K.y));
    if (E < 0) return std::nullopt;
    const double e = std::sqrt(extended(E));
    X.first.x = extended(e) + extended(K.x);
    X.second.x = -extended(e) + extended(K.x);
    return X;
}

std::optional<PointPair> intersect_circles(const Circle& K1, const Circle& K2) {
    // The radical line of the two circles, cut with the first circle.
    Line L;
    // Subtracting one circle equation from the other leaves a line. Radius 5 about (0, 0) and (6,
    // 0) gives 12x - 36 = 0, so x = 3. Equal centres give a = b = 0 and hence no points, even for
    // identical circles.
    L.a = (extended(K2.x) - extended(K1.x)) * 2;
    L.b = (extended(K2.y) - extended(K1.y)) * 2;
    L.c = ((((extended(K2.r) * extended(K2.r) - extended(K1.r) * extended(K1.r)) + extended(K1.x) * extended(K1.x)) -
            extended(K2.x) * extended(K2.x)) +
           extended(K1.y) * extended(K1.y)) -
          extended(K2.y) * extended(K2.y);
    return intersect_circle_line(L, K1);
}

}  // namespace arc
