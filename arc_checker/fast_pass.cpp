// The fast crossing pass. Reading guide: the pair tests of crossings.cpp are
// the reference; this file only proves, pair by pair, that a test cannot
// report a crossing, and hands every pair it cannot prove that for to the
// test itself, in the literal order.
//
// Notation. u = 2^-53 (the double rounding unit); the pair tests compute in
// 80-bit extended (rounding unit 2^-64) and round every named value to double.
// For an edge e, Mag(e) is |x|+|y| summed over its two end vertices when it is
// drawn straight, and |cx|+|cy|+r of its circle when it is an arc; Mag is the
// largest Mag(e) of the drawing. All bounds below are stated for real numbers
// and then evaluated in double with a pad far larger than the double rounding
// of the few operations that evaluate them (the pads are 2^-40 relative, the
// roundings below 2^-50).
//
// Where a pair test can put a crossing (the "crossing point" X):
//
// (SS) segment_crosses_segment, general position. With the rounded difference
//   vectors dA, dB and det their cross product, the test needs computed t, u
//   in (0, 1). When |det| >= 2^-30 |dA||dB| (pairs below are forced, see
//   nearly_parallel), the extended evaluation of det has a relative error at
//   most 2^-63 (|dxa ndyb| + |ndxb dya|) / |det| + u <= 2^-33 + u, and the
//   numerators an absolute error at most 2^-62.5 |e||dB| (e = B1 - A1), so
//   the computed t is within 2^-33 + 2^-62.5 |e| |dB| / |det| of the exact
//   parameter and A1 + t dA lies within 2^-32 (|dA| + |e|) <= 2^-30 Mag of the
//   exact common point of the two lines; the same holds for b. So both
//   segments pass within 2^-30 Mag of one point.
// (SS) parallel branch (|det| < 1e-13): it reports only when |c1|, |c2| <=
//   1e-10 and one end of b lies inside a's extent on one axis, beyond a's
//   ends by more than 1e-6, so that extent is longer than 2e-6. c1 is the
//   cross product of dA with B1 - A1, and the cross product with B2 - A1 is
//   c1 - det: both ends of b lie within (1e-10 + 1e-13 + 2^-59 Mag^2) / |dA|
//   of a's line (the last term the rounding of c1), which over an extent
//   longer than 2e-6 is an offset along the other axis of at most
//   5.005e-5 + 2^-59 Mag^2 / 2e-6 < 1e-4 + 1e-12 Mag^2. So that end of b lies
//   within that distance of segment a's box.
// (SA) segment_crosses_arc: the point is A + t (B - A) for a computed t in
//   (0, 1), rounded (within 2^-51 Mag(s) of the segment). With m, h, w the
//   rounded coefficients and f(t) = |A + t(B-A) - c|^2 - r^2 the exact
//   power, |f - (m t^2 + 2 h t + w)| <= 2^-50.8 L^2 on [0, 1] (L = |A-c| +
//   |B-A| + r), and the computed root (or the touching parameter -h/m) has
//   m t^2 + 2 h t + w within 2^-49 L^2 of 0, or, in the touching branch,
//   above -1e-6/m - 2^-61 L^2. So the point's power is at most
//   E_sa = 2^-40 (3 Mag(s) + Mag(r))^2 and at least -1e-6/m - E_sa: it lies
//   in the disk of radius sqrt(r^2 + E_sa) (the touching branch reports
//   points deep inside a circle when m is small) and outside the radius
//   sqrt(r^2 - 1e-6/m - E_sa).
// (AA) arc_crosses_arc: the points are the radical line cut with the first
//   circle, solving for y. With a, b the rounded line coefficients and
//   beta = |b/a| <= 1024 (pairs above are forced, see radical_line_flat),
//   the rounding of the quadratic's coefficients, of its discriminant and
//   root and of x from the line leave each computed point with a power with
//   respect to either circle of magnitude at most
//   E_aa = 2^-36 (1 + beta^2) (Mag(a) + Mag(b))^2 (the derivation gives
//   about 2^-42.4 (1 + beta^2) (Mag(a) + Mag(b))^2; the rest is spare): the
//   point lies in the annulus of radii sqrt(r^2 -+ E_aa) of both circles.
// Side tests: a point X passes same_side_of_chord(X, e, M) only when the
//   extended side value of X has the sign of the (fixed) side value of M;
//   the exact side value of X is then beyond -2^-61 ((|a|+|b|) P + |c|) on
//   that side, P a bound of X's coordinates: X lies in the closed half-plane
//   H(e) so shifted. An arc whose middle point has side value 0 passes no
//   point.
//
// So the region of an arc edge (for every partner) is the cap of its circle's
// disk of radius sqrt(r^2 + 2^-13 Mag^2) cut by H(e), and that of a straight
// edge its segment widened by the SS margin (which covers the SA one).
// Pairs whose regions' boxes are apart cannot cross. Pairs that are not
// covered by these arguments are always tested: two arcs of one circle (the
// only pairs that write "." marks), two arcs whose radical line has
// |b| > 1024 |a|, two nearly parallel segments, and every pair of an edge with
// a coordinate, circle or bound that is not a finite double.
#include "fast_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "crossings.h"
#include "geometry.h"

namespace arc {

bool fast_pass_checks_skips() {
#ifdef ARC_CHECKER_CHECK_SKIPS
    return true;
#else
    return false;
#endif
}

namespace detail {

constexpr double unit = 0x1p-53;
// The relative pad of every bound evaluated in double (far above its rounding).
constexpr double pad = 0x1p-40;

// What the pass knows of one edge.
struct EdgeShape {
    // Drawn as an arc with a circle; otherwise as its chord.
    bool arc = false;
    // Some bound is not a finite double: every pair with this edge is tested.
    bool unbounded = false;
    // No point passes the side test of the middle point (arcs only).
    bool empty = false;
    // The box of the region where the edge's pair tests can put a crossing.
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // Chord ends.
    double ax = 0, ay = 0, bx = 0, by = 0;
    // Circle (arcs only).
    double cx = 0, cy = 0, r = 0;
    // Mag(e) of the notes above.
    double mag = 0;
    // The side sign of the middle point with respect to the chord's line (arcs).
    int side = 0;
    // Vertex numbers of the chord.
    int from = 0, to = 0;
};

static bool finite(double v) { return std::isfinite(v); }

// The exact literal side value of P with respect to the line L, as
// same_side_of_chord forms each factor.
static extended side_value(const Line& L, const Point& P) {
    return (extended(L.a) * extended(P.x) + extended(L.b) * extended(P.y)) + extended(L.c);
}

// The box of the disk of radius rho about (cx, cy) cut by the half-plane
// {X : n.(X - c) >= k} (n a unit vector); false when the cut is empty.
static bool cap_box(double cx, double cy, double rho, double nx, double ny, double k, EdgeShape& e) {
    if (k > rho) return false;
    double x0 = cx - rho, x1 = cx + rho, y0 = cy - rho, y1 = cy + rho;
    if (k > -rho) {
        // The chord's ends, and each axis extreme of the circle only when it
        // lies in the half-plane (a little more is kept, never less).
        const double h = std::sqrt((rho - k) * (rho + k)) * (1 + 4 * unit);
        const double px = cx + k * nx, py = cy + k * ny;
        const double ex1 = px - h * ny, ey1 = py + h * nx;
        const double ex2 = px + h * ny, ey2 = py - h * nx;
        double bx0 = std::min(ex1, ex2), bx1 = std::max(ex1, ex2);
        double by0 = std::min(ey1, ey2), by1 = std::max(ey1, ey2);
        const double q = k / rho - pad;
        if (nx >= q) bx1 = x1;
        if (-nx >= q) bx0 = x0;
        if (ny >= q) by1 = y1;
        if (-ny >= q) by0 = y0;
        x0 = bx0, x1 = bx1, y0 = by0, y1 = by1;
    }
    const double grow = pad * (std::fabs(cx) + std::fabs(cy) + rho + std::fabs(k));
    e.x0 = x0 - grow;
    e.x1 = x1 + grow;
    e.y0 = y0 - grow;
    e.y1 = y1 + grow;
    return true;
}

struct Shapes {
    std::vector<EdgeShape> edge;
    double mag = 0;
};

static Shapes describe_edges(const Problem& problem, const Drawing& drawing) {
    const int m = problem.edge_count;
    Shapes s;
    s.edge.resize(m + 1);
    double mag = 0;
    bool mag_finite = true;
    for (int k = 1; k <= m; ++k) {
        EdgeShape& e = s.edge[k];
        e.from = problem.edge_from[k];
        e.to = problem.edge_to[k];
        e.ax = drawing.vertex_x[e.from];
        e.ay = drawing.vertex_y[e.from];
        e.bx = drawing.vertex_x[e.to];
        e.by = drawing.vertex_y[e.to];
        e.arc = !drawing.edge_straight[k] && drawing.edge_has_circle[k];
        if (e.arc) {
            const Circle& K = drawing.edge_circle[k];
            e.cx = K.x;
            e.cy = K.y;
            e.r = K.r;
            e.mag = std::fabs(e.cx) + std::fabs(e.cy) + e.r;
        } else {
            e.mag = std::fabs(e.ax) + std::fabs(e.ay) + std::fabs(e.bx) + std::fabs(e.by);
        }
        e.unbounded = !finite(e.mag);
        if (e.unbounded) continue;
        mag = std::max(mag, e.mag);
    }
    mag_finite = finite(mag * mag * 0x1p+20);
    s.mag = mag;

    const double seg_margin = (1e-4 + 1e-12 * mag * mag + 0x1p-30 * mag) * (1 + pad);
    const double e_box = 0x1p-13 * mag * mag;
    for (int k = 1; k <= m; ++k) {
        EdgeShape& e = s.edge[k];
        if (!mag_finite) e.unbounded = true;
        if (e.unbounded) continue;
        if (!e.arc) {
            e.x0 = std::min(e.ax, e.bx) - seg_margin;
            e.x1 = std::max(e.ax, e.bx) + seg_margin;
            e.y0 = std::min(e.ay, e.by) - seg_margin;
            e.y1 = std::max(e.ay, e.by) + seg_margin;
            continue;
        }
        const Point A{e.ax, e.ay};
        const Point B{e.bx, e.by};
        const Line L = line_through(A, B);
        const extended side_mid = side_value(L, Point{drawing.edge_mid_x[k], drawing.edge_mid_y[k]});
        const double nrm = std::hypot(L.a, L.b);
        if (!finite(L.a) || !finite(L.b) || !finite(L.c) || !(nrm > 0)) {
            e.unbounded = true;
            continue;
        }
        if (side_mid == 0) {
            e.empty = true;
            continue;
        }
        e.side = side_mid > 0 ? 1 : -1;
        const double rho = std::sqrt(e.r * e.r + e_box) * (1 + 4 * unit);
        const double coord = std::fabs(e.cx) + std::fabs(e.cy) + rho;
        const double shift = 0x1p-61 * ((std::fabs(L.a) + std::fabs(L.b)) * coord + std::fabs(L.c));
        const double nx = e.side * L.a / nrm;
        const double ny = e.side * L.b / nrm;
        const double fc = L.a * e.cx + L.b * e.cy + L.c;
        const double fc_error = 4 * unit * (std::fabs(L.a * e.cx) + std::fabs(L.b * e.cy) + std::fabs(L.c));
        const double k_mid = -(e.side * fc + shift) / nrm;
        const double k_lo = k_mid - (2 * (fc_error + shift) / nrm + 4 * unit * std::fabs(k_mid)) * (1 + pad);
        if (!finite(rho) || !finite(k_lo) || !finite(coord)) {
            e.unbounded = true;
            continue;
        }
        if (!cap_box(e.cx, e.cy, rho, nx, ny, k_lo, e)) e.empty = true;
    }
    return s;
}

static bool boxes_apart(const EdgeShape& p, const EdgeShape& q) {
    return p.x1 < q.x0 || q.x1 < p.x0 || p.y1 < q.y0 || q.y1 < p.y0;
}

// Two straight edges whose directions make an angle with sine below about
// 2^-30: the general-position argument does not hold for them.
static bool nearly_parallel(const EdgeShape& p, const EdgeShape& q) {
    const double dxa = p.bx - p.ax, dya = p.by - p.ay;
    const double dxb = q.bx - q.ax, dyb = q.by - q.ay;
    const double det = dxa * dyb - dxb * dya;
    const double norms = std::sqrt((dxa * dxa + dya * dya) * (dxb * dxb + dyb * dyb));
    return !(std::fabs(det) > 0x1p-29 * norms);
}

// The radical line of the circles of i (first) and j as arc_crosses_arc forms
// it: its coefficients a and b.
struct RadicalLine {
    double a;
    double b;
};

static RadicalLine radical_line(const EdgeShape& p, const EdgeShape& q) {
    RadicalLine line;
    line.a = (extended(q.cx) - extended(p.cx)) * 2;
    line.b = (extended(q.cy) - extended(p.cy)) * 2;
    return line;
}

// The test solves for y dividing by a: beyond |b| = 1024 |a| its rounding is
// not bounded by the notes' E_aa.
static bool radical_line_flat(const RadicalLine& line) { return !(std::fabs(line.a) * 1024 >= std::fabs(line.b)); }

// arc_crosses_arc's one-circle condition, exactly as it evaluates it.
static bool one_circle(const EdgeShape& p, const EdgeShape& q) {
    return points_close(Point{p.cx, p.cy}, Point{q.cx, q.cy}) && reals_equal(p.r, q.r);
}

// Two arcs over one chord (the same two vertices) with their middle points on
// opposite sides of it: the chord's line of one is that of the other (or its
// exact negation), so no point has the middle point's side for both.
static bool opposite_over_one_chord(const EdgeShape& p, const EdgeShape& q) {
    if (p.from == q.from && p.to == q.to) return p.side != q.side;
    if (p.from == q.to && p.to == q.from) return p.side == q.side;
    return false;
}

// The annuli of the two circles that hold the test's points (AA) are apart.
static bool annuli_apart(const EdgeShape& p, const EdgeShape& q, const RadicalLine& line) {
    const double beta = line.b / line.a;
    const double sum = p.mag + q.mag;
    const double E = 0x1p-36 * (1 + beta * beta) * sum * sum * (1 + pad);
    const double out_p = std::sqrt(p.r * p.r + E) * (1 + pad);
    const double out_q = std::sqrt(q.r * q.r + E) * (1 + pad);
    const double in_p = std::sqrt(std::max(0.0, p.r * p.r - E)) * (1 - pad);
    const double in_q = std::sqrt(std::max(0.0, q.r * q.r - E)) * (1 - pad);
    const double dx = q.cx - p.cx, dy = q.cy - p.cy;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double grow = pad * (p.mag + q.mag);
    const double d_lo = d * (1 - pad) - grow;
    const double d_hi = d * (1 + pad) + grow;
    return d_lo > out_p + out_q || d_hi + out_q < in_p || d_hi + out_p < in_q;
}

// The segment s misses the ring of the arc r's circle that holds the test's
// points (SA).
static bool segment_misses_ring(const EdgeShape& s, const EdgeShape& r) {
    const double dx = s.bx - s.ax, dy = s.by - s.ay;
    const double m_lo = (dx * dx + dy * dy) * (1 - pad);
    const double big = 3 * s.mag + r.mag;
    const double E = 0x1p-40 * big * big * (1 + pad);
    const double out = std::sqrt(r.r * r.r + E) * (1 + pad);
    const double touch = m_lo > 0 ? 1e-6 * (1 + pad) / m_lo : INFINITY;
    const double in = std::sqrt(std::max(0.0, r.r * r.r - touch - E)) * (1 - pad);
    // Distances from the centre to the segment: nearest and farthest point.
    const double px = s.ax - r.cx, py = s.ay - r.cy;
    const double qx = s.bx - r.cx, qy = s.by - r.cy;
    const double dp = std::sqrt(px * px + py * py), dq = std::sqrt(qx * qx + qy * qy);
    const double far = std::max(dp, dq);
    double near = std::min(dp, dq);
    const double len2 = dx * dx + dy * dy;
    if (len2 > 0) {
        const double t = -(px * dx + py * dy) / len2;
        if (t > 0 && t < 1) near = std::fabs(px * dy - py * dx) / std::sqrt(len2);
    }
    const double grow = 0x1p-30 * (s.mag + r.mag);
    return near * (1 - pad) - grow > out || far * (1 + pad) + grow < in;
}

// Whether the pair test can be skipped for the pair (i, j), i < j.
static bool skippable(const Shapes& shapes, int i, int j) {
    const EdgeShape& p = shapes.edge[i];
    const EdgeShape& q = shapes.edge[j];
    if (p.unbounded || q.unbounded) return false;
    if (p.arc && q.arc) {
        if (one_circle(p, q)) return false;
        const RadicalLine line = radical_line(p, q);
        if (radical_line_flat(line)) return false;
        if (p.empty || q.empty) return true;
        if (boxes_apart(p, q)) return true;
        if (opposite_over_one_chord(p, q)) return true;
        return annuli_apart(p, q, line);
    }
    if (p.arc || q.arc) {
        const EdgeShape& s = p.arc ? q : p;
        const EdgeShape& r = p.arc ? p : q;
        if (r.empty) return true;
        if (boxes_apart(p, q)) return true;
        return segment_misses_ring(s, r);
    }
    if (nearly_parallel(p, q)) return false;
    return boxes_apart(p, q);
}

[[noreturn]] static void skipped_pair_crosses(int i, int j, const PairTest& test) {
    std::fprintf(stderr, "arc_checker: the fast pass skipped edges %d and %d, which the pair test finds %s\n", i, j,
                 test.cross ? "crossing" : "writing a \".\" mark");
    std::abort();
}

}  // namespace detail

CrossingPass fast_crossing_pass(const Problem& problem, const Drawing& drawing, FastPassCounts* counts) {
    const detail::Shapes shapes = detail::describe_edges(problem, drawing);
    CrossingPass pass;
    FastPassCounts tally;
    for (int i = 1; i <= problem.edge_count - 1; ++i) {
        for (int j = i + 1; j <= problem.edge_count; ++j) {
            if (detail::skippable(shapes, i, j)) {
                ++tally.skipped;
                if (fast_pass_checks_skips()) {
                    const PairTest test = edges_cross(problem, drawing, i, j);
                    if (test.cross || test.dot) detail::skipped_pair_crosses(i, j, test);
                }
                continue;
            }
            ++tally.tested;
            const PairTest test = edges_cross(problem, drawing, i, j);
            if (test.dot) ++pass.dots;
            if (test.cross) {
                pass.first = i;
                pass.second = j;
                if (counts != nullptr) *counts = tally;
                return pass;
            }
        }
    }
    if (counts != nullptr) *counts = tally;
    return pass;
}

}  // namespace arc
