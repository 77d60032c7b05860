#include "crossings.h"

#include <cmath>

namespace arc {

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

static Point middle_point(const Drawing& drawing, int e) { return Point{drawing.edge_mid_x[e], drawing.edge_mid_y[e]}; }

// Adds a candidate point to the test's record.
static void add_point(PairTest& test, const Point& X) { test.points[test.point_count++] = X; }

// The record of a crossing at the candidate point just added.
static PairTest& crossing_at_last_point(PairTest& test) {
    test.cross = true;
    test.crossing_point = test.point_count - 1;
    return test;
}

}  // namespace detail

bool same_side_of_chord(const Problem& problem, const Drawing& drawing, const Point& P, int e, const Point& Q) {
    const Point A{drawing.vertex_x[problem.edge_from[e]], drawing.vertex_y[problem.edge_from[e]]};
    const Point B{drawing.vertex_x[problem.edge_to[e]], drawing.vertex_y[problem.edge_to[e]]};
    const Line L = line_through(A, B);
    // Kept in extended precision, never rounded.
    const extended prod = ((extended(L.a) * extended(Q.x) + extended(L.b) * extended(Q.y)) + extended(L.c)) *
                          ((extended(L.a) * extended(P.x) + extended(L.b) * extended(P.y)) + extended(L.c));
    return prod > crossing_margin;
}

PairTest segment_crosses_segment(const Problem& problem, const Drawing& drawing, int a, int b) {
    const std::vector<double>& x = drawing.vertex_x;
    const std::vector<double>& y = drawing.vertex_y;
    const int A1 = problem.edge_from[a];
    const int A2 = problem.edge_to[a];
    const int B1 = problem.edge_from[b];
    const int B2 = problem.edge_to[b];
    PairTest test;
    // a is A1 + t*(A2 - A1), b is B1 + u*(B2 - B1).
    const double dxa = extended(x[A2]) - extended(x[A1]);
    const double dya = extended(y[A2]) - extended(y[A1]);
    const double ndxb = -(extended(x[B2]) - extended(x[B1]));
    const double ndyb = -(extended(y[B2]) - extended(y[B1]));
    const double ex = extended(x[B1]) - extended(x[A1]);
    const double ey = extended(y[B1]) - extended(y[A1]);

    const double det = extended(dxa) * extended(ndyb) - extended(ndxb) * extended(dya);
    if (std::fabs(extended(det)) >= parallel_tolerance) {
        const double t = (extended(ex) * extended(ndyb) - extended(ey) * extended(ndxb)) / extended(det);
        const double u = (extended(dxa) * extended(ey) - extended(dya) * extended(ex)) / extended(det);
        if (crossing_margin < t && t < parameter_end && crossing_margin < u && u < parameter_end) {
            // The point is for those who show the crossing; the verdict is decided above.
            const double px = extended(dxa) * extended(t) + extended(x[A1]);
            const double py = extended(dya) * extended(t) + extended(y[A1]);
            detail::add_point(test, Point{px, py});
            return detail::crossing_at_last_point(test);
        }
        return test;
    }

    // Parallel: apart unless both ends of each lie on the other's line.
    const double c1 = extended(dxa) * extended(ey) - extended(ex) * extended(dya);
    if (std::fabs(extended(c1)) > collinear_tolerance) return test;
    const double c2 = extended(ndxb) * extended(ey) - extended(ex) * extended(ndyb);
    if (std::fabs(extended(c2)) > collinear_tolerance) return test;

    test.cross = detail::extents_overlap(x[A1], x[A2], x[B1], x[B2]) || detail::extents_overlap(y[A1], y[A2], y[B1], y[B2]);
    return test;
}

PairTest segment_crosses_arc(const Problem& problem, const Drawing& drawing, int s, int r) {
    // An arc without a circle is its chord; two straight edges are tested
    // with the caller's second edge first, as edges_cross passes them.
    if (!drawing.edge_has_circle[r]) return segment_crosses_segment(problem, drawing, r, s);
    const Point arc_mid = detail::middle_point(drawing, r);
    const Circle arc_circle = drawing.edge_circle[r];
    const double cx = arc_circle.x;
    const double cy = arc_circle.y;
    const double R = arc_circle.r;

    const int A = problem.edge_from[s];
    const int B = problem.edge_to[s];
    const double xA = drawing.vertex_x[A];
    const double yA = drawing.vertex_y[A];
    const double xB = drawing.vertex_x[B];
    const double yB = drawing.vertex_y[B];
    PairTest test;
    // A + t*(B - A) meets the circle where m*t^2 + 2*h*t + w = 0.
    const double m = (extended(xB) - extended(xA)) * (extended(xB) - extended(xA)) +
                     (extended(yB) - extended(yA)) * (extended(yB) - extended(yA));
    const double h = (extended(xB) - extended(xA)) * (extended(xA) - extended(cx)) +
                     (extended(yB) - extended(yA)) * (extended(yA) - extended(cy));
    const double w = (extended(xA) - extended(cx)) * (extended(xA) - extended(cx)) +
                     (extended(yA) - extended(cy)) * (extended(yA) - extended(cy)) - extended(R) * extended(R);
    // Never rounded.
    const extended D = extended(h) * extended(h) - extended(m) * extended(w);
    if (D < 0) return test;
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
            Point segment_point;
            segment_point.x = (extended(xB) - extended(xA)) * extended(t) + extended(xA);
            segment_point.y = (extended(yB) - extended(yA)) * extended(t) + extended(yA);
            detail::add_point(test, segment_point);
            if (same_side_of_chord(problem, drawing, segment_point, r, arc_mid)) {
                return detail::crossing_at_last_point(test);
            }
        }
    }
    return test;
}

PairTest arc_crosses_arc(const Problem& problem, const Drawing& drawing, int a, int b) {
    const Point& a_from = drawing.vertex_point[problem.edge_from[a]];
    const Point& a_to = drawing.vertex_point[problem.edge_to[a]];
    const Point& b_from = drawing.vertex_point[problem.edge_from[b]];
    const Point& b_to = drawing.vertex_point[problem.edge_to[b]];

    // An arc without a circle is its chord, dispatched as edges_cross would
    // (segment_crosses_arc in turn takes a second arc without a circle as its
    // chord, giving the segment test in exchanged order).
    if (!drawing.edge_has_circle[a]) return segment_crosses_arc(problem, drawing, a, b);
    if (!drawing.edge_has_circle[b]) return segment_crosses_arc(problem, drawing, b, a);
    const Point mid_a = detail::middle_point(drawing, a);
    const Circle circle_a = drawing.edge_circle[a];
    const Point mid_b = detail::middle_point(drawing, b);
    const Circle circle_b = drawing.edge_circle[b];

    PairTest test;
    const std::optional<PointPair> common = intersect_circles(circle_a, circle_b);
    if (common) {
        detail::add_point(test, common->first);
        detail::add_point(test, common->second);
    }

    const Point centre_a{circle_a.x, circle_a.y};
    const Point centre_b{circle_b.x, circle_b.y};
    if (points_close(centre_a, centre_b) && reals_equal(circle_a.r, circle_b.r)) {
        // One circle. Two arcs of it that share an end vertex cross exactly
        // when they run along the circle together from there: b's other end
        // lies on a, or a's middle point lies on b.
        const bool b_from_shared = points_close(b_from, a_from) || points_close(b_from, a_to);
        const bool b_to_shared = points_close(b_to, a_from) || points_close(b_to, a_to);
        if (b_from_shared || b_to_shared) {
            if (!(b_from_shared && b_to_shared)) {
                const Point& other = b_from_shared ? b_to : b_from;
                if (same_side_of_chord(problem, drawing, other, a, mid_a)) {
                    test.cross = true;
                    return test;
                }
            }
            test.cross = same_side_of_chord(problem, drawing, mid_a, b, mid_b);
            return test;
        }
        if (!same_side_of_chord(problem, drawing, b_from, a, b_to)) {
            test.cross = true;
            return test;
        }
        test.dot = true;
    }

    for (int k = 0; k < test.point_count; ++k) {
        const Point& X = test.points[k];
        if (points_close(X, a_from) || points_close(X, a_to) || points_close(X, b_from) || points_close(X, b_to)) {
            continue;
        }
        if (!same_side_of_chord(problem, drawing, X, a, mid_a)) continue;
        if (!same_side_of_chord(problem, drawing, X, b, mid_b)) continue;
        test.cross = true;
        test.crossing_point = k;
        return test;
    }
    return test;
}

}  // namespace arc
