#include "crossings.h"

#include <cmath>

#include "arbiton/check.h"
#include "arbiton/text.h"
#include "drawing.h"
#include "problem.h"

namespace arc {

using arbiton::operator""_cp866;

Circle arc_circle_1 = {};
Circle arc_circle_2 = {};
Point crossing_point_1 = {};
Point crossing_point_2 = {};
Point mid_point_1 = {};
Point mid_point_2 = {};
Point segment_point = {};

namespace detail {

// Two collinear extents [lo_a, hi_a] and [lo_b, hi_b] on one axis overlap
// when each sticks out beyond the other at one end by more than the margin.
static bool extents_overlap(double a1, double a2, double b1, double b2) {
    double lo_a = a1;
    double hi_a = a2;
    if (lo_a > hi_a) {
        lo_a = a2;
        hi_a = a1;
    }
    double lo_b = b1;
    double hi_b = b2;
    if (lo_b > hi_b) {
        lo_b = b2;
        hi_b = b1;
    }
    const extended eps = crossing_margin;
    // b begins inside a and ends beyond it.
    if (extended(lo_a) + eps < extended(lo_b) && extended(hi_a) - eps > extended(lo_b) &&
        extended(hi_a) + eps < extended(hi_b)) {
        return true;
    }
    // b ends inside a and begins before it.
    if (extended(lo_a) + eps < extended(hi_b) && extended(hi_a) - eps > extended(hi_b) &&
        extended(lo_a) - eps > extended(lo_b)) {
        return true;
    }
    return false;
}

static Point middle_point(int e) { return Point{edge_mid_x[e], edge_mid_y[e]}; }

// The circle of each edge and whether it has one, from prepare_arc_circle.
Circle edge_circle[max_edges + 1] = {};
bool edge_has_circle[max_edges + 1] = {};

}  // namespace detail

void prepare_arc_circle(int e) {
    Circle K{};
    circle_through(vertex_point[edge_from[e]], detail::middle_point(e), vertex_point[edge_to[e]], K);
    detail::edge_has_circle[e] = !no_intersection;
    detail::edge_circle[e] = K;
}

void prepare_arc_circles() {
    for (int e = 1; e <= edge_count; ++e) prepare_arc_circle(e);
}

bool arc_has_circle(int e) { return detail::edge_has_circle[e]; }

bool same_side_of_chord(const Point& P, int e, const Point& Q) {
    const Point A{vertex_x[edge_from[e]], vertex_y[edge_from[e]]};
    const Point B{vertex_x[edge_to[e]], vertex_y[edge_to[e]]};
    Line L;
    line_through(A, B, L);
    // Kept in extended precision, never rounded.
    const extended prod = ((extended(L.a) * extended(Q.x) + extended(L.b) * extended(Q.y)) + extended(L.c)) *
                          ((extended(L.a) * extended(P.x) + extended(L.b) * extended(P.y)) + extended(L.c));
    return prod > crossing_margin;
}

bool segment_crosses_segment(int a, int b) {
    const int A1 = edge_from[a];
    const int A2 = edge_to[a];
    const int B1 = edge_from[b];
    const int B2 = edge_to[b];
    // a is A1 + t*(A2 - A1), b is B1 + u*(B2 - B1).
    const double dxa = extended(vertex_x[A2]) - extended(vertex_x[A1]);
    const double dya = extended(vertex_y[A2]) - extended(vertex_y[A1]);
    const double ndxb = -(extended(vertex_x[B2]) - extended(vertex_x[B1]));
    const double ndyb = -(extended(vertex_y[B2]) - extended(vertex_y[B1]));
    const double ex = extended(vertex_x[B1]) - extended(vertex_x[A1]);
    const double ey = extended(vertex_y[B1]) - extended(vertex_y[A1]);

    const double det = extended(dxa) * extended(ndyb) - extended(ndxb) * extended(dya);
    if (std::fabs(extended(det)) >= parallel_tolerance) {
        const double t = (extended(ex) * extended(ndyb) - extended(ey) * extended(ndxb)) / extended(det);
        const double u = (extended(dxa) * extended(ey) - extended(dya) * extended(ex)) / extended(det);
        return crossing_margin < t && t < parameter_end && crossing_margin < u && u < parameter_end;
    }

    // Parallel: apart unless both ends of each lie on the other's line.
    const double c1 = extended(dxa) * extended(ey) - extended(ex) * extended(dya);
    if (std::fabs(extended(c1)) > collinear_tolerance) return false;
    const double c2 = extended(ndxb) * extended(ey) - extended(ex) * extended(ndyb);
    if (std::fabs(extended(c2)) > collinear_tolerance) return false;

    if (detail::extents_overlap(vertex_x[A1], vertex_x[A2], vertex_x[B1], vertex_x[B2])) return true;
    if (detail::extents_overlap(vertex_y[A1], vertex_y[A2], vertex_y[B1], vertex_y[B2])) return true;
    return false;
}

bool segment_crosses_arc(int s, int r) {
    mid_point_1 = detail::middle_point(r);
    // An arc without a circle is its chord; two straight edges are tested
    // with the caller's second edge first, as edges_cross passes them.
    if (!arc_has_circle(r)) return segment_crosses_segment(r, s);
    arc_circle_1 = detail::edge_circle[r];
    const double cx = arc_circle_1.x;
    const double cy = arc_circle_1.y;
    const double R = arc_circle_1.r;

    const int A = edge_from[s];
    const int B = edge_to[s];
    const double xA = vertex_x[A];
    const double yA = vertex_y[A];
    const double xB = vertex_x[B];
    const double yB = vertex_y[B];
    // A + t*(B - A) meets the circle where m*t^2 + 2*h*t + w = 0.
    const double m = (extended(xB) - extended(xA)) * (extended(xB) - extended(xA)) +
                     (extended(yB) - extended(yA)) * (extended(yB) - extended(yA));
    const double h = (extended(xB) - extended(xA)) * (extended(xA) - extended(cx)) +
                     (extended(yB) - extended(yA)) * (extended(yA) - extended(cy));
    const double w = (extended(xA) - extended(cx)) * (extended(xA) - extended(cx)) +
                     (extended(yA) - extended(cy)) * (extended(yA) - extended(cy)) - extended(R) * extended(R);
    // Never rounded.
    const extended D = extended(h) * extended(h) - extended(m) * extended(w);
    if (D < 0) return false;
    double t1;
    double t2;
    if (D < crossing_margin) {
        // The line only touches the circle.
        t1 = -extended(h) / extended(m);
        t2 = t1;
    } else {
        const double q = std::sqrt(D);
        t1 = -(extended(h) + extended(q)) / extended(m);
        t2 = -(extended(h) - extended(q)) / extended(m);
    }
    for (const double t : {t1, t2}) {
        if (crossing_margin < t && t < parameter_end) {
            segment_point.x = (extended(xB) - extended(xA)) * extended(t) + extended(xA);
            segment_point.y = (extended(yB) - extended(yA)) * extended(t) + extended(yA);
            if (same_side_of_chord(segment_point, r, mid_point_1)) return true;
        }
    }
    return false;
}

bool arc_crosses_arc(int a, int b) {
    const Point& a_from = vertex_point[edge_from[a]];
    const Point& a_to = vertex_point[edge_to[a]];
    const Point& b_from = vertex_point[edge_from[b]];
    const Point& b_to = vertex_point[edge_to[b]];

    // An arc without a circle is its chord, dispatched as edges_cross would
    // (segment_crosses_arc in turn takes a second arc without a circle as its
    // chord, giving the segment test in exchanged order).
    if (!arc_has_circle(a)) return segment_crosses_arc(a, b);
    if (!arc_has_circle(b)) return segment_crosses_arc(b, a);
    mid_point_1 = detail::middle_point(a);
    arc_circle_1 = detail::edge_circle[a];
    mid_point_2 = detail::middle_point(b);
    arc_circle_2 = detail::edge_circle[b];

    intersect_circles(arc_circle_1, arc_circle_2, crossing_point_1, crossing_point_2);

    const Point centre_1{arc_circle_1.x, arc_circle_1.y};
    const Point centre_2{arc_circle_2.x, arc_circle_2.y};
    if (points_close(centre_1, centre_2) && reals_equal(arc_circle_1.r, arc_circle_2.r)) {
        // One circle. Two arcs of it that share an end vertex cross exactly
        // when they run along the circle together from there: b's other end
        // lies on a, or a's middle point lies on b.
        const bool b_from_shared = points_close(b_from, a_from) || points_close(b_from, a_to);
        const bool b_to_shared = points_close(b_to, a_from) || points_close(b_to, a_to);
        if (b_from_shared || b_to_shared) {
            if (!(b_from_shared && b_to_shared)) {
                const Point& other = b_from_shared ? b_to : b_from;
                if (same_side_of_chord(other, a, mid_point_1)) return true;
            }
            return same_side_of_chord(mid_point_1, b, mid_point_2);
        }
        if (!same_side_of_chord(b_from, a, b_to)) return true;
        arbiton::write_console("."_cp866);
    }

    if (no_intersection) return false;
    for (const Point* X : {&crossing_point_1, &crossing_point_2}) {
        if (points_close(*X, a_from) || points_close(*X, a_to) || points_close(*X, b_from) || points_close(*X, b_to)) {
            continue;
        }
        if (!same_side_of_chord(*X, a, mid_point_1)) continue;
        if (!same_side_of_chord(*X, b, mid_point_2)) continue;
        return true;
    }
    return false;
}

}  // namespace arc
