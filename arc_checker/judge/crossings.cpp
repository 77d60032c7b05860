#include "judge/crossings.h"

#include <cmath>

namespace arc {

namespace detail {

// Two collinear extents [lo_a, hi_a] and [lo_b, hi_b] on one axis overlap
// when each sticks out beyond the other at one end by more than the margin.
static bool extents_overlap(Stored a1, Stored a2, Stored b1, Stored b2) {
    Stored lo_a = a1;
    Stored hi_a = a2;
    if (lo_a > hi_a) {
        lo_a = a2;
        hi_a = a1;
    }
    Stored lo_b = b1;
    Stored hi_b = b2;
    if (lo_b > hi_b) {
        lo_b = b2;
        hi_b = b1;
    }
    const extended eps = overlap_margin;
    // b begins inside a and ends beyond it.
    if (lo_a + eps < lo_b && hi_a - eps > lo_b && hi_a + eps < hi_b) return true;
    // b ends inside a and begins before it.
    if (lo_a + eps < hi_b && hi_a - eps > hi_b && lo_a - eps > lo_b) return true;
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
    // The product of the two points' line values is positive on one side;
    // kept in extended precision, never rounded.
    const extended prod = ((L.a * Q.x + L.b * Q.y) + L.c) * ((L.a * P.x + L.b * P.y) + L.c);
    return prod > side_margin;
}

PairTest segment_crosses_segment(const Problem& problem, const Drawing& drawing, int a, int b) {
    const std::vector<Stored>& x = drawing.vertex_x;
    const std::vector<Stored>& y = drawing.vertex_y;
    const int A1 = problem.edge_from[a];
    const int A2 = problem.edge_to[a];
    const int B1 = problem.edge_from[b];
    const int B2 = problem.edge_to[b];
    PairTest test;
    // a is A1 + t*(A2 - A1), b is B1 + u*(B2 - B1); A1 + t*da = B1 + u*db is
    // t*da + u*(-db) = B1 - A1, solved by Cramer's rule.
    const Stored dxa = rounded(x[A2] - x[A1]);
    const Stored dya = rounded(y[A2] - y[A1]);
    const Stored ndxb = rounded(-(x[B2] - x[B1]));
    const Stored ndyb = rounded(-(y[B2] - y[B1]));
    const Stored ex = rounded(x[B1] - x[A1]);
    const Stored ey = rounded(y[B1] - y[A1]);

    // The system's determinant; t and u are its Cramer quotients.
    const Stored det = rounded(dxa * ndyb - ndxb * dya);
    if (std::fabs(det) >= parallel_tolerance) {
        const Stored t = rounded((ex * ndyb - ey * ndxb) / det);
        const Stored u = rounded((dxa * ey - dya * ex) / det);
        if (parameter_start < t && t < parameter_end && parameter_start < u && u < parameter_end) {
            // A1 + t*da, for those who show the crossing; the verdict is decided above.
            detail::add_point(test, Point{rounded(dxa * t + x[A1]), rounded(dya * t + y[A1])});
            return detail::crossing_at_last_point(test);
        }
        return test;
    }

    // Parallel: apart unless both ends of each lie on the other's line (the
    // cross products of B1 - A1 with both directions vanish).
    const Stored c1 = rounded(dxa * ey - ex * dya);
    if (std::fabs(c1) > collinear_tolerance) return test;
    const Stored c2 = rounded(ndxb * ey - ex * ndyb);
    if (std::fabs(c2) > collinear_tolerance) return test;

    test.cross = detail::extents_overlap(x[A1], x[A2], x[B1], x[B2]) || detail::extents_overlap(y[A1], y[A2], y[B1], y[B2]);
    return test;
}

PairTest segment_crosses_arc(const Problem& problem, const Drawing& drawing, int s, int r) {
    // An arc without a circle is its chord; two straight edges are tested
    // with the caller's second edge first, as edges_cross passes them.
    if (!drawing.edge_has_circle[r]) return segment_crosses_segment(problem, drawing, r, s);
    const Point arc_mid = detail::middle_point(drawing, r);
    const Circle arc_circle = drawing.edge_circle[r];
    const Stored cx = arc_circle.x;
    const Stored cy = arc_circle.y;
    const Stored R = arc_circle.r;

    const int A = problem.edge_from[s];
    const int B = problem.edge_to[s];
    const Stored xA = drawing.vertex_x[A];
    const Stored yA = drawing.vertex_y[A];
    const Stored xB = drawing.vertex_x[B];
    const Stored yB = drawing.vertex_y[B];
    PairTest test;
    // |A + t*(B - A) - C|^2 = R^2 is m*t^2 + 2*h*t + w = 0.
    const Stored m = rounded((xB - xA) * (xB - xA) + (yB - yA) * (yB - yA));
    const Stored h = rounded((xB - xA) * (xA - cx) + (yB - yA) * (yA - cy));
    const Stored w = rounded((xA - cx) * (xA - cx) + (yA - cy) * (yA - cy) - R * R);
    // The quarter discriminant; never rounded.
    const extended D = h * h - m * w;
    if (D < 0) return test;
    Stored t1;
    Stored t2;
    if (D < touch_margin) {
        // The line only touches the circle, at the vertex of the parabola.
        t1 = rounded(-h / m);
        t2 = t1;
    } else {
        // The two roots (-h -+ sqrt(D)) / m.
        const Stored q = rounded(std::sqrt(D));
        t1 = rounded(-(h + q) / m);
        t2 = rounded(-(h - q) / m);
    }
    for (const Stored t : {t1, t2}) {
        if (parameter_start < t && t < parameter_end) {
            // The segment's point at parameter t: A + t*(B - A).
            const Point segment_point{rounded((xB - xA) * t + xA), rounded((yB - yA) * t + yA)};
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
