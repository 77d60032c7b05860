// The regions of the edges. The pair tests of judge/crossings.cpp are the
// reference: a region holds every point where a pair test of its edge can
// report a crossing, whatever the partner (within the stated conditions).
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
//   beta = |b/a| <= 1024 (pairs above are always tested), the rounding of
//   the quadratic's coefficients (whose terms grow like beta and beta^2), of
//   its discriminant and root, and of x from the line leave each computed
//   point with a power with respect to either circle of magnitude at most
//   E_aa = 2^-36 (1 + beta^2) (Mag(a) + Mag(b))^2 (the derivation gives
//   about 2^-42.4 (1 + beta^2) (Mag(a) + Mag(b))^2; the rest is spare): the
//   point lies in the annulus of radii sqrt(r^2 -+ E_aa) of both circles.
//   For beta <= 16 the tube's E = 2^-24 Mag^2 covers it with about 12.9
//   bits to spare (written out term by term above margins_of).
// Side tests: a point X passes same_side_of_chord(X, e, M) only when the
//   extended side value of X has the sign of the (fixed) side value of M;
//   the exact side value of X is then beyond -2^-61 ((|a|+|b|) P + |c|) on
//   that side, P a bound of X's coordinates: X lies in the closed half-plane
//   H(e) so shifted. An arc whose middle point has side value 0 passes no
//   point.
//
// So the region of an arc edge, for straight partners and for arc partners
// with beta <= 16, is the annulus of its circle of radii sqrt(r^2 -+ E)
// (E = 2^-24 Mag^2, and less 1e-6/m for the shortest straight edge's m
// inside) cut by H(e): its "tube"; that of a straight edge is its segment
// widened by the SS margin (which covers the SA one). The box of a region
// holds it; an edge with a bound that is not a finite double is unbounded
// (every pair with it is tested).
#include "fast_pass/regions.h"

#include <algorithm>

#include "model/geometry.h"

namespace arc::detail {

// The exact literal side value of P with respect to the line L, as
// same_side_of_chord forms each factor.
static extended side_value(const Line& L, const Point& P) {
    return (extended(L.a) * extended(P.x) + extended(L.b) * extended(P.y)) + extended(L.c);
}

struct Box {
    double x0, x1, y0, y1;
};

// The box of the disk of radius rho about (cx, cy) cut by the half-plane
// {X : n.(X - c) >= k} (n a unit vector); false when the cut is empty.
static bool cap_box(double cx, double cy, double rho, double nx, double ny, double k, Box& box) {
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
    box = Box{x0 - grow, x1 + grow, y0 - grow, y1 + grow};
    return true;
}

// A bound of |(vx - cx)^2 + (vy - cy)^2 - r^2|, the power of a vertex with
// respect to a stored circle: its double evaluation rounds each difference,
// square, sum and difference once, at most 5 u S in all (S the sum of the
// three squares), and 2^-48 S is added.
static double end_power(double vx, double vy, double cx, double cy, double r) {
    const double dx = vx - cx, dy = vy - cy;
    const double squares = dx * dx + dy * dy + r * r;
    return std::fabs((dx * dx + dy * dy) - r * r) + 0x1p-48 * squares;
}

// What the first look at the edges finds over a part of them: the largest
// Mag(e) of the bounded edges and the shortest straight edge's squared
// length, as the test forms m (a maximum and a
// minimum of numbers that are never NaN).
struct EdgeTotals {
    double mag = 0;
    double m_lo = INFINITY;
};

static void describe_ends(const Problem& problem, const Drawing& drawing, EdgeShape& e, int k, EdgeTotals& totals) {
    e = EdgeShape{};
    e.from = problem.edge_from[k];
    e.to = problem.edge_to[k];
    e.ax = drawing.vertex_x[e.from].value();
    e.ay = drawing.vertex_y[e.from].value();
    e.bx = drawing.vertex_x[e.to].value();
    e.by = drawing.vertex_y[e.to].value();
    e.arc = !drawing.edge_straight[k] && drawing.edge_has_circle[k];
    if (e.arc) {
        const Circle& K = drawing.edge_circle[k];
        e.cx = K.x.value();
        e.cy = K.y.value();
        e.r = K.r.value();
        e.mag = std::fabs(e.cx) + std::fabs(e.cy) + e.r;
        e.power_from = end_power(e.ax, e.ay, e.cx, e.cy, e.r);
        e.power_to = end_power(e.bx, e.by, e.cx, e.cy, e.r);
    } else {
        e.mag = std::fabs(e.ax) + std::fabs(e.ay) + std::fabs(e.bx) + std::fabs(e.by);
        const double dx = e.bx - e.ax, dy = e.by - e.ay;
        totals.m_lo = std::min(totals.m_lo, (dx * dx + dy * dy) * (1 - pad));
    }
    e.unbounded = !finite(e.mag);
    if (!e.unbounded) totals.mag = std::max(totals.mag, e.mag);
}

// The tube's E = 2^-24 Mag^2: a forward error bound of the power of
// arc_crosses_arc's points X = (x^, y^) with respect to both stored circles p
// (x1, y1, r1; the test's first) and q when beta = |b/a| <= 16, in the
// notation and with the per-rounding terms (1)-(4) of the bound above
// struct PowerBounds in pair_bounds.cpp (v = 2^-64 per extended operation, u = 2^-53 per
// rounding to double, Higham's gamma for each chain). As there, the stored
// circles and vertices are the test's exact inputs and every region is built
// on them: their own error against the drawn arc does not enter. Here x1, y1
// are |x1|, |y1|, Mag(p) = x1 + y1 + r1 and M = Mag(p) + Mag(q) <= 2 Mag.
// a = b = 0 and D < 0 give no points (a = 0 alone has beta > 16).
// (i) The size of the line. With gamma = |c/a|, G^2 = (gamma + x1)^2 + y1^2 +
//   r1^2 = Qc* and Qb*^2 / (4 Qa) = (beta (gamma + x1) + y1)^2 / (1 + beta^2)
//   <= G^2 (Cauchy-Schwarz), so Qb*^2 + 4 Qa Qc* <= 8 Qa G^2 and S_D <= (1 +
//   2.01u) 8 Qa G^2. The real quadratic's discriminant is Qb^2 - 4 Qa Qc =
//   -4 Qa (h^2 - r1^2), h the distance of p's centre from the line a x + b y
//   + c = 0 of the stored a, b, c; by the errors of (2) and (1), |D - (Qb^2 -
//   4 Qa Qc)| <= (u + 2.01v) S_D + 2.006u (Qb*^2 + 4 Qa Qc*) <= 24.2u Qa G^2.
//   So a point exists (D >= 0) only when h^2 <= r1^2 + 6.05u G^2; then gamma
//   <= sqrt(1 + beta^2) h + x1 + beta y1 <= 16.04 h + x1 + 16 y1, and G <=
//   gamma + x1 + y1 + r1 gives G <= 17.05 Mag(p).
// (ii) The point. |qb| / (2 qa) <= (1 + 3u) G / sqrt(Qa), s / (2 qa) <= (1 +
//   5u) sqrt(2) G / sqrt(Qa), so |y^| <= 2.4143 G / sqrt(Qa), Qa y^2 <= 5.829
//   G^2, Qb* |y^| <= 4.829 G^2, beta |y^| <= 2.4143 G (beta / sqrt(Qa) < 1),
//   |xl(y^)| <= gamma + beta |y^| <= 3.4143 G and |xl| + x1 <= 3.4143 G.
// (iii) p. (1) <= 3.0001u 2 G^2 (1 + 4u) + 1.0001u (2.0001 5.83 + 4.829) G^2
//   <= 22.5u G^2; (2) <= (u + 7.01v) (5.83 + 4.83 + 1) G^2 <= 11.71u G^2;
//   |dx| <= (u + 2.01v) 3.4143 G + 1.0001v 2.4143 G <= 3.419u G, so (3) <=
//   3.419u G (6.8286 G + |dx|) <= 23.35u G^2. |pow_p(X)| <= 57.6u G^2 <=
//   16745u Mag(p)^2.
// (iv) q. |a|, |b| <= 2.0001 M, |c| <= 1.0001 S, S <= M^2, |x^| <= 3.415 G:
//   (4) <= 2.0001 M 3.419u G + 1.0001u 2.0001 M (3.415 + 2.4143) G + 1.0001u
//   M^2 + 11.01v M^2 <= 18.51u M G + 1.006u M^2 <= 316.6u M^2. |pow_q(X)| <=
//   17062u M^2 < 2^-38.9 M^2 <= 2^-36.9 Mag^2, and so for p.
// (v) Underflow. Extended values never underflow, a and b are exact when
//   subnormal, qa >= 1; each other stored value (c, qb, qc, D, s, y^, x^)
//   rounded into the subnormal range errs by at most 2^-1075 more, which
//   moves a power by at most 2^10 G 2^-1075 (through s, y^, x^, qb),
//   2.0001 M 2^-1075 (x^ in (4)) or 2^-1075 (c, qc, D): in all below
//   2^-1059 Mag + 2^-1071; D's also adds 2^-1077 to h^2 in (i), so G <=
//   17.05 Mag(p) + 2^-532, which adds below 2^-570 Mag to (iii) and (iv).
//   Both are below 2^-40 E, as Mag >= 2^-480 (a smaller drawing has every
//   pair tested).
// (vi) The code's E, computed with mag rounded down by at most 3u relative,
//   is at least 2^-24 Mag^2 (the pad is far above 8u); outer and inner
//   round r^2 +- E by a few u (r^2 + E) + 2^-1074 < 2^-50 Mag^2, covered by
//   the (1 +- 4u) factors and by the room between 2^-36.9 Mag^2 and E. So
//   E covers the tube's powers with about 12.9 bits to spare.
// The drawing-wide margins of the regions, from the totals of all edges.
struct Margins {
    bool mag_in_range;
    double seg_margin, E, touch;
};

static Margins margins_of(const EdgeTotals& totals) {
    const double mag = totals.mag, m_lo = totals.m_lo;
    Margins margins{};
    // Mag below 2^-480 leaves no floor for the tube's roundings that underflow.
    margins.mag_in_range = finite(mag * mag * 0x1p+20) && mag >= 0x1p-480;
    margins.seg_margin = (1e-4 + 1e-12 * mag * mag + 0x1p-30 * mag) * (1 + pad);
    margins.E = 0x1p-24 * mag * mag * (1 + pad);
    margins.touch = m_lo > 0 ? 1e-6 * (1 + pad) / m_lo : INFINITY;
    return margins;
}

// The region of edge k (its box, and for an arc its tube's radii and
// half-plane), from its ends and the drawing's margins.
static void describe_region(const Drawing& drawing, EdgeShape& e, int k, const Margins& margins) {
    if (!margins.mag_in_range) e.unbounded = true;
    if (e.unbounded) return;
    if (!e.arc) {
        e.x0 = std::min(e.ax, e.bx) - margins.seg_margin;
        e.x1 = std::max(e.ax, e.bx) + margins.seg_margin;
        e.y0 = std::min(e.ay, e.by) - margins.seg_margin;
        e.y1 = std::max(e.ay, e.by) + margins.seg_margin;
        return;
    }
    const Line L = line_through(Point{e.ax, e.ay}, Point{e.bx, e.by});
    const extended side_mid = side_value(L, Point{drawing.edge_mid_x[k], drawing.edge_mid_y[k]});
    const double la = L.a.value(), lb = L.b.value(), lc = L.c.value();
    const double nrm = std::sqrt(la * la + lb * lb);
    if (!finite(la) || !finite(lb) || !finite(lc) || !finite(nrm) || !(nrm > 0)) {
        e.unbounded = true;
        return;
    }
    if (side_mid == 0) {
        e.empty = true;
        return;
    }
    e.side = side_mid > 0 ? 1 : -1;
    e.outer = std::sqrt(e.r * e.r + margins.E) * (1 + 4 * unit);
    e.inner = std::sqrt(std::max(0.0, e.r * e.r - margins.E - margins.touch)) * (1 - 4 * unit);
    const double coord = std::fabs(e.cx) + std::fabs(e.cy) + e.outer;
    const double shift = 0x1p-61 * ((std::fabs(la) + std::fabs(lb)) * coord + std::fabs(lc));
    e.nx = e.side * la / nrm;
    e.ny = e.side * lb / nrm;
    const double fc = la * e.cx + lb * e.cy + lc;
    const double fc_error = 4 * unit * (std::fabs(la * e.cx) + std::fabs(lb * e.cy) + std::fabs(lc));
    const double k_mid = -(e.side * fc + shift) / nrm;
    e.k = k_mid - (2 * (fc_error + shift) / nrm + 4 * unit * std::fabs(k_mid)) * (1 + pad);
    if (!finite(e.outer) || !finite(e.k) || !finite(coord)) {
        e.unbounded = true;
        return;
    }
    Box box{};
    if (!cap_box(e.cx, e.cy, e.outer, e.nx, e.ny, e.k, box)) {
        e.empty = true;
        return;
    }
    e.x0 = box.x0, e.x1 = box.x1, e.y0 = box.y0, e.y1 = box.y1;
}

std::vector<EdgeShape> describe_edges(const Problem& problem, const Drawing& drawing) {
    const int m = problem.edge_count;
    std::vector<EdgeShape> shapes(static_cast<std::size_t>(m) + 1, EdgeShape{});
    EdgeTotals totals;
    for (int k = 1; k <= m; ++k) describe_ends(problem, drawing, shapes[static_cast<std::size_t>(k)], k, totals);
    const Margins margins = margins_of(totals);
    for (int k = 1; k <= m; ++k) describe_region(drawing, shapes[static_cast<std::size_t>(k)], k, margins);
    return shapes;
}

}  // namespace arc::detail
