#include "geometry.h"

#include <cmath>

namespace arc {

bool no_intersection = false;

bool reals_equal(double a, double b) {
    return std::fabs(extended(a) - extended(b)) < equal_tolerance;
}

bool points_close(const Point& P, const Point& Q) {
    return std::fabs(extended(P.x) - extended(Q.x)) + std::fabs(extended(P.y) - extended(Q.y)) < close_tolerance;
}

void line_through(const Point& P, const Point& Q, Line& L) {
    L.a = extended(P.y) - extended(Q.y);
    L.b = extended(Q.x) - extended(P.x);
    L.c = extended(P.x) * extended(Q.y) - extended(Q.x) * extended(P.y);
}

void bisector_line(const Point& P, const Point& Q, Line& L) {
    L.a = (extended(P.x) - extended(Q.x)) * 2;
    L.b = (extended(P.y) - extended(Q.y)) * 2;
    L.c = ((extended(Q.x) * extended(Q.x) + extended(Q.y) * extended(Q.y)) - extended(P.x) * extended(P.x)) -
          extended(P.y) * extended(P.y);
}

void intersect_lines(const Line& L1, const Line& L2, Point& X) {
    const double det = extended(L1.a) * extended(L2.b) - extended(L2.a) * extended(L1.b);
    if (det == 0) {
        no_intersection = true;
        return;
    }
    no_intersection = false;
    X.x = -(extended(L1.c) * extended(L2.b) - extended(L2.c) * extended(L1.b)) / extended(det);
    X.y = -(extended(L1.a) * extended(L2.c) - extended(L2.a) * extended(L1.c)) / extended(det);
}

double point_distance(const Point& P, const Point& Q) {
    const extended dx = extended(P.x) - extended(Q.x);
    const extended dy = extended(P.y) - extended(Q.y);
    const double distance = std::sqrt(dx * dx + dy * dy);
    return distance;
}

void circle_through(const Point& P, const Point& Q, const Point& R, Circle& K) {
    Line L1;
    Line L2;
    bisector_line(P, Q, L1);
    bisector_line(R, Q, L2);
    // The centre fields of K, written only when the bisectors meet.
    Point centre{K.x, K.y};
    intersect_lines(L1, L2, centre);
    if (no_intersection) return;
    K.x = centre.x;
    K.y = centre.y;
    K.r = point_distance(centre, P);
}

void intersect_circle_line(const Line& L, const Circle& K, Point& X1, Point& X2) {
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
        if (D < 0) {
            no_intersection = true;
            return;
        }
        no_intersection = false;
        const double s = std::sqrt(extended(D));
        X1.y = (-extended(qb) + extended(s)) / (2 * extended(qa));
        X1.x = (-extended(L.c) - extended(L.b) * extended(X1.y)) / extended(L.a);
        X2.y = (-extended(qb) - extended(s)) / (2 * extended(qa));
        X2.x = (-extended(L.c) - extended(L.b) * extended(X2.y)) / extended(L.a);
        return;
    }
    // A horizontal line, or no line at all.
    if (L.b == 0) {
        no_intersection = true;
        return;
    }
    no_intersection = false;
    const double y0 = -extended(L.c) / extended(L.b);
    X1.y = y0;
    X2.y = y0;
    const double E = extended(K.r) * extended(K.r) - (extended(y0) - extended(K.y)) * (extended(y0) - extended(K.y));
    if (E < 0) {
        no_intersection = true;
        return;
    }
    const double e = std::sqrt(extended(E));
    X1.x = extended(e) + extended(K.x);
    X2.x = -extended(e) + extended(K.x);
}

void intersect_circles(const Circle& K1, const Circle& K2, Point& X1, Point& X2) {
    // The radical line of the two circles, cut with the first circle.
    Line L;
    L.a = (extended(K2.x) - extended(K1.x)) * 2;
    L.b = (extended(K2.y) - extended(K1.y)) * 2;
    L.c = ((((extended(K2.r) * extended(K2.r) - extended(K1.r) * extended(K1.r)) + extended(K1.x) * extended(K1.x)) -
            extended(K2.x) * extended(K2.x)) +
           extended(K1.y) * extended(K1.y)) -
          extended(K2.y) * extended(K2.y);
    intersect_circle_line(L, K1, X1, X2);
}

}  // namespace arc
