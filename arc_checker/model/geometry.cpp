#include "model/geometry.h"

#include <cmath>

namespace arc {

bool reals_equal(Stored a, Stored b) {
    // |a - b| strictly below the tolerance.
    return std::fabs(a - b) < equal_tolerance;
}

bool points_close(const Point& P, const Point& Q) {
    // The sum of the absolute coordinate differences, not the Euclidean distance.
    return std::fabs(P.x - Q.x) + std::fabs(P.y - Q.y) < same_point_tolerance;
}

Line line_through(const Point& P, const Point& Q) {
    // The determinant |x y 1; P.x P.y 1; Q.x Q.y 1| = 0: positive left of P -> Q.
    return Line{rounded(P.y - Q.y), rounded(Q.x - P.x), rounded(P.x * Q.y - Q.x * P.y)};
}

Line bisector_line(const Point& P, const Point& Q) {
    // |X - Q|^2 = |X - P|^2 expanded: 2(P - Q).X + |Q|^2 - |P|^2 = 0.
    return Line{rounded((P.x - Q.x) * 2), rounded((P.y - Q.y) * 2),
                rounded(((Q.x * Q.x + Q.y * Q.y) - P.x * P.x) - P.y * P.y)};
}

std::optional<Point> intersect_lines(const Line& L1, const Line& L2) {
    // Cramer's rule on a1*x + b1*y = -c1, a2*x + b2*y = -c2; no tolerance on det.
    const Stored det = rounded(L1.a * L2.b - L2.a * L1.b);
    if (det == 0) return std::nullopt;
    return Point{rounded(-(L1.c * L2.b - L2.c * L1.b) / det), rounded(-(L1.a * L2.c - L2.a * L1.c) / det)};
}

Stored point_distance(const Point& P, const Point& Q) {
    // Pythagoras, the squares summed and rooted in extended precision.
    const extended dx = P.x - Q.x;
    const extended dy = P.y - Q.y;
    return rounded(std::sqrt(dx * dx + dy * dy));
}

std::optional<Circle> circle_through(const Point& P, const Point& Q, const Point& R) {
    // The centre is on both bisectors through Q; the radius is measured to the first point.
    const std::optional<Point> centre = intersect_lines(bisector_line(P, Q), bisector_line(R, Q));
    if (!centre) return std::nullopt;
    return Circle{centre->x, centre->y, point_distance(*centre, P)};
}

std::optional<PointPair> intersect_circle_line(const Line& L, const Circle& K) {
    PointPair X;
    if (L.a != 0) {
        // x = (-c - b*y) / a put into (x - K.x)^2 + (y - K.y)^2 = K.r^2 gives qa*y^2 + qb*y + qc = 0.
        // The quotients are formed once and squared unrounded.
        const extended b_by_a = L.b / L.a;
        const Stored qa = rounded(b_by_a * b_by_a + 1);
        const Stored qb = rounded((L.b * L.c / (L.a * L.a) + K.x * L.b / L.a - K.y) * 2);
        const extended c_by_a = L.c / L.a;
        const Stored qc = rounded(c_by_a * c_by_a + 2 * K.x * L.c / L.a + K.x * K.x + K.y * K.y - K.r * K.r);
        // The discriminant of the quadratic.
        const Stored D = rounded(qb * qb - (4 * qa) * qc);
        if (D < 0) return std::nullopt;
        const Stored s = rounded(std::sqrt(static_cast<extended>(D)));
        // The two roots in y, each x then from the line and the y already rounded.
        X.first.y = rounded((-qb + s) / (2 * qa));
        X.first.x = rounded((-L.c - L.b * X.first.y) / L.a);
        X.second.y = rounded((-qb - s) / (2 * qa));
        X.second.x = rounded((-L.c - L.b * X.second.y) / L.a);
        return X;
    }
    // A horizontal line y = -c / b, or no line at all.
    if (L.b == 0) return std::nullopt;
    const Stored y0 = rounded(-L.c / L.b);
    X.first.y = y0;
    X.second.y = y0;
    // (x - K.x)^2 = K.r^2 - (y0 - K.y)^2.
    const Stored E = rounded(K.r * K.r - (y0 - K.y) * (y0 - K.y));
    if (E < 0) return std::nullopt;
    const Stored e = rounded(std::sqrt(static_cast<extended>(E)));
    X.first.x = rounded(e + K.x);
    X.second.x = rounded(-e + K.x);
    return X;
}

std::optional<PointPair> intersect_circles(const Circle& K1, const Circle& K2) {
    // The difference of the two circle equations is their radical line; it is cut with the first circle.
    const Line L{rounded((K2.x - K1.x) * 2), rounded((K2.y - K1.y) * 2),
                 rounded(((((K2.r * K2.r - K1.r * K1.r) + K1.x * K1.x) - K2.x * K2.x) + K1.y * K1.y) - K2.y * K2.y)};
    return intersect_circle_line(L, K1);
}

}  // namespace arc
