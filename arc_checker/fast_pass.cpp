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
// with beta <= 16, is the annulus of its circle of radii
// sqrt(r^2 -+ E) (E = 2^-24 Mag^2, and less 1e-6/m for the shortest straight
// edge's m inside) cut by H(e): its "tube"; that of a straight edge is its
// segment widened by the SS margin (which covers the SA one). For each i, a
// vectorised first filter in single precision (its regions rounded
// outwards, so each holds the double one) drops the pairs (i, j) whose
// regions' boxes are apart or whose two tubes' annuli are apart (keeping
// every arc pair with beta > 16). The pairs it keeps are still skipped on
// finer conditions (finer_skip; the row's two costly kinds, the tube test
// and the pair's own bounds, in batches four pairs at a time with the same
// double operations): two arcs over one chord on opposite sides; two arcs over one
// chord whose test points provably lie within 1e-6 of its ends (where the
// test drops them); the parts of the
// two annuli's intersection, with the tubes' E and then with the pair's own
// tight bounds (power_bounds), each outside one arc's half-plane or within
// 1e-6 of an end vertex (where the test drops its points); the parts of a
// segment within an arc's ring outside the half-plane or outside the test's
// parameter range. Always tested: two arcs of one circle (the only pairs that
// write "." marks), two arcs with beta > 1024, two nearly parallel segments,
// and every pair of an edge with a coordinate, circle or bound that is not a
// finite double; the bounds give up (the pair is tested) wherever they leave
// the double range.
//
// Each row (i, j > i) is decided from the shared per-edge data alone, so on
// large drawings the rows are shared by threads (Team, PassWork at the end),
// which first build that data by parts of the edges; the outcome is that of
// the rows taken in order.
#include "fast_pass.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cfenv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <numbers>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#if defined(__SSE2__) || defined(__x86_64__)
#include <immintrin.h>
#endif

#include "arbiton/system.h"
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
constexpr double pi = std::numbers::pi;

// What the pass knows of one edge.
struct EdgeShape {
    // Drawn as an arc with a circle; otherwise as its chord.
    bool arc;
    // Some bound is not a finite double: every pair with this edge is tested.
    bool unbounded;
    // No point passes the side test of the middle point (arcs only).
    bool empty;
    // The box of the region where the edge's pair tests can put a crossing.
    double x0, x1, y0, y1;
    // Chord ends.
    double ax, ay, bx, by;
    // Circle (arcs only), the tube's radii and the half-plane n.(X - c) >= k.
    double cx, cy, r;
    double outer, inner;
    double nx, ny, k;
    // Mag(e) of the notes above.
    double mag;
    // The side sign of the middle point with respect to the chord's line (arcs).
    int side;
    // Vertex numbers of the chord.
    int from, to;
    // Bounds of |power| of the chord's ends with respect to the circle (arcs).
    double power_from, power_to;
};

static bool finite(double v) { return std::isfinite(v); }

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

// A view of n records of a plain type in the pass's memory (PassMemory),
// left uninitialised there: each is written, by the part of the work it
// belongs to, before it is read.
template <class T>
struct Records {
    T* data = nullptr;
    std::size_t count = 0;

    T& operator[](std::size_t k) { return data[k]; }
    const T& operator[](std::size_t k) const { return data[k]; }
    std::size_t size() const { return count; }
};

struct Shapes {
    Records<EdgeShape> edge;
};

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
// length, as the test forms m (combined over the parts in any order: a
// maximum and a minimum of numbers that are never NaN).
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
// struct PowerBounds (v = 2^-64 per extended operation, u = 2^-53 per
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

// The coefficients a and b of the radical line of the circles of p (first)
// and q, as arc_crosses_arc forms them.
struct RadicalLine {
    double a;
    double b;
};

static RadicalLine radical_line(const EdgeShape& p, const EdgeShape& q) {
    // 2 (q - p) in double is within one unit of the test's rounding of the
    // extended difference: decided at once unless a ratio is that close to
    // 16 or 1024.
    const double a = 2 * (q.cx - p.cx), b = 2 * (q.cy - p.cy);
    const double ratio_a = std::fabs(a), ratio_b = std::fabs(b);
    const double near = 0x1p-40;
    const bool clear = ratio_a > 0 && finite(ratio_a) && finite(ratio_b) &&
                       std::fabs(ratio_a * 16 - ratio_b) > near * ratio_b &&
                       std::fabs(ratio_a * 1024 - ratio_b) > near * ratio_b;
    if (clear) return RadicalLine{a, b};
    RadicalLine line;
    line.a = rounded((extended(q.cx) - extended(p.cx)) * 2).value();
    line.b = rounded((extended(q.cy) - extended(p.cy)) * 2).value();
    return line;
}

// arc_crosses_arc's one-circle condition, exactly as it evaluates it.
static bool one_circle(const EdgeShape& p, const EdgeShape& q) {
    // Centres 2e-6 apart along an axis are never close (a cheap first look).
    if (!(std::fabs(p.cx - q.cx) <= 2e-6 && std::fabs(p.cy - q.cy) <= 2e-6)) return false;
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

// The radii of the annulus about a circle of radius r holding every point of
// power at most E in magnitude, widened for their evaluation.
struct Ring {
    double inner;
    double outer;
};

static Ring ring(double r, double E) {
    if (!(E < r * r)) return Ring{0, std::sqrt(r * r + E) * (1 + pad)};
    const double by = E / r;
    return Ring{(r - by) * (1 - pad), (r + by / 2) * (1 + pad)};
}

// A rectangle c + x u + y v, x in [x0, x1], y in [y0, y1], u and v = u
// turned left unit vectors, widened by grow on every side: its centre
// (px, py) and half sides hx (along u) and hy.
struct Rectangle {
    double px, py, ux, uy, hx, hy;

    Rectangle(double cx, double cy, double ux_, double uy_, double x0, double x1, double y0, double y1, double grow)
        : ux(ux_), uy(uy_), hx((x1 - x0) / 2 + grow), hy((y1 - y0) / 2 + grow) {
        const double xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
        px = cx + xm * ux - ym * uy;
        py = cy + xm * uy + ym * ux;
    }
    // All of it lies outside the half-plane {X : n.(X - c) >= k} of arc e.
    bool outside(const EdgeShape& e) const {
        const double along = e.nx * ux + e.ny * uy, across = -e.nx * uy + e.ny * ux;
        const double g = e.nx * (px - e.cx) + e.ny * (py - e.cy) - e.k;
        const double reach = std::fabs(along) * hx + std::fabs(across) * hy;
        const double slack = pad * (std::fabs(px) + std::fabs(py) + std::fabs(e.cx) + std::fabs(e.cy) + hx + hy +
                                    std::fabs(e.k));
        return g + reach + slack < 0;
    }
    // All of it lies within L1 distance 0.999e-6 of (vx, vy): a point there
    // is points_close to that vertex. Every stored point X the test can report
    // lies in the exact rectangle of the stored px, py, ux, uy, hx, hy (grow
    // covers its construction), whose points Z have |Z.x - vx| <= |px - vx| +
    // rx and |Z.y - vy| <= |py - vy| + ry, exact rx, ry. The six terms (two
    // differences, four products) are >= 0, each rounded once relative to
    // itself (px - vx relative to its result, at any coordinates), and reach
    // the total through at most four roundings of sums of terms >= 0 (slack
    // one more): so a computed sum below 0.999e-6 has an exact
    // one below 0.999e-6 (1 + 8u) (+ 2^-1072 if a product underflows), and
    // points_close's extended |dx| + |dy| (2 roundings of v) stays below
    // 0.99901e-6, under the extended 1e-6 it is compared with. The 1e-9
    // margin thus covers errors about 2^-40 of it, at every scale; slack and
    // grow only enlarge the sum (beyond |px| of about 2^40 1e-6 nothing is
    // skipped).
    bool near_vertex(double vx, double vy) const {
        // The corners are at most this far from the centre along each axis.
        const double rx = std::fabs(ux) * hx + std::fabs(uy) * hy, ry = std::fabs(uy) * hx + std::fabs(ux) * hy;
        const double slack = pad * (std::fabs(px) + std::fabs(py) + hx + hy);
        return std::fabs(px - vx) + std::fabs(py - vy) + rx + ry + slack < 0.999e-6;
    }
};

// The fields of every edge the row's batches read, side by side in one
// record (two cache lines), so that four pairs gather them into vector
// lanes from few lines (lane masks: -1 or 0).
struct alignas(64) Column {
    // classify_row's fields in the first cache line.
    double cx, cy, inner, outer;
    // Vertex numbers and the side sign as doubles (exact), compared as such.
    double from, to, side;
    long long arc, unbounded, empty;
    double r, k, nx, ny, power_from, power_to;
};

struct Columns {
    Records<Column> edge;
};

static void fill_column(const EdgeShape& s, Column& column) {
    column = Column{};
    column.cx = s.cx, column.cy = s.cy, column.inner = s.inner, column.outer = s.outer;
    column.from = s.from, column.to = s.to, column.side = s.side;
    column.arc = s.arc ? -1 : 0, column.unbounded = s.unbounded ? -1 : 0, column.empty = s.empty ? -1 : 0;
    column.r = s.r, column.k = s.k, column.nx = s.nx, column.ny = s.ny;
    column.power_from = s.power_from, column.power_to = s.power_to;
}

// Four pairs at a time in the vector registers of the build (GCC's and
// clang's vector types: one AVX register where the processor has it, two
// SSE2 registers otherwise), for the two conditions most pairs of a large
// drawing are decided by. Each lane does the same double operations in the
// same order as the one-pair code, so it decides exactly as that code does;
// a branch there is a select here, evaluated on every lane.
// (GCC and clang warn of the ABI of 32-byte vectors passed without AVX, to the end
// of the file; these helpers are always inlined and never cross a call.)
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wunknown-warning-option"
#endif
#pragma GCC diagnostic ignored "-Wpsabi"
namespace lanes {

constexpr int width = 4;
using Real = double __attribute__((vector_size(32)));
using Mask = long long __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Real select(Mask m, Real a, Real b) {
    return reinterpret_cast<Real>((m & reinterpret_cast<Mask>(a)) | (~m & reinterpret_cast<Mask>(b)));
}
[[gnu::always_inline]] inline Real abs(Real a) {
    const Mask magnitude = {0x7fffffffffffffffLL, 0x7fffffffffffffffLL, 0x7fffffffffffffffLL, 0x7fffffffffffffffLL};
    return reinterpret_cast<Real>(reinterpret_cast<Mask>(a) & magnitude);
}
[[gnu::always_inline]] inline Real sqrt(Real a) {
    Real r;
    for (int k = 0; k < width; ++k) r[k] = std::sqrt(a[k]);
    return r;
}
// std::max and std::min, NaN included: (a < b) ? b : a and (b < a) ? b : a.
[[gnu::always_inline]] inline Real max(Real a, Real b) { return select(a < b, b, a); }
[[gnu::always_inline]] inline Real min(Real a, Real b) { return select(b < a, b, a); }
[[gnu::always_inline]] inline Mask finite(Real a) { return (a - a) == 0; }
[[gnu::always_inline]] inline Real all(double v) { return Real{v, v, v, v}; }
// The other edges of a batch: the kept pairs at the listed places of the
// row (the list padded to a whole vector with places of no edge).
struct Partners {
    const Columns* columns = nullptr;
    const int* kept = nullptr;
    const int* places = nullptr;
    int count = 0;

    [[gnu::always_inline]] int edge(int at) const { return kept[places[at]]; }
    [[gnu::always_inline]] Real field(double Column::*f, int at) const {
        const Records<Column>& v = columns->edge;
        return Real{v[edge(at)].*f, v[edge(at + 1)].*f, v[edge(at + 2)].*f, v[edge(at + 3)].*f};
    }
    [[gnu::always_inline]] Mask flags(long long Column::*f, int at) const {
        const Records<Column>& v = columns->edge;
        return Mask{v[edge(at)].*f, v[edge(at + 1)].*f, v[edge(at + 2)].*f, v[edge(at + 3)].*f};
    }
    [[gnu::always_inline]] Real by_place(const double* v, int at) const {
        return Real{v[places[at]], v[places[at + 1]], v[places[at + 2]], v[places[at + 3]]};
    }
};

// Rectangle::outside on four rectangles (centre px, py, half sides hx, hy,
// axis ux, uy) and the half-planes of four arcs.
[[gnu::always_inline]] inline Mask outside(Real px, Real py, Real ux, Real uy, Real hx, Real hy, Real ecx, Real ecy,
                                           Real enx, Real eny, Real ek) {
    const Real along = enx * ux + eny * uy, across = -enx * uy + eny * ux;
    const Real g = enx * (px - ecx) + eny * (py - ecy) - ek;
    const Real reach = abs(along) * hx + abs(across) * hy;
    const Real slack = pad * (abs(px) + abs(py) + abs(ecx) + abs(ecy) + hx + hy + abs(ek));
    return (g + reach + slack) < 0;
}

}  // namespace lanes

// The same names for one pair and for a vector of pairs, so that a bound
// written once as a template computes the same operations on both.
[[gnu::always_inline]] inline double abs_of(double a) { return std::fabs(a); }
[[gnu::always_inline]] inline lanes::Real abs_of(lanes::Real a) { return lanes::abs(a); }
[[gnu::always_inline]] inline double sqrt_of(double a) { return std::sqrt(a); }
[[gnu::always_inline]] inline lanes::Real sqrt_of(lanes::Real a) { return lanes::sqrt(a); }

// Two arcs whose test points lie in the annuli of their circles with the
// pair's own E_aa: every point of both annuli has, along the line of the
// centres from p's centre, x = (d^2 + rp^2 - rq^2) / (2d) and across it
// y^2 = rp^2 - x^2, for radii rp, rq within the annuli; so the points lie in
// two rectangles (y >= 0 and y <= 0). The pair cannot cross when each
// rectangle lies outside one arc's half-plane or near one of the four end
// vertices (a point there is dropped by the test as points_close).
// Bounds of the power of arc_crosses_arc's computed points X = (x^, y^) with
// respect to the stored circles p (x1, y1, r1; the test's first) and q. The
// stored circles and vertices are the test's exact inputs (their own error
// against the drawn arc does not enter: every region here is built on them).
// A forward error bound, every rounding counted: v = 2^-64 for each x87
// extended operation, u = 2^-53 for each rounding to a stored double; a
// chain with k extended and j double roundings has relative error at most
// (1+v)^k (1+u)^j - 1 <= j u + k v + 2^-100 (Higham's gamma; k, j < 12).
// a, b, c, qa, qb, qc, D, s, y^, x^ are the test's stored values; in the code
// beta, gamma, qa, qb, qc, disc, y, x are upper bounds of |b/a|, |c/a|,
// Qa = beta^2 + 1, Qb* = 2 (|b/a||c/a| + |x1||b/a| + |y1|), Qc* = (c/a)^2 +
// 2 |x1 c/a| + x1^2 + y1^2 + r1^2, S_D = qb^2 + 4 qa |qc|, |y^|, |x^|, each
// short of it by at most 2^-17 relative (its a, b may be one unit off the
// test's; each has an `up` of 2^-20 over its < 8 roundings of u; inverse_qa
// undershoots 1/qa by at most (1 + 2^-20)^-4).
// With xl(y) = (-c - b y) / a exactly, f(y) = (xl(y) - x1)^2 + (y - y1)^2 -
// r1^2 = Qa y^2 + Qb y + Qc (real coefficients from the stored a, b, c), and
// pow_p(X) = f(y^) + dx (2 (xl(y^) - x1) + dx) with dx = x^ - xl(y^):
// (1) the root: with t = 2 qa y^ + qb and D* = qb^2 - 4 qa qc exactly,
//   4 qa (qa y^2 + qb y + qc) at y^ is (t^2 - s^2) + (s^2 - D) + (D - D*).
//   |D - D*| <= (u + 2.01v) S_D (2 products, a difference, a rounding);
//   |s^2 - D| <= (2u + 2.01v) D (sqrt in extended, then rounded);
//   2 qa y^ = (s - qb) (1 + th), |th| <= u + 2.01v, so |t - s| <= 2.0001 u
//   qa |y^| and |t + s| <= 4.0001 qa |y^| + 2 |qb|. In all at most
//   3.0001 u S_D / (4 qa) + 1.0001 u |y^| (2.0001 qa |y^| + |qb|); the code
//   has 4u and 2u.
// (2) the coefficients: |Qa - qa| <= (u + 4.01v) Qa; |Qb - qb| <= (u + 5.01v)
//   Qb* (b c / (a a): 3 roundings, x1 b / a: 2, two sums); |Qc - qc| <=
//   (u + 7.01v) Qc* (c/a squared: 3, then four sums), times y^2, |y^|, 1; the
//   code has 2u, u + 32v, u + 64v.
// (3) x: x^ = (-c - b y^ (1 + e1)) (1 + e2) / a (1 + e3) (1 + e4), so
//   |dx| <= (u + 2.01v) |xl| + 1.0001 v beta |y^| (the code: 2u, 2v), and
//   |dx (2 (xl - x1) + dx)| <= |dx| (2 (|xl| + |x1|) + |dx|), as coded.
// So |pow_p(X)| <= (1) + (2) + (3), which the code's sum covers with 2^-7
// to spare after the 2^-17 shortfall; `first` is twice the sum (the second
// half is spare).
// (4) q: pow_q(X) = pow_p(X) - (a* x^ + b* y^ + c*), with a*, b*, c* the
//   exact line coefficients; a x^ + b y^ + c = a dx exactly; |a* - a| <=
//   (u + 1.01v) |a| and so for b; |c* - c| <= u |c| + 11.01v S (6 products
//   and 5 sums in extended; S the sum of the six squares). The code's
//   off_line has |a| dx, 2u (|a| x + |b| y), u c, 8v S: doubled, as `second`
//   adds it, it covers the 11.01v S term and the rest with room.
// Overflow: each bound is at least the quantity it bounds (up to 2^-17), so
// a test value beyond the double range makes a bound infinite (the pair is
// tested). Underflow: a and b are exact when subnormal and extended values
// never underflow; a stored value rounded into the subnormal range has an
// absolute error eta <= 2^-1075 (c, qc, D: eta itself; s, y^, x^, qb: eta
// times m = s, qa |y^| + |qb|, |xl| + |x1|, |y^|), and each m^2 the bound
// already holds with a coefficient >= 2^-80 (so m eta is below 2^-20 of that
// term when m >= 2^-975); the rest, at most 2^-1070, is below 2^-40 of the
// floor 2 (u + 2^-58) qc >= 2^-52 r1^2 >= 2^-852, which needs r1, r2 >=
// 2^-400 (else the pair is tested). The code's own double evaluation loses
// to underflow at most 2^-1074 times such an m a product, covered alike.
struct PowerBounds {
    double p;
    double q;
};

// The two bounds of power_bounds (first for p, second for q) for circles p
// (pcx, pcy, pr) and q and the line's a and b, for one pair or a vector.
template <class R>
[[gnu::always_inline]] inline void power_terms(R pcx, R pcy, R pr, R qcx, R qcy, R qr, R line_a, R line_b, R& first,
                                               R& second) {
    const double up = 1 + 0x1p-20;  // magnitudes evaluated in double, rounded up
    // c as the test forms it, bounded through its double evaluation.
    const R squares = qr * qr + pr * pr + pcx * pcx + qcx * qcx + pcy * pcy + qcy * qcy;
    const R c = abs_of((((qr * qr - pr * pr) + pcx * pcx) - qcx * qcx) + pcy * pcy - qcy * qcy) + 0x1p-48 * squares;
    const R x1 = abs_of(pcx), y1 = abs_of(pcy), r1 = pr;
    const R inverse_a = up / abs_of(line_a);
    const R beta = abs_of(line_b) * inverse_a * up, gamma = c * inverse_a * up;
    const R qa = (beta * beta + 1) * up;
    const R qb = 2 * (beta * gamma + x1 * beta + y1) * up;
    const R qc = (gamma * gamma + 2 * x1 * gamma + x1 * x1 + y1 * y1 + r1 * r1) * up;
    const R disc = (qb * qb + 4 * qa * qc) * up;
    const R inverse_qa = up / qa;
    const R y = (qb + sqrt_of(disc)) * inverse_qa * 0.5 * up;
    const R x = (gamma + beta * y) * up;
    const R root = 0x1p-51 * disc * inverse_qa * 0.25 + 0x1p-52 * y * (2.01 * qa * y + qb);
    const R coefficients = 0x1p-52 * qa * y * y + (0x1p-53 + 0x1p-59) * qb * y + (0x1p-53 + 0x1p-58) * qc;
    const R x_error = 0x1p-52 * x + 0x1p-63 * beta * y;
    const R moved = x_error * (2 * (x + x1) + x_error);
    first = 2 * (root + coefficients + moved) * up;
    const R off_line = abs_of(line_a) * x_error + 0x1p-52 * (abs_of(line_a) * x + abs_of(line_b) * y) +
                       0x1p-53 * abs_of(c) + 0x1p-61 * squares;
    second = first + 2 * off_line * up;
}

static PowerBounds power_bounds(const EdgeShape& p, const EdgeShape& q, const RadicalLine& line) {
    // Radii below 2^-400 leave no floor for the roundings that underflow.
    if (!(p.r >= 0x1p-400 && q.r >= 0x1p-400)) return PowerBounds{INFINITY, INFINITY};
    double first = 0, second = 0;
    power_terms(p.cx, p.cy, p.r, q.cx, q.cy, q.r, line.a, line.b, first, second);
    if (!finite(first) || !finite(second)) return PowerBounds{INFINITY, INFINITY};
    return PowerBounds{first, second};
}

static bool arcs_cannot_meet(const EdgeShape& p, const EdgeShape& q, const Ring& rp, const Ring& rq, bool vertices) {
    const double dx = q.cx - p.cx, dy = q.cy - p.cy;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (!(d > 0) || !finite(d)) return false;
    // 1/d within a few units of its rounding; the pads below are far wider.
    const double inverse_d = 1 / d;
    const double ux = dx * inverse_d, uy = dy * inverse_d;
    const double scale = d * d + rp.outer * rp.outer + rq.outer * rq.outer;
    const double x_pad = 0x1p-45 * scale * inverse_d;
    const double x0 = (d * d + rp.inner * rp.inner - rq.outer * rq.outer) * (0.5 * inverse_d) - x_pad;
    const double x1 = (d * d + rp.outer * rp.outer - rq.inner * rq.inner) * (0.5 * inverse_d) + x_pad;
    const double max_x2 = std::max(x0 * x0, x1 * x1);
    const double min_x2 = x0 <= 0 && x1 >= 0 ? 0 : std::min(x0 * x0, x1 * x1);
    const double y_pad = 0x1p-45 * (rp.outer * rp.outer + max_x2);
    const double y_hi2 = rp.outer * rp.outer - min_x2 + y_pad;
    if (y_hi2 < 0) return true;  // the annuli do not meet
    const double y1 = std::sqrt(y_hi2) * (1 + pad);
    const double y0 = std::sqrt(std::max(0.0, rp.inner * rp.inner - max_x2 - y_pad)) * (1 - pad);
    // Beyond the double range the bounds say nothing.
    if (!finite(x0) || !finite(x1) || !finite(y1) || !finite(scale)) return false;
    const double grow = pad * (std::fabs(p.cx) + std::fabs(p.cy) + d + rp.outer + x_pad);
    for (const int sign : {1, -1}) {
        const Rectangle part(p.cx, p.cy, ux, uy, x0, x1, sign > 0 ? y0 : -y1, sign > 0 ? y1 : -y0, grow);
        // Near an end vertex first: where arcs share one, that decides.
        if (vertices && (part.near_vertex(p.ax, p.ay) || part.near_vertex(p.bx, p.by) || part.near_vertex(q.ax, q.ay) ||
                         part.near_vertex(q.bx, q.by))) {
            continue;
        }
        if (part.outside(p) || part.outside(q)) continue;
        return false;
    }
    return true;
}

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define ARC_LANES_CLONES [[gnu::target_clones("avx", "default")]]
#else
#define ARC_LANES_CLONES
#endif

// arcs_cannot_meet(p, q, Ring{p.inner, p.outer}, Ring{q.inner, q.outer},
// false) for every q of the batch: the places of those it does not hold
// for (that may meet) appended to failed.
ARC_LANES_CLONES static void tubes_cannot_meet(const EdgeShape& p, const lanes::Partners& q, std::vector<int>& failed) {
    using lanes::Mask;
    using lanes::Real;
    using lanes::all;
    const Real pcx = all(p.cx), pcy = all(p.cy), p_inner = all(p.inner), p_outer = all(p.outer);
    const Real pnx = all(p.nx), pny = all(p.ny), pk = all(p.k);
    for (int at = 0; at < q.count; at += lanes::width) {
        const Real qcx = q.field(&Column::cx, at), qcy = q.field(&Column::cy, at);
        const Real q_inner = q.field(&Column::inner, at), q_outer = q.field(&Column::outer, at);
        const Real dx = qcx - pcx, dy = qcy - pcy;
        const Real d = lanes::sqrt(dx * dx + dy * dy);
        const Mask usable = (d > 0) & lanes::finite(d);
        const Real inverse_d = 1.0 / d;
        const Real ux = dx * inverse_d, uy = dy * inverse_d;
        const Real scale = d * d + p_outer * p_outer + q_outer * q_outer;
        const Real x_pad = 0x1p-45 * scale * inverse_d;
        const Real x0 = (d * d + p_inner * p_inner - q_outer * q_outer) * (0.5 * inverse_d) - x_pad;
        const Real x1 = (d * d + p_outer * p_outer - q_inner * q_inner) * (0.5 * inverse_d) + x_pad;
        const Real max_x2 = lanes::max(x0 * x0, x1 * x1);
        const Real min_x2 = lanes::select((x0 <= 0) & (x1 >= 0), all(0.0), lanes::min(x0 * x0, x1 * x1));
        const Real y_pad = 0x1p-45 * (p_outer * p_outer + max_x2);
        const Real y_hi2 = p_outer * p_outer - min_x2 + y_pad;
        const Mask apart = y_hi2 < 0;
        const Real y1 = lanes::sqrt(y_hi2) * (1 + pad);
        const Real y0 = lanes::sqrt(lanes::max(all(0.0), p_inner * p_inner - max_x2 - y_pad)) * (1 - pad);
        const Mask bounded = lanes::finite(x0) & lanes::finite(x1) & lanes::finite(y1) & lanes::finite(scale);
        const Real grow = pad * (lanes::abs(pcx) + lanes::abs(pcy) + d + p_outer + x_pad);
        Mask parts_outside = ~Mask{};
        for (const int sign : {1, -1}) {
            const Real lo = sign > 0 ? y0 : -y1, hi = sign > 0 ? y1 : -y0;
            const Real hx = (x1 - x0) / 2 + grow, hy = (hi - lo) / 2 + grow;
            const Real xm = (x0 + x1) / 2, ym = (lo + hi) / 2;
            const Real px = pcx + xm * ux - ym * uy;
            const Real py = pcy + xm * uy + ym * ux;
            const Mask off = lanes::outside(px, py, ux, uy, hx, hy, pcx, pcy, pnx, pny, pk) |
                             lanes::outside(px, py, ux, uy, hx, hy, qcx, qcy, q.field(&Column::nx, at),
                                            q.field(&Column::ny, at), q.field(&Column::k, at));
            parts_outside &= off;
        }
        const Mask result = usable & (apart | (bounded & parts_outside));
        for (int lane = 0; lane < lanes::width && at + lane < q.count; ++lane) {
            if (result[lane] == 0) failed.push_back(q.places[at + lane]);
        }
    }
}

// power_bounds and, for arcs over p's chord, same_chord_points_at_ends, for
// every q of the batch: the places where same_chord_points_at_ends does not
// hold appended to failed, with their bounds in E_p and E_q (they need
// arcs_cannot_meet).
ARC_LANES_CLONES static void bounds_of_batch(const EdgeShape& p, const lanes::Partners& q, const double* line_a_of,
                                             const double* line_b_of, double* E_p, double* E_q, std::vector<int>& failed) {
    using lanes::Mask;
    using lanes::Real;
    using lanes::all;
    const Real pcx = all(p.cx), pcy = all(p.cy), pr = all(p.r);
    const double down_pad = 1 - pad, up_pad = 1 + pad;
    const double abx = p.bx - p.ax, aby = p.by - p.ay;
    const double chord = std::sqrt(abx * abx + aby * aby) * down_pad;
    for (int at = 0; at < q.count; at += lanes::width) {
        const Real qcx = q.field(&Column::cx, at), qcy = q.field(&Column::cy, at), qr = q.field(&Column::r, at);
        const Real line_a = q.by_place(line_a_of, at), line_b = q.by_place(line_b_of, at);
        // power_bounds.
        const Mask radii = (pr >= 0x1p-400) & (qr >= 0x1p-400);
        Real first, second;
        power_terms(pcx, pcy, pr, qcx, qcy, qr, line_a, line_b, first, second);
        const Mask bounded = radii & lanes::finite(first) & lanes::finite(second);
        const Real ep = lanes::select(bounded, first, all(INFINITY)), eq = lanes::select(bounded, second, all(INFINITY));
        // same_chord_points_at_ends.
        // The powers of q's chord ends matched to p's (A, then B).
        const Real q_from = q.field(&Column::from, at), q_to = q.field(&Column::to, at);
        const double p_from = p.from, p_to = p.to;
        const Mask same_way = q_from == p_from;
        const Real q_power_from = q.field(&Column::power_from, at), q_power_to = q.field(&Column::power_to, at);
        const Real power_a = lanes::select(same_way, q_power_from, q_power_to);
        const Real power_b = lanes::select(same_way, q_power_to, q_power_from);
        const Mask one_chord = ((q_from == p_from) & (q_to == p_to)) | ((q_to == p_from) & (q_from == p_to));
        const Real dx = qcx - pcx, dy = qcy - pcy;
        const Real d2 = dx * dx + dy * dy;
        const Real d = lanes::sqrt(d2) * down_pad;
        const Real inverse_2d = up_pad / (2 * d);
        const Real dp = (lanes::abs(qr * qr - pr * pr - d2) + 0x1p-48 * (qr * qr + pr * pr + d2)) * inverse_2d * up_pad;
        const Real w = (ep + eq) * inverse_2d * up_pad;
        const Real wa = (p.power_from + power_a) * inverse_2d * up_pad;
        const Real wb = (p.power_to + power_b) * inverse_2d * up_pad;
        const Real e1 = (ep + w * w + 2 * w * dp) * up_pad;
        const Real ea = (p.power_from + wa * wa + 2 * wa * dp) * up_pad;
        const Real eb = (p.power_to + wb * wb + 2 * wb * dp) * up_pad;
        const Real em = lanes::max(ea, eb);
        const Real l = (chord - (wa + wb) * up_pad) * down_pad;
        const Real rest = (l * l * 0.25 * down_pad - (em + e1) * up_pad) * down_pad;
        const Real t = (e1 + em) * up_pad / (lanes::sqrt(rest) * down_pad) * up_pad;
        const Real reach = (w + t + lanes::max(wa, wb)) * up_pad * std::numbers::sqrt2 * up_pad;
        const Mask ends = (d > 0) & (l > 0) & (l * l * down_pad > (ea + eb) * up_pad) & (rest > 0) & (reach < 0.999e-6);
        const Mask result = one_chord & ends;
        for (int lane = 0; lane < lanes::width && at + lane < q.count; ++lane) {
            if (result[lane] != 0) continue;
            const int where = q.places[at + lane];
            E_p[where] = ep[lane];
            E_q[where] = eq[lane];
            failed.push_back(where);
        }
    }
}

// A straight edge s and an arc r: the test's points lie on s within the
// ring of radii sqrt(r^2 - 1e-6/m - E_sa) and sqrt(r^2 + E_sa) (m the
// segment's), at parameters t of s within the ring widened by the point's
// rounding. The pair cannot cross when every part of s within the ring lies
// outside r's half-plane, or within parameters the test's open range
// (1e-6, 0.999999) leaves out.
static bool segment_cannot_meet(const EdgeShape& s, const EdgeShape& r) {
    const double dx = s.bx - s.ax, dy = s.by - s.ay;
    const double len2 = dx * dx + dy * dy;
    if (!(len2 > 0)) return false;
    const double big = 3 * s.mag + r.mag;
    const double E = 0x1p-40 * big * big * (1 + pad);
    const double touch = 1e-6 * (1 + pad) / (len2 * (1 - pad));
    // The point's rounding moves it by at most 2^-51 Mag(s) (0x1p-45 spare).
    const double moved = 0x1p-45 * (s.mag + r.mag);
    const double outer = std::sqrt(r.r * r.r + E) * (1 + pad) + moved;
    const double inner = std::max(0.0, std::sqrt(std::max(0.0, r.r * r.r - touch - E)) * (1 - pad) - moved);
    // |A - c + t (B - A)|^2 = len2 t^2 + 2 h t + w0 against outer^2 and inner^2.
    const double px = s.ax - r.cx, py = s.ay - r.cy;
    const double h = px * dx + py * dy;
    const double w0 = px * px + py * py;
    const double err = 0x1p-45 * (len2 + std::fabs(h) + w0 + outer * outer);
    // Parameters where the point is inside the outer circle: [t0, t1].
    const double disc_out = h * h - len2 * (w0 - outer * outer) + err * (len2 + std::fabs(h));
    const double disc_in = h * h - len2 * (w0 - inner * inner) - err * (len2 + std::fabs(h));
    // Beyond the double range the bounds say nothing.
    if (!finite(disc_out) || !finite(disc_in) || !finite(err)) return false;
    if (disc_out < 0) return true;
    const double root_out = std::sqrt(disc_out) * (1 + pad);
    const double t_pad = 0x1p-45 * (std::fabs(h) + root_out) / len2 + pad;
    const double t0 = (-h - root_out) / len2 - t_pad, t1 = (-h + root_out) / len2 + t_pad;
    // Inside the inner circle (excluded): (u0, u1), when it is met.
    double u0 = 0, u1 = 0;
    bool hole = false;
    if (inner > 0 && disc_in > 0) {
        const double root_in = std::sqrt(disc_in) * (1 - pad);
        u0 = (-h - root_in) / len2 + t_pad;
        u1 = (-h + root_in) / len2 - t_pad;
        hole = u0 < u1;
    }
    // The parts within the test's range, each checked against the half-plane.
    const double lo = 1e-6 * (1 - 0x1p-20), hi = 1 - 0.999999e-6;
    auto part_meets = [&](double a, double b) {
        a = std::max(a, lo);
        b = std::min(b, hi);
        if (!(a <= b)) return false;
        const double margin = s.mag * 0x1p-40 + moved;
        const Rectangle piece(s.ax, s.ay, dx / std::sqrt(len2), dy / std::sqrt(len2), a * std::sqrt(len2),
                              b * std::sqrt(len2), 0, 0, margin);
        return !piece.outside(r);
    };
    if (hole) return !part_meets(t0, u0) && !part_meets(u1, t1);
    return !part_meets(t0, t1);
}

// Two arcs p (the test's first) and q over one chord A B, whose test points X
// have powers of magnitude at most Ep and Eq with respect to the circles
// (power_bounds). Exactly, for the stored circles with centres cp, cq at
// distance d > 0: f = pow_p - pow_q is linear with gradient 2 (cq - cp), so
// X lies within w = (Ep + Eq) / (2d) of the line R = {f = 0}, and A, B within
// wA = (|pow_p(A)| + |pow_q(A)|) / (2d), wB likewise. On R, with sigma the
// coordinate from the foot of cp, pow_p = sigma^2 - rho^2 (rho^2 = rp^2 -
// Dp^2, Dp = dist(cp, R) = |rq^2 - rp^2 - d^2| / (2d)). Moving a point by t
// normally to R changes pow_p by at most t^2 + 2 t Dp, so the projections
// X', A', B' have |sigma^2 - rho^2| at most E1 = Ep + w^2 + 2 w Dp, EA =
// |pow_p(A)| + wA^2 + 2 wA Dp, EB likewise; let Em = max(EA, EB).
// |A' - B'| >= L = |A - B| - wA - wB. If sigma_A and sigma_B had one sign,
// |sigma_A - sigma_B| (|sigma_A| + |sigma_B|) = |sigma_A^2 - sigma_B^2| <=
// EA + EB with both factors >= L: so when L^2 > EA + EB they have opposite
// signs, L <= |sigma_A| + |sigma_B| <= 2 sqrt(rho^2 + Em) and rho^2 >= L^2/4
// - Em. Then sigma_X^2 >= L^2/4 - Em - E1 > 0 (required), and for Z the one
// of A, B whose sigma has sigma_X's sign, |sigma_X - sigma_Z| <= (E1 + Em) /
// sqrt(L^2/4 - Em - E1) = T. So |X - Z| <= w + T + max(wA, wB), and the L1
// distance at most sqrt(2) times that: below 0.999e-6, the test drops X as
// points_close to a vertex (the argument is exact; only its evaluation
// rounds, each term a few units, covered by the pads). A failed or
// non-finite bound skips nothing.
static bool same_chord_points_at_ends(const EdgeShape& p, const EdgeShape& q, const PowerBounds& E) {
    const bool same_way = p.from == q.from;
    const double qa_power = same_way ? q.power_from : q.power_to;
    const double qb_power = same_way ? q.power_to : q.power_from;
    const double dx = q.cx - p.cx, dy = q.cy - p.cy;
    const double d2 = dx * dx + dy * dy;
    const double d = std::sqrt(d2) * (1 - pad);
    if (!(d > 0)) return false;
    const double up = 1 + pad, down = 1 - pad;
    const double inverse_2d = up / (2 * d);
    const double dp = (std::fabs(q.r * q.r - p.r * p.r - d2) + 0x1p-48 * (q.r * q.r + p.r * p.r + d2)) * inverse_2d * up;
    const double w = (E.p + E.q) * inverse_2d * up;
    const double wa = (p.power_from + qa_power) * inverse_2d * up;
    const double wb = (p.power_to + qb_power) * inverse_2d * up;
    const double e1 = (E.p + w * w + 2 * w * dp) * up;
    const double ea = (p.power_from + wa * wa + 2 * wa * dp) * up;
    const double eb = (p.power_to + wb * wb + 2 * wb * dp) * up;
    const double em = std::max(ea, eb);
    const double abx = p.bx - p.ax, aby = p.by - p.ay;
    const double chord = std::sqrt(abx * abx + aby * aby) * down;
    const double l = (chord - (wa + wb) * up) * down;
    if (!(l > 0) || !(l * l * down > (ea + eb) * up)) return false;
    const double rest = (l * l * 0.25 * down - (em + e1) * up) * down;
    if (!(rest > 0)) return false;
    const double t = (e1 + em) * up / (std::sqrt(rest) * down) * up;
    const double reach = (w + t + std::max(wa, wb)) * up * std::numbers::sqrt2 * up;
    return reach < 0.999e-6;
}

// Where the finer conditions leave a pair (i, j), i < j, before their two
// costly steps: skipped, tested, or on to the tube test of two arcs (then
// to the pair's own bounds) or straight to those bounds.
enum class Finer { skip, test, tubes, bounds };

// The finer conditions for a pair the first filter kept, up to the tube
// test; line is set for two arcs. Test for the pairs that are always tested.
static Finer finer_start(const EdgeShape& p, const EdgeShape& q, RadicalLine& line) {
    if (p.unbounded || q.unbounded) return Finer::test;
    if (p.arc && q.arc) {
        if (one_circle(p, q)) return Finer::test;
        line = radical_line(p, q);
        if (!(std::fabs(line.a) * 1024 >= std::fabs(line.b))) return Finer::test;
        if (p.empty || q.empty) return Finer::skip;
        if (opposite_over_one_chord(p, q)) return Finer::skip;
        // First with the tubes' own annuli (valid for beta <= 16), then with
        // the pair's own bounds, which also show points near end vertices.
        // (A test of each region's box against the other's annulus skipped
        // no pair these do not, on the differential tests' drawings: gone.)
        const bool ordinary = std::fabs(line.a) * 16 >= std::fabs(line.b);
        // (Two arcs with a common end vertex always meet in the tubes there.)
        const bool common_end = p.from == q.from || p.from == q.to || p.to == q.from || p.to == q.to;
        if (!ordinary || common_end) return Finer::bounds;
        return Finer::tubes;
    }
    if (p.arc || q.arc) {
        const EdgeShape& s = p.arc ? q : p;
        const EdgeShape& r = p.arc ? p : q;
        if (r.empty || boxes_apart(p, q)) return Finer::skip;
        return segment_cannot_meet(s, r) ? Finer::skip : Finer::test;
    }
    if (nearly_parallel(p, q)) return Finer::test;
    return boxes_apart(p, q) ? Finer::skip : Finer::test;
}

// The last finer conditions for two arcs, with the pair's own bounds.
static bool bounds_skip(const EdgeShape& p, const EdgeShape& q, const RadicalLine& line) {
    const PowerBounds E = power_bounds(p, q, line);
    // Two arcs over one chord (the same two vertices) on one side.
    if (((p.from == q.from && p.to == q.to) || (p.from == q.to && p.to == q.from)) &&
        same_chord_points_at_ends(p, q, E)) {
        return true;
    }
    // sqrt(r^2 + E) <= r + E / (2r), and sqrt(r^2 - E) >= r - E / r for E <= r^2.
    return arcs_cannot_meet(p, q, ring(p.r, E.p), ring(q.r, E.q), true);
}

// What classify_row finds for a pair: decided (tested or skipped), on to
// one of the two batches (with the radical line's a and b), or left to
// finer_start (pairs with a straight edge, centres closer than 2e-6 along
// both axes, and radical lines whose ratio is near 16 or 1024).
enum Lane : char { lane_test, lane_skip, lane_one, lane_bounds, lane_tubes };

// finer_start for the kept pairs (i, kept[k]), four at a time: the same
// conditions in the same order, the same double operations, for the pairs
// of two arcs it can decide without the extended radical line.
ARC_LANES_CLONES static void classify_row(const Columns& c, int i, const int* kept, int count, char* lane_of,
                                          double* line_a, double* line_b) {
    using lanes::Mask;
    using lanes::Real;
    using lanes::all;
    const Records<Column>& v = c.edge;
    auto gather = [&](double Column::*f, const int* j) {
        return Real{v[j[0]].*f, v[j[1]].*f, v[j[2]].*f, v[j[3]].*f};
    };
    auto gather_int = [&](long long Column::*f, const int* j) {
        return Mask{v[j[0]].*f, v[j[1]].*f, v[j[2]].*f, v[j[3]].*f};
    };
    const Real pcx = all(v[i].cx), pcy = all(v[i].cy);
    const Real p_from = all(v[i].from), p_to = all(v[i].to), p_side = all(v[i].side);
    const long long pa = v[i].arc, pu = v[i].unbounded, pe = v[i].empty;
    const Mask p_arc = Mask{pa, pa, pa, pa}, p_unbounded = Mask{pu, pu, pu, pu}, p_empty = Mask{pe, pe, pe, pe};
    for (int at = 0; at < count; at += lanes::width) {
        const int* j = kept + at;
        // The records of the kept edges lie scattered: fetched a few
        // vectors ahead.
        constexpr int ahead = 4 * lanes::width;
        if (at + ahead + lanes::width <= count) {
            for (int lane = 0; lane < lanes::width; ++lane) {
                const char* record = reinterpret_cast<const char*>(&v[j[ahead + lane]]);
                for (std::size_t line = 0; line < sizeof(Column); line += 64) __builtin_prefetch(record + line);
            }
        }
        const Real qcx = gather(&Column::cx, j), qcy = gather(&Column::cy, j);
        const Real q_from = gather(&Column::from, j), q_to = gather(&Column::to, j), q_side = gather(&Column::side, j);
        const Mask unbounded = p_unbounded | gather_int(&Column::unbounded, j);
        const Mask arcs = p_arc & gather_int(&Column::arc, j);
        // one_circle's first look, and radical_line's own double line.
        const Mask near = (lanes::abs(pcx - qcx) <= 2e-6) & (lanes::abs(pcy - qcy) <= 2e-6);
        const Real a = 2 * (qcx - pcx), b = 2 * (qcy - pcy);
        const Real ratio_a = lanes::abs(a), ratio_b = lanes::abs(b);
        const double close = 0x1p-40;
        const Mask clear = (ratio_a > 0) & lanes::finite(ratio_a) & lanes::finite(ratio_b) &
                           (lanes::abs(ratio_a * 16 - ratio_b) > close * ratio_b) &
                           (lanes::abs(ratio_a * 1024 - ratio_b) > close * ratio_b);
        const Mask steep = ~(ratio_a * 1024 >= ratio_b);
        const Mask empty = p_empty | gather_int(&Column::empty, j);
        const Mask opposite =
            (((q_from == p_from) & (q_to == p_to)) & (q_side != p_side)) | (((q_to == p_from) & (q_from == p_to)) & (q_side == p_side));
        const Mask ordinary = ratio_a * 16 >= ratio_b;
        const Mask common_end = (q_from == p_from) | (q_to == p_from) | (q_from == p_to) | (q_to == p_to);
        // The first condition that holds decides, as in finer_start.
        auto pick = [](Mask holds, Lane kind, Mask code) {
            const Mask value = Mask{kind, kind, kind, kind};
            return (holds & value) | (~holds & code);
        };
        Mask code = Mask{lane_tubes, lane_tubes, lane_tubes, lane_tubes};
        code = pick(~ordinary | common_end, lane_bounds, code);
        code = pick(empty | opposite, lane_skip, code);
        code = pick(steep, lane_test, code);
        code = pick(~arcs | near | ~clear, lane_one, code);
        code = pick(unbounded, lane_test, code);
        for (int lane = 0; lane < lanes::width; ++lane) {
            lane_of[at + lane] = static_cast<char>(code[lane]);
            line_a[at + lane] = a[lane];
            line_b[at + lane] = b[lane];
        }
    }
}

// The finer conditions for one pair (i, j), i < j, the first filter kept,
// one at a time: what the row's batches decide (the checking build compares).
[[maybe_unused]] static bool finer_skip(const EdgeShape& p, const EdgeShape& q) {
    RadicalLine line{};
    switch (finer_start(p, q, line)) {
        case Finer::skip:
            return true;
        case Finer::test:
            return false;
        case Finer::tubes:
            if (arcs_cannot_meet(p, q, Ring{p.inner, p.outer}, Ring{q.inner, q.outer}, false)) return true;
            return bounds_skip(p, q, line);
        case Finer::bounds:
            return bounds_skip(p, q, line);
    }
    return false;
}

// The first filter's per-edge bounds in single precision, so that one
// vector register holds four (or eight) pairs: every value translated to
// the drawing's centre, scaled by a power of two to an extent near 1 and
// rounded outwards (a lower bound down, an upper bound up), so that each
// float region holds the double one. Boxes: the region's box (inverted for
// an empty region, unbounded for an unbounded edge). Arcs: the tube's
// annulus about the centre rounded to a float, widened by slop, a bound of
// that rounding (inner below 2^-40 becomes 0, outer at least 2^-40, so that
// no square the filter compares is subnormal).
struct Filter {
    Records<float> x0, x1, y0, y1, cx, cy, outer, inner, slop;
    // All bits set for an arc, none for a straight edge.
    Records<std::int32_t> arc_mask;
    // Else the drawing's extent left the float range: every pair is kept.
    bool usable = false;
};

// Entries past the last edge, so that a vector row can run to a multiple of
// its width: a box of NaN and no arc, never kept.
constexpr int filter_tail = 8;

// The float next to f towards -infinity (down) or +infinity, for a finite
// f, by its bits (nextafter without a library call).
static float float_step(float f, bool down) {
    if (f == 0) return down ? -0x1p-149F : 0x1p-149F;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    // Away from zero when the step goes the way of f's sign.
    const bool away = (f < 0) == down;
    return std::bit_cast<float>(away ? bits + 1 : bits - 1);
}

static float float_down(double v) {
    if (std::isnan(v)) return -INFINITY;
    float f = static_cast<float>(v);
    if (static_cast<double>(f) > v) f = std::isinf(f) ? std::numeric_limits<float>::max() : float_step(f, true);
    return f;
}

static float float_up(double v) {
    if (std::isnan(v)) return INFINITY;
    float f = static_cast<float>(v);
    if (static_cast<double>(f) < v) f = std::isinf(f) ? -std::numeric_limits<float>::max() : float_step(f, false);
    return f;
}

// (v - o) * s, a power of two s: the subtraction rounds once (2^-53 of the
// result, and 2^-1074 where the scaled value is subnormal), bounded here
// with room by 2^-50 relative and 2^-70 absolute.
static float scaled_down(double v, double o, double s) {
    if (std::isinf(v)) return static_cast<float>(v);
    const double t = (v - o) * s;
    return float_down(t - std::fabs(t) * 0x1p-50 - 0x1p-70);
}

static float scaled_up(double v, double o, double s) {
    if (std::isinf(v)) return static_cast<float>(v);
    const double t = (v - o) * s;
    return float_up(t + std::fabs(t) * 0x1p-50 + 0x1p-70);
}

// The extent of the bounded regions and circles of a part of the edges
// (combined over the parts in any order: minima and maxima that skip NaN as
// std::min and std::max do when the running value is never NaN).
struct Extent {
    double lo_x = INFINITY, hi_x = -INFINITY, lo_y = INFINITY, hi_y = -INFINITY;

    void add(const EdgeShape& s) {
        if (s.unbounded) return;
        if (!s.empty) {
            lo_x = std::min(lo_x, s.x0), hi_x = std::max(hi_x, s.x1);
            lo_y = std::min(lo_y, s.y0), hi_y = std::max(hi_y, s.y1);
        }
        if (s.arc) {
            lo_x = std::min(lo_x, s.cx - s.outer), hi_x = std::max(hi_x, s.cx + s.outer);
            lo_y = std::min(lo_y, s.cy - s.outer), hi_y = std::max(hi_y, s.cy + s.outer);
        }
    }
    void add(const Extent& e) {
        lo_x = std::min(lo_x, e.lo_x), hi_x = std::max(hi_x, e.hi_x);
        lo_y = std::min(lo_y, e.lo_y), hi_y = std::max(hi_y, e.hi_y);
    }
};

// The filter's frame: its values are (v - o) * scale, o the drawing's centre.
struct FilterFrame {
    double ox = 0, oy = 0, scale = 1;
    bool usable = false;
};

static FilterFrame frame_of(const Extent& x) {
    FilterFrame frame;
    frame.ox = (x.lo_x + x.hi_x) / 2, frame.oy = (x.lo_y + x.hi_y) / 2;
    const double extent =
        std::max(std::max(x.hi_x - frame.ox, frame.ox - x.lo_x), std::max(x.hi_y - frame.oy, frame.oy - x.lo_y)) *
        (1 + pad);
    int exponent = 0;
    std::frexp(extent, &exponent);
    frame.usable = finite(frame.ox) && finite(frame.oy) && finite(extent) && extent > 0 && exponent > -900 &&
                   exponent < 900;
    if (frame.usable) frame.scale = std::ldexp(1.0, -exponent);
    return frame;
}

// Entry e of every array: an inverted box (an empty region, or no edge at e
// = 0), NaN in the tail (whose comparisons are false even against an
// unbounded edge's box), an unbounded box for an unbounded edge, else the
// edge's region and tube.
static void fill_filter_entry(Filter& f, const FilterFrame& frame, const EdgeShape* shape, std::size_t e, bool tail) {
    const float box_lo = tail ? NAN : INFINITY, box_hi = tail ? NAN : -INFINITY;
    f.x0[e] = f.y0[e] = box_lo;
    f.x1[e] = f.y1[e] = box_hi;
    f.cx[e] = f.cy[e] = f.outer[e] = f.inner[e] = f.slop[e] = 0.0F;
    f.arc_mask[e] = 0;
    if (shape == nullptr) return;
    const EdgeShape& s = *shape;
    const double ox = frame.ox, oy = frame.oy, scale = frame.scale;
    if (s.unbounded) {
        f.x0[e] = f.y0[e] = -INFINITY;
        f.x1[e] = f.y1[e] = INFINITY;
        return;
    }
    if (!s.empty) {
        f.x0[e] = scaled_down(s.x0, ox, scale), f.x1[e] = scaled_up(s.x1, ox, scale);
        f.y0[e] = scaled_down(s.y0, oy, scale), f.y1[e] = scaled_up(s.y1, oy, scale);
    }
    if (s.arc) {
        constexpr double floor = 0x1p-40;
        const double tx = (s.cx - ox) * scale, ty = (s.cy - oy) * scale;
        f.cx[e] = static_cast<float>(tx), f.cy[e] = static_cast<float>(ty);
        // The float centre's distance from the exact scaled one, above
        // the sum of its two coordinates' errors.
        const double slop = (std::fabs(f.cx[e] - tx) + std::fabs(f.cy[e] - ty) +
                             (std::fabs(tx) + std::fabs(ty)) * 0x1p-50 + 0x1p-70) *
                            (1 + pad);
        f.slop[e] = float_up(slop);
        f.outer[e] = float_up(std::max((s.outer * scale + slop) * (1 + pad), floor));
        const double inner = (s.inner * scale - slop) * (1 - pad);
        f.inner[e] = inner >= floor ? float_down(inner) : 0.0F;
        f.arc_mask[e] = -1;
    }
}

// Entry 0 and the tail of the filter's arrays.
static void fill_filter_ends(Filter& f, const FilterFrame& frame, std::size_t edges) {
    fill_filter_entry(f, frame, nullptr, 0, false);
    for (std::size_t e = edges; e < edges + filter_tail; ++e) fill_filter_entry(f, frame, nullptr, e, true);
}

// The float filter's slack on each comparison: above the relative error of
// the few float operations on each side (2^-24 each, eight at most).
constexpr float float_slack = 1 + 0x1p-18F;

// Whether the first filter keeps the pair (i, j): unless the float boxes are
// apart or, for two arcs that are surely not steep (the centres' line within
// the slope 16 of the x axis, whatever the centres' rounding; the rest are
// kept), the float annuli are apart: the disks of the outer radii apart, or
// one disk inside the other's inner one. Each float region holds the double
// one, and each comparison holds with its slack for the exact values. Not
// steep: with S = slop_i + slop_j, which bounds the error of both float
// centres along each axis, 16 |dx| >= |dy| (1 + 2^-18) + 18 S in float
// (four roundings of 2^-24) gives 16 |dx| >= |dy| (1 + 2^-20) for the exact
// scaled differences, so 16 |a| >= |b| for the test's rounded radical line
// (2 (q - p), one unit each): finer_start's beta <= 16.
[[maybe_unused]] static bool filter_keeps(const Filter& f, int i, int j) {
    const bool overlap = f.x1[i] >= f.x0[j] && f.x1[j] >= f.x0[i] && f.y1[i] >= f.y0[j] && f.y1[j] >= f.y0[i];
    const float dx = f.cx[j] - f.cx[i], dy = f.cy[j] - f.cy[i];
    const float d2 = dx * dx + dy * dy;
    const float both = f.outer[i] + f.outer[j];
    const bool far = d2 > both * both * float_slack;
    const float gi = f.inner[i] - f.outer[j], gj = f.inner[j] - f.outer[i];
    const float least = 0x1p-40F;
    const bool inside = (gi > least && d2 * float_slack < gi * gi) || (gj > least && d2 * float_slack < gj * gj);
    const bool steep = std::fabs(dx) * 16 < std::fabs(dy) * float_slack + (f.slop[i] + f.slop[j]) * 18;
    const bool arcs = f.arc_mask[i] != 0 && f.arc_mask[j] != 0;
    return (overlap && !(arcs && (far || inside))) || (arcs && steep);
}
// The first filter's comparisons on W pairs at a time, for the vector types
// of one instruction set: the same float operations in the same order as
// filter_keeps, false on NaN, so the lanes decide as it does.
#define ARC_FILTER_ROW(W, F, SET1, LOAD, ADD, SUB, MUL, AND, OR, ANDNOT, GT, GE, LT, CAST, MASK)                  \
    const F bx0 = SET1(f.x0[i]), bx1 = SET1(f.x1[i]), by0 = SET1(f.y0[i]), by1 = SET1(f.y1[i]);               \
    const F cxi = SET1(f.cx[i]), cyi = SET1(f.cy[i]), outi = SET1(f.outer[i]), ini = SET1(f.inner[i]);        \
    const F slopi = SET1(f.slop[i]), slack = SET1(float_slack), least = SET1(0x1p-40F);                        \
    const F sixteen = SET1(16.0F), eighteen = SET1(18.0F), arci = CAST(f.arc_mask[i]);                         \
    const F magnitude = CAST(0x7fffffff);                                                                      \
    for (; j <= m; j += W) {                                                                                   \
        const F overlap = AND(AND(GE(bx1, LOAD(&f.x0[j])), GE(LOAD(&f.x1[j]), bx0)),                           \
                              AND(GE(by1, LOAD(&f.y0[j])), GE(LOAD(&f.y1[j]), by0)));                          \
        const F dx = SUB(LOAD(&f.cx[j]), cxi), dy = SUB(LOAD(&f.cy[j]), cyi);                                  \
        const F d2 = ADD(MUL(dx, dx), MUL(dy, dy));                                                            \
        const F outj = LOAD(&f.outer[j]);                                                                      \
        const F both = ADD(outi, outj);                                                                        \
        const F far = GT(d2, MUL(MUL(both, both), slack));                                                     \
        const F gi = SUB(ini, outj), gj = SUB(LOAD(&f.inner[j]), outi);                                        \
        const F d2s = MUL(d2, slack);                                                                          \
        const F inside = OR(AND(GT(gi, least), LT(d2s, MUL(gi, gi))), AND(GT(gj, least), LT(d2s, MUL(gj, gj)))); \
        const F steep = LT(MUL(AND(dx, magnitude), sixteen),                                                   \
                           ADD(MUL(AND(dy, magnitude), slack), MUL(ADD(slopi, LOAD(&f.slop[j])), eighteen)));  \
        const F arcs = AND(arci, LOAD(reinterpret_cast<const float*>(&f.arc_mask[j])));                        \
        const F kept = OR(ANDNOT(AND(arcs, OR(far, inside)), overlap), AND(arcs, steep));                      \
        int bits = MASK(kept);                                                                                 \
        for (int lane = 0; lane < W; ++lane) {                                                                 \
            kept_list[count] = j + lane;                                                                       \
            count += bits & 1;                                                                                 \
            bits >>= 1;                                                                                        \
        }                                                                                                      \
    }

#if defined(__x86_64__) && !defined(_WIN32) && (defined(__GNUC__) || defined(__clang__))
// Eight pairs at a time where the processor has AVX (not on Windows, whose
// stack alignment does not hold AVX spills).
#define ARC_FILTER_AVX 1
[[gnu::target("avx")]] static int first_filter_avx(const Filter& f, int i, int m, int* kept_list) {
    int count = 0;
    int j = i + 1;
#define ARC_CAST8(bits) _mm256_castsi256_ps(_mm256_set1_epi32(bits))
#define ARC_GE8(a, b) _mm256_cmp_ps(a, b, _CMP_GE_OQ)
#define ARC_GT8(a, b) _mm256_cmp_ps(a, b, _CMP_GT_OQ)
#define ARC_LT8(a, b) _mm256_cmp_ps(a, b, _CMP_LT_OQ)
    ARC_FILTER_ROW(8, __m256, _mm256_set1_ps, _mm256_loadu_ps, _mm256_add_ps, _mm256_sub_ps, _mm256_mul_ps,
                   _mm256_and_ps, _mm256_or_ps, _mm256_andnot_ps, ARC_GT8, ARC_GE8, ARC_LT8, ARC_CAST8,
                   _mm256_movemask_ps)
#undef ARC_CAST8
#undef ARC_GE8
#undef ARC_GT8
#undef ARC_LT8
    return count;
}
#endif

// The j in (i, m], in increasing order, written to kept_list (returning
// how many; the list has room for filter_tail more): the pairs that
// filter_keeps keeps, four or eight at a time where the processor allows
// (the list is written without branches: an entry is always stored and
// counted only when kept). The tail entries of the filter are never kept.
[[gnu::noinline]] static int first_filter(const Filter& f, int i, int m, int* kept_list) {
    if (!f.usable) {
        for (int j = i + 1; j <= m; ++j) kept_list[j - i - 1] = j;
        return m - i;
    }
#ifdef ARC_FILTER_AVX
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) return first_filter_avx(f, i, m, kept_list);
#endif
    int count = 0;
    int j = i + 1;
#ifdef __SSE2__
    auto cast = [](std::int32_t bits) { return _mm_castsi128_ps(_mm_set1_epi32(bits)); };
    ARC_FILTER_ROW(4, __m128, _mm_set1_ps, _mm_loadu_ps, _mm_add_ps, _mm_sub_ps, _mm_mul_ps, _mm_and_ps, _mm_or_ps,
                   _mm_andnot_ps, _mm_cmpgt_ps, _mm_cmpge_ps, _mm_cmplt_ps, cast, _mm_movemask_ps)
#else
    for (; j <= m; ++j) {
        kept_list[count] = j;
        count += static_cast<int>(filter_keeps(f, i, j));
    }
#endif
    return count;
}
#undef ARC_FILTER_ROW

// An edge with a sort key, and the key as bits ordered as the doubles are.
struct KeyedEdge {
    double key;
    int edge;
};
struct SortKey {
    std::uint64_t bits;
    int edge;
};

// The always tested pairs' working arrays, m + 1 entries each, in the pass's
// memory (a fresh array costs its pages' first touch).
struct AlwaysScratch {
    Records<KeyedEdge> arcs, directions;
    Records<SortKey> keys, other_keys;
    Records<int> start;
};

// Sorts n (key, edge) entries by key (finite doubles; ties in any order): a
// radix sort on the keys' bits, a byte at a time (a byte all keys share is
// skipped), through the two key arrays. A comparison sort of the 5,000
// centres of a large drawing took longer than describing its edges.
static void sort_by_key(KeyedEdge* entries, std::size_t n, SortKey* keyed, SortKey* other) {
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(entries[k].key);
        // Negative doubles reversed below the positive ones.
        keyed[k] = {(bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63), entries[k].edge};
    }
    for (int shift = 0; shift < 64; shift += 8) {
        std::size_t count[257] = {};
        for (std::size_t k = 0; k < n; ++k) ++count[((keyed[k].bits >> shift) & 0xFF) + 1];
        if (n == 0 || count[((keyed[0].bits >> shift) & 0xFF) + 1] == n) continue;
        for (int digit = 0; digit < 256; ++digit) count[digit + 1] += count[digit];
        for (std::size_t k = 0; k < n; ++k) other[count[(keyed[k].bits >> shift) & 0xFF]++] = keyed[k];
        std::swap(keyed, other);
    }
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint64_t bits = keyed[k].bits;
        entries[k] = {std::bit_cast<double>((bits >> 63) != 0 ? bits & ~(std::uint64_t{1} << 63) : ~bits),
                      keyed[k].edge};
    }
}

// Pairs the first filter may drop that are always tested: arcs of one
// circle (found by their centres sorted by x: such centres are less than
// 1e-6 apart in x) and nearly parallel segments (by their directions sorted
// by angle). Listed under the lower edge number, in increasing order. Only
// the edges' ends and circles are read, so that the list can be made while
// the regions are described: an edge without a finite Mag is left out (its
// pairs are all tested), and one the regions find unbounded may be listed
// (its pairs are tested as well: the list adds no pair to be tested).
struct AlwaysTested {
    // The partners of edge i are partner[start[i]] to partner[start[i + 1] - 1].
    Records<int> start;
    std::vector<int> partner;

    std::span<const int> of(int i) const {
        const auto first = partner.begin() + start[static_cast<std::size_t>(i)];
        return {first, partner.begin() + start[static_cast<std::size_t>(i) + 1]};
    }
};

static AlwaysTested always_tested(const Shapes& shapes, AlwaysScratch& scratch) {
    const int m = static_cast<int>(shapes.edge.size()) - 1;
    std::vector<std::pair<int, int>> pairs;
    auto add = [&](int a, int b) { pairs.emplace_back(std::min(a, b), std::max(a, b)); };
    // The arcs by the x of their centres, and the straight edges by angle.
    KeyedEdge* const arcs = scratch.arcs.data;
    KeyedEdge* const directions = scratch.directions.data;
    std::size_t arc_count = 0, direction_count = 0;
    for (int e = 1; e <= m; ++e) {
        const EdgeShape& s = shapes.edge[e];
        if (!finite(s.mag)) continue;
        if (s.arc) {
            arcs[arc_count++] = {s.cx, e};
        } else {
            double angle = std::atan2(s.by - s.ay, s.bx - s.ax);
            if (angle < 0) angle += pi;
            if (angle >= pi) angle -= pi;
            directions[direction_count++] = {angle, e};
        }
    }
    sort_by_key(arcs, arc_count, scratch.keys.data, scratch.other_keys.data);
    for (std::size_t i = 0; i < arc_count; ++i) {
        const EdgeShape& p = shapes.edge[arcs[i].edge];
        for (std::size_t j = i + 1; j < arc_count; ++j) {
            const EdgeShape& q = shapes.edge[arcs[j].edge];
            if (!(q.cx - p.cx <= 2e-6)) break;
            if (one_circle(p, q)) add(arcs[i].edge, arcs[j].edge);
        }
    }
    sort_by_key(directions, direction_count, scratch.keys.data, scratch.other_keys.data);
    const double turn = 0x1p-27;
    const std::size_t n = direction_count;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t step = 1; step < n; ++step) {
            const std::size_t j = (i + step) % n;
            double gap = directions[j].key - directions[i].key;
            if (gap < 0) gap += pi;
            if (!(gap <= turn)) break;
            const int a = directions[i].edge, b = directions[j].edge;
            if (nearly_parallel(shapes.edge[a], shapes.edge[b])) add(a, b);
        }
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    AlwaysTested always;
    always.start = scratch.start;
    const std::size_t starts = static_cast<std::size_t>(m) + 2;
    for (std::size_t i = 0; i < starts; ++i) always.start[i] = 0;
    for (const auto& [a, b] : pairs) ++always.start[static_cast<std::size_t>(a) + 1];
    for (std::size_t i = 1; i < starts; ++i) always.start[i] += always.start[i - 1];
    always.partner.reserve(pairs.size());
    for (const auto& [a, b] : pairs) always.partner.push_back(b);
    return always;
}

[[noreturn]] [[maybe_unused]] static void batch_differs(int i, int j) {
    std::fprintf(stderr, "arc_checker: the fast pass's batch and its one-pair conditions decide edges %d and %d apart\n",
                 i, j);
    std::abort();
}

[[noreturn]] static void skipped_pair_crosses(int i, int j, const PairTest& test) {
    std::fprintf(stderr, "arc_checker: the fast pass skipped edges %d and %d, which the pair test finds %s\n", i, j,
                 test.cross ? "crossing" : "writing a \".\" mark");
    std::abort();
}

// What the rows share: built in the pass's first stages, then only read.
struct PassData {
    const Problem& problem;
    const Drawing& drawing;
    Shapes shapes;
    Filter filter;
    AlwaysTested always;
    Columns columns;
};

// One worker's buffers for its rows, sized once for the drawing. Each entry
// is written before it is read, so the arrays are left uninitialised: a
// fresh process touches only the pages a row uses.
struct RowBuffers {
    // The first filter's pairs of the row (with spare entries for its
    // branch-free writing and a whole last vector of classify_row).
    std::unique_ptr<int[]> kept;
    // The row's lists of places by kind, the radical lines and the bounds of
    // the pairs' own by place.
    std::unique_ptr<int[]> one_list, tube_list, bound_list, test_list;
    std::unique_ptr<char[]> lane_of;
    std::unique_ptr<double[]> line_a, line_b, E_p, E_q;
    // The batches' places they cannot skip, the places to test and the
    // row's pairs to test, each in increasing j.
    std::vector<int> tube_failed, bound_failed, tested_places, row;

    explicit RowBuffers(int m) {
        const std::size_t places = static_cast<std::size_t>(m) + 1 + lanes::width;
        kept = std::make_unique_for_overwrite<int[]>(places + 1 + filter_tail);
        for (auto* list : {&one_list, &tube_list, &bound_list, &test_list}) {
            *list = std::make_unique_for_overwrite<int[]>(places);
        }
        lane_of = std::make_unique_for_overwrite<char[]>(places);
        for (auto* v : {&line_a, &line_b, &E_p, &E_q}) *v = std::make_unique_for_overwrite<double[]>(places);
        // Enough for every pair of a row: no row allocates.
        for (auto* v : {&row, &tube_failed, &bound_failed, &tested_places}) v->reserve(places);
    }
};

// What one row (i, j > i) decides up to its first crossing: that pair's j
// (0 when the row has none), the "." pairs up to it and the row's counts.
struct RowOutcome {
    int crossing = 0;
    int dots = 0;
    FastPassCounts counts;
};

// The pairs (i, j), j > i, in increasing j up to the first crossing: a
// function of i and the shared data alone, so rows can be decided in any
// order and on any thread.
static RowOutcome decide_row(const PassData& data, RowBuffers& b, int i) {
    const Problem& problem = data.problem;
    const Drawing& drawing = data.drawing;
    const Shapes& shapes = data.shapes;
    const int m = problem.edge_count;
    RowOutcome outcome;
    int* const kept = b.kept.get();
    const int kept_count = first_filter(data.filter, i, m, kept);
    const EdgeShape& p = shapes.edge[i];
    const std::span<const int> always_i = data.always.of(i);
    // The finer conditions: classify_row, then the two batches.
    for (int spare = 0; spare < lanes::width; ++spare) kept[kept_count + spare] = 0;
    classify_row(data.columns, i, kept, kept_count, b.lane_of.get(), b.line_a.get(), b.line_b.get());
    // The always tested pairs among the kept ones.
    for (const int j : always_i) {
        const int* at = std::lower_bound(kept, kept + kept_count, j);
        if (at != kept + kept_count && *at == j) b.lane_of[at - kept] = lane_test;
    }
    // The row's lists, written without branches.
    int ones = 0, tubes = 0, bounds = 0, tests = 0;
    for (int k = 0; k < kept_count; ++k) {
        const char kind = b.lane_of[k];
        b.one_list[ones] = k;
        ones += kind == lane_one;
        b.tube_list[tubes] = k;
        tubes += kind == lane_tubes;
        b.bound_list[bounds] = k;
        bounds += kind == lane_bounds;
        b.test_list[tests] = k;
        tests += kind == lane_test;
    }
    // The places of the kept pairs to test: so far those classify_row
    // found; then those finer_start and the batches cannot skip.
    std::vector<int>& tested_places = b.tested_places;
    tested_places.assign(b.test_list.get(), b.test_list.get() + tests);
    // The pairs classify_row leaves, one at a time.
    for (int n = 0; n < ones; ++n) {
        const int k = b.one_list[n];
        RadicalLine line{};
        switch (finer_start(p, shapes.edge[kept[k]], line)) {
            case Finer::skip:
                break;
            case Finer::test:
                tested_places.push_back(k);
                break;
            case Finer::tubes:
                b.tube_list[tubes++] = k;
                break;
            case Finer::bounds:
                b.line_a[k] = line.a, b.line_b[k] = line.b;
                b.bound_list[bounds++] = k;
                break;
        }
    }
    // The batches' padding: the place past the last kept pair, of no edge.
    for (int spare = 0; spare < lanes::width; ++spare) {
        b.tube_list[tubes + spare] = b.bound_list[bounds + spare] = kept_count;
    }
    b.line_a[kept_count] = b.line_b[kept_count] = 0;
    const lanes::Partners tube_partners{&data.columns, kept, b.tube_list.get(), tubes};
    const lanes::Partners bound_partners{&data.columns, kept, b.bound_list.get(), bounds};
    b.tube_failed.clear();
    b.bound_failed.clear();
    tubes_cannot_meet(p, tube_partners, b.tube_failed);
    bounds_of_batch(p, bound_partners, b.line_a.get(), b.line_b.get(), b.E_p.get(), b.E_q.get(), b.bound_failed);
    // The batches' pairs they could not skip, one at a time.
    for (const int k : b.tube_failed) {
        const EdgeShape& q = shapes.edge[kept[k]];
        if (!bounds_skip(p, q, radical_line(p, q))) tested_places.push_back(k);
    }
    for (const int k : b.bound_failed) {
        const EdgeShape& q = shapes.edge[kept[k]];
        if (!arcs_cannot_meet(p, q, ring(p.r, b.E_p[k]), ring(q.r, b.E_q[k]), true)) tested_places.push_back(k);
    }
    std::sort(tested_places.begin(), tested_places.end());
    // The checking build also decides each pair one at a time.
    if (fast_pass_checks_skips()) {
        for (int k = 0; k < kept_count; ++k) {
            const int j = kept[k];
            const bool forced = std::binary_search(always_i.begin(), always_i.end(), j);
            const bool skipped = !std::binary_search(tested_places.begin(), tested_places.end(), k);
            if (!forced && skipped != finer_skip(p, shapes.edge[j])) batch_differs(i, j);
        }
    }
    // The kept pairs the finer conditions cannot skip, merged with the
    // always tested ones.
    for (int& k : tested_places) k = kept[k];
    std::vector<int>& row = b.row;
    row.clear();
    std::set_union(tested_places.begin(), tested_places.end(), always_i.begin(), always_i.end(),
                   std::back_inserter(row));
    // Up to the row's first crossing, in order; with every skipped pair
    // tested as well in the checking build.
    int stop = m;
    int next = i + 1;
    for (const int j : row) {
        if (fast_pass_checks_skips()) {
            for (; next < j; ++next) {
                const PairTest check = edges_cross(problem, drawing, i, next);
                if (check.cross || check.dot) skipped_pair_crosses(i, next, check);
            }
            next = j + 1;
        }
        const PairTest test = edges_cross(problem, drawing, i, j);
        if (test.dot) ++outcome.dots;
        if (test.cross) {
            outcome.crossing = j;
            stop = j;
            break;
        }
    }
    if (fast_pass_checks_skips() && outcome.crossing == 0) {
        for (; next <= m; ++next) {
            const PairTest check = edges_cross(problem, drawing, i, next);
            if (check.cross || check.dot) skipped_pair_crosses(i, next, check);
        }
    }
    // What the row decided up to where it stopped.
    std::int64_t visited_tested = 0;
    for (const int j : row) {
        if (j > stop) break;
        ++visited_tested;
    }
    outcome.counts.kept =
        stop == m ? kept_count : std::upper_bound(kept, kept + kept_count, stop) - kept;
    outcome.counts.tested = visited_tested;
    outcome.counts.skipped = (stop - i) - visited_tested;
    return outcome;
}

// Parts of one stage of the pass, taken in turn by the workers. A part that
// throws still counts as done and marks the work failed, so that no worker
// waits for it or goes on to read what it left unwritten.
class Stage {
public:
    explicit Stage(int parts = 0) : parts_(parts) {}
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    // Before any worker uses the stage.
    void set_parts(int parts) { parts_ = parts; }

    // The parts not yet taken, one at a time.
    template <class Part>
    void take(Part&& part, std::atomic<bool>& failed) {
        for (;;) {
            const int k = next_.fetch_add(1, std::memory_order_relaxed);
            if (k >= parts_) return;
            try {
                part(k);
            } catch (...) {
                failed.store(true, std::memory_order_relaxed);
                finish();
                throw;
            }
            finish();
        }
    }
    // Returns once every part is done (its writes seen with its count),
    // with whether no part failed. The waits are short: the worker yields.
    bool wait(const std::atomic<bool>& failed) const {
        while (done_.load(std::memory_order_acquire) < parts_) std::this_thread::yield();
        return !failed.load(std::memory_order_relaxed);
    }
    template <class Part>
    bool share(Part&& part, std::atomic<bool>& failed) {
        take(part, failed);
        return wait(failed);
    }

private:
    void finish() { done_.fetch_add(1, std::memory_order_acq_rel); }

    int parts_;
    std::atomic<int> next_{0};
    std::atomic<int> done_{0};
};

// The memory of one pass: every per-edge array and the rows' outcomes in one
// block (one allocation: a fresh process pays for each), left uninitialised.
// Where threads share the pass, they touch its pages (prefault, a part each)
// while the caller reads the drawing: a page's first touch costs as much as
// describing a dozen edges.
class PassMemory {
public:
    PassMemory(int m, bool prefault) : m_(m) {
        lay_out();
        block_ = std::make_unique_for_overwrite<std::byte[]>(bytes_ + alignment);
        lay_out();
        pages_ = (bytes_ + page - 1) / page;
        if (prefault) prefault_.set_parts(static_cast<int>((pages_ + pages_per_part - 1) / pages_per_part));
    }
    PassMemory(const PassMemory&) = delete;
    PassMemory& operator=(const PassMemory&) = delete;

    // Touches the pages of one part (writes a zero byte into each).
    void touch(int part) {
        const std::size_t first = static_cast<std::size_t>(part) * pages_per_part;
        const std::size_t last = std::min(pages_, first + pages_per_part);
        for (std::size_t k = first; k < last; ++k) base_[k * page] = std::byte{0};
    }

    Records<EdgeShape> shapes;
    Filter filter;
    Records<Column> columns;
    Records<RowOutcome> outcomes;
    AlwaysScratch always;
    Stage& prefault() { return prefault_; }

private:
    static constexpr std::size_t alignment = 64;
    static constexpr std::size_t page = 4096;
    static constexpr std::size_t pages_per_part = 16;

    template <class T>
    void place(Records<T>& records, std::size_t n) {
        const std::size_t at = (used_ + alignment - 1) / alignment * alignment;
        used_ = at + n * sizeof(T);
        records.count = n;
        records.data = base_ == nullptr ? nullptr : reinterpret_cast<T*>(base_ + at);
    }
    // Places every array: first to count the bytes, then in the block.
    void lay_out() {
        if (block_) {
            const auto address = reinterpret_cast<std::uintptr_t>(block_.get());
            base_ = block_.get() + (alignment - address % alignment) % alignment;
        }
        used_ = 0;
        const std::size_t edges = static_cast<std::size_t>(m_) + 1;
        place(shapes, edges);
        for (auto* v : {&filter.x0, &filter.x1, &filter.y0, &filter.y1, &filter.cx, &filter.cy, &filter.outer,
                        &filter.inner, &filter.slop}) {
            place(*v, edges + filter_tail);
        }
        place(filter.arc_mask, edges + filter_tail);
        place(columns, edges);
        place(outcomes, static_cast<std::size_t>(std::max(m_, 1)));
        place(always.arcs, edges);
        place(always.directions, edges);
        place(always.keys, edges);
        place(always.other_keys, edges);
        place(always.start, edges + 1);
        bytes_ = used_;
    }

    const int m_;
    std::unique_ptr<std::byte[]> block_;
    std::byte* base_ = nullptr;
    std::size_t used_ = 0, bytes_ = 0, pages_ = 0;
    Stage prefault_;
};

// The pass's work, shared by every worker (or done by one): the edges'
// shapes, the filter, the columns and the always tested pairs by parts of
// the edges, then the rows. Every value is the same as when one thread
// builds it in order: each part writes only its own edges' entries, and the
// drawing-wide totals are maxima and minima, the same in any order.
class PassWork {
public:
    PassWork(const Problem& problem, const Drawing& drawing, PassMemory& memory)
        : data_{problem, drawing, {}, {}, {}, {}},
          memory_(memory),
          m_(problem.edge_count),
          parts_((m_ + edges_per_part - 1) / edges_per_part),
          totals_(static_cast<std::size_t>(parts_)),
          extents_(static_cast<std::size_t>(parts_)),
          ends_(parts_),
          regions_(parts_),
          fills_(parts_ + 1),
          always_(1),
          outcomes_(memory.outcomes),
          least_crossing_(m_) {
        data_.shapes.edge = memory.shapes;
        data_.filter = memory.filter;
        data_.columns.edge = memory.columns;
    }

    // One worker's share.
    void work(RowBuffers& buffers) {
        // The pages the team has not touched yet.
        if (!memory_.prefault().share([&](int part) { memory_.touch(part); }, failed_)) return;
        if (!ends_.share([&](int part) { describe_part_ends(part); }, failed_)) return;
        EdgeTotals totals;
        for (const EdgeTotals& t : totals_) {
            totals.mag = std::max(totals.mag, t.mag);
            totals.m_lo = std::min(totals.m_lo, t.m_lo);
        }
        const Margins margins = margins_of(totals);
        // The always tested pairs, the longest part, taken by the first
        // worker here, beside the regions and the filter: they read only
        // what the edges' ends gave (not what the regions write).
        always_.take([&](int) { data_.always = always_tested(data_.shapes, memory_.always); }, failed_);
        if (!regions_.share([&](int part) { describe_part_regions(part, margins); }, failed_)) return;
        Extent extent;
        for (const Extent& e : extents_) extent.add(e);
        const FilterFrame frame = frame_of(extent);
        // The filter and the columns by parts, and their entries of no edge.
        auto fill = [&](int part) {
            if (part < parts_) return fill_part(part, frame);
            data_.shapes.edge[0] = EdgeShape{};
            fill_column(EdgeShape{}, data_.columns.edge[0]);
        };
        if (!fills_.share(fill, failed_)) return;
        if (!always_.wait(failed_)) return;
        decide_rows(buffers);
    }

    // The rows' outcomes in order up to the first crossing.
    CrossingPass outcome(FastPassCounts* counts) const {
        CrossingPass pass;
        FastPassCounts tally;
        for (int i = 1; i <= m_ - 1 && !pass.crossed(); ++i) {
            const RowOutcome& row = outcomes_[static_cast<std::size_t>(i)];
            tally.kept += row.counts.kept;
            tally.tested += row.counts.tested;
            tally.skipped += row.counts.skipped;
            pass.dots += row.dots;
            if (row.crossing != 0) pass.first = i, pass.second = row.crossing;
        }
        if (counts != nullptr) *counts = tally;
        return pass;
    }

private:
    static constexpr int edges_per_part = 256;

    int part_first(int part) const { return part * edges_per_part + 1; }
    int part_last(int part) const { return std::min(m_, (part + 1) * edges_per_part); }

    void describe_part_ends(int part) {
        EdgeTotals& totals = totals_[static_cast<std::size_t>(part)];
        for (int k = part_first(part); k <= part_last(part); ++k) {
            describe_ends(data_.problem, data_.drawing, data_.shapes.edge[k], k, totals);
        }
    }
    void describe_part_regions(int part, const Margins& margins) {
        Extent& extent = extents_[static_cast<std::size_t>(part)];
        for (int k = part_first(part); k <= part_last(part); ++k) {
            describe_region(data_.drawing, data_.shapes.edge[k], k, margins);
            extent.add(data_.shapes.edge[k]);
        }
    }
    void fill_part(int part, const FilterFrame& frame) {
        if (part == 0) {
            data_.filter.usable = frame.usable;
            if (frame.usable) fill_filter_ends(data_.filter, frame, static_cast<std::size_t>(m_) + 1);
        }
        for (int k = part_first(part); k <= part_last(part); ++k) {
            const EdgeShape& shape = data_.shapes.edge[k];
            if (frame.usable) fill_filter_entry(data_.filter, frame, &shape, static_cast<std::size_t>(k), false);
            fill_column(shape, data_.columns.edge[k]);
        }
    }

    // Rows 1 to m - 1, each worker taking the next row in turn and no
    // rows past the least row with a crossing found so far. Every row below
    // the first crossing row is decided (rows are taken in increasing order
    // and the least crossing row found never falls below it), so the
    // outcomes up to it are those of the rows in order, whatever the
    // threads' timing.
    void decide_rows(RowBuffers& buffers) {
        for (;;) {
            const int i = next_row_.fetch_add(1, std::memory_order_relaxed);
            if (i > m_ - 1 || i > least_crossing_.load(std::memory_order_relaxed)) return;
            RowOutcome& row = outcomes_[static_cast<std::size_t>(i)];
            row = decide_row(data_, buffers, i);
            if (row.crossing == 0) continue;
            int least = least_crossing_.load(std::memory_order_relaxed);
            while (i < least && !least_crossing_.compare_exchange_weak(least, i, std::memory_order_relaxed)) {
            }
            return;
        }
    }

    PassData data_;
    PassMemory& memory_;
    const int m_;
    const int parts_;
    std::vector<EdgeTotals> totals_;
    std::vector<Extent> extents_;
    Stage ends_, regions_, fills_, always_;
    std::atomic<bool> failed_{false};
    Records<RowOutcome> outcomes_;
    std::atomic<int> next_row_{1};
    std::atomic<int> least_crossing_;
};

// Threads that share the pass's work, started before the work is ready, so
// that their start-up (their row buffers and the first touch of the pass's
// memory) overlaps the caller's work. Worker w starts workers 2w + 1 and
// 2w + 2 (the caller is worker 0), so that no thread spends long starting
// others. Their one job runs on each of them that is up before the caller
// has ended its own share, in the calling thread's floating-point
// environment (the x87 precision of the pair tests included); a thread the
// system refuses to start (with those it would start), that cannot have its
// buffers or that comes too late leaves its share to the others. The threads
// are detached and share the team's state: the caller waits only for those
// performing the job, never for a thread to end.
class Team {
public:
    using Job = std::function<void(RowBuffers&)>;

    // The threads start as soon as the memory is there (and end if the
    // caller's own buffers cannot be had).
    Team(int workers, int m) : state_(std::make_shared<State>(workers, m)) {
        start_helpers(state_, 0);
        try {
            caller_buffers_.emplace(m);
        } catch (...) {
            end_helpers();
            throw;
        }
    }
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;
    // The state, with the memory, goes with the last thread to let it go
    // (unmapping touched memory while the threads run costs the caller).
    ~Team() { end_helpers(); }

    PassMemory& memory() { return *state_->memory; }
    // Ends the helpers and frees the memory at once (to run the pass again
    // on the caller alone, in the memory it needs).
    void give_up() {
        end_helpers();
        const std::lock_guard<std::mutex> hold(state_->lock);
        state_->memory.reset();
    }
    // job on the caller and on every helper up in time; returns when each
    // has ended it, with the first exception a job threw.
    void run(const Job& job) {
        State& state = *state_;
        {
            const std::lock_guard<std::mutex> hold(state.lock);
            state.job = &job;
            state.released = true;
            state.wake.notify_all();
        }
        perform(state, job, *caller_buffers_);
        close();
        if (state.failure) std::rethrow_exception(state.failure);
    }

private:
    struct State {
        State(int workers_, int m_) : workers(workers_), m(m_), memory(std::make_unique<PassMemory>(m_, true)) {
            have_environment = std::fegetenv(&environment) == 0;
        }
        const int workers;
        const int m;
        // Touched by helpers only while they count as touching.
        std::unique_ptr<PassMemory> memory;
        std::mutex lock;
        std::condition_variable wake;
        std::condition_variable ended;
        // Released: the job is there (or none will be); closed: no helper
        // takes it up, or touches the memory, any more.
        bool released = false;
        std::atomic<bool> closed{false};
        int touching = 0;
        int performing = 0;
        const Job* job = nullptr;
        std::exception_ptr failure;
        std::fenv_t environment{};
        bool have_environment = false;
        // The helpers to join (where they are joined).
        std::vector<std::thread> threads;
    };

    // Linux lets the threads end by themselves: a process's exit runs its
    // handlers while they go on, so one inside the allocator leaves it
    // first. Elsewhere they are joined before the team ends: Windows ends
    // the other threads of an exiting process wherever they are, and one
    // stopped inside the heap's lock would hang the exit.
#ifdef __linux__
    static constexpr bool join_helpers = false;
#else
    static constexpr bool join_helpers = true;
#endif

    void end_helpers() {
        close();
        if (join_helpers) join_all(*state_);
    }
    // No helper takes the job up or touches the memory from now on; waits
    // until those doing either have stopped (a part of the memory's pages at
    // most, or the job).
    void close() {
        State& state = *state_;
        std::unique_lock<std::mutex> hold(state.lock);
        state.closed.store(true, std::memory_order_relaxed);
        state.released = true;
        state.wake.notify_all();
        state.ended.wait(hold, [&] { return state.performing == 0 && state.touching == 0; });
    }
    static void start_helpers(const std::shared_ptr<State>& state, int w) {
        for (int helper = 2 * w + 1; helper <= 2 * w + 2 && helper < state->workers; ++helper) {
            try {
                std::thread thread([state, helper] { serve(state, helper); });
                if (!join_helpers) {
                    thread.detach();
                    continue;
                }
                const std::lock_guard<std::mutex> hold(state->lock);
                state->threads.push_back(std::move(thread));
            } catch (const std::exception&) {
            }
        }
    }
    // Every helper ended (where they are joined): a helper is joined only
    // after it has listed the helpers it started.
    static void join_all(State& state) {
        for (;;) {
            std::thread thread;
            {
                const std::lock_guard<std::mutex> hold(state.lock);
                if (state.threads.empty()) return;
                thread = std::move(state.threads.back());
                state.threads.pop_back();
            }
            if (thread.joinable()) thread.join();
        }
    }
    static void serve(const std::shared_ptr<State>& shared, int w) {
        start_helpers(shared, w);
        State& state = *shared;
        if (state.have_environment) std::fesetenv(&state.environment);
        std::optional<RowBuffers> buffers;
        try {
            buffers.emplace(state.m);
        } catch (const std::bad_alloc&) {
        }
        // The pass's pages while the caller reads the drawing (touching
        // memory cannot fail), unless the team is closed.
        bool touch = false;
        {
            const std::lock_guard<std::mutex> hold(state.lock);
            touch = !state.closed.load(std::memory_order_relaxed);
            if (touch) ++state.touching;
        }
        if (touch) {
            std::atomic<bool> failed{false};
            state.memory->prefault().take(
                [&](int part) {
                    if (!state.closed.load(std::memory_order_relaxed)) state.memory->touch(part);
                },
                failed);
            const std::lock_guard<std::mutex> hold(state.lock);
            if (--state.touching == 0) state.ended.notify_all();
        }
        const Job* job = nullptr;
        {
            std::unique_lock<std::mutex> hold(state.lock);
            state.wake.wait(hold, [&] { return state.released; });
            if (state.closed.load(std::memory_order_relaxed) || !buffers) return;
            job = state.job;
            ++state.performing;
        }
        perform(state, *job, *buffers);
        const std::lock_guard<std::mutex> hold(state.lock);
        if (--state.performing == 0) state.ended.notify_all();
    }
    static void perform(State& state, const Job& job, RowBuffers& buffers) {
        try {
            job(buffers);
        } catch (...) {
            const std::lock_guard<std::mutex> hold(state.lock);
            if (!state.failure) state.failure = std::current_exception();
        }
    }

    std::shared_ptr<State> state_;
    std::optional<RowBuffers> caller_buffers_;
};

}  // namespace detail

int fast_pass_workers(int edge_count) {
    // Below this many pairs a row takes too little time to share.
    constexpr std::int64_t shared_from = 250000;
    const std::int64_t pairs = static_cast<std::int64_t>(edge_count) * (edge_count - 1) / 2;
    if (pairs < shared_from) return 1;
    // Each thread may take 72 MB of address space (its stack, 8 MB, and an
    // allocator's arena, 64 MB, in glibc): under a judging system's limit
    // below 2 GiB the pass keeps to one thread, where the checker alone
    // needs a few MB.
    const std::uint64_t limit = arbiton::memory_limit();
    if (limit != 0 && limit < (std::uint64_t{2} << 30)) return 1;
    // The processors the process may run on (a judging system may bind it
    // to one), where the system says.
    unsigned processors = arbiton::processor_count();
    if (processors == 0) processors = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(processors, 1U, 16U));
}

namespace detail {

// The pass on the team's threads and memory, or on the calling thread alone.
static CrossingPass run_pass(const Problem& problem, const Drawing& drawing, Team* team, FastPassCounts* counts) {
    const int m = problem.edge_count;
    std::optional<PassMemory> own;
    PassMemory& memory = team != nullptr ? team->memory() : own.emplace(m, false);
    PassWork work(problem, drawing, memory);
    if (team != nullptr) {
        team->run([&](RowBuffers& buffers) { work.work(buffers); });
    } else {
        RowBuffers buffers(m);
        work.work(buffers);
    }
    return work.outcome(counts);
}

}  // namespace detail

FastPassTeam::FastPassTeam(int edge_count) : edge_count_(edge_count) {
    const int workers = fast_pass_workers(edge_count);
    if (workers <= 1) return;
    try {
        team_ = std::make_unique<detail::Team>(workers, edge_count);
    } catch (const std::bad_alloc&) {
        // The pass runs on the calling thread alone.
    }
}

FastPassTeam::~FastPassTeam() = default;

CrossingPass fast_crossing_pass(const Problem& problem, const Drawing& drawing, FastPassCounts* counts) {
    FastPassTeam team(problem.edge_count);
    return fast_crossing_pass(problem, drawing, team, counts);
}

CrossingPass fast_crossing_pass(const Problem& problem, const Drawing& drawing, FastPassTeam& team,
                                FastPassCounts* counts) {
    // A team serves one pass, of its own number of edges. Where the team
    // cannot have the memory it needs, its threads and memory are given
    // up and the pass starts again on the calling thread alone, which needs
    // less: sharing never makes a pass fail that one thread would finish.
    std::unique_ptr<detail::Team> threads = std::move(team.team_);
    if (team.edge_count_ != problem.edge_count) threads.reset();
    if (threads) {
        try {
            return detail::run_pass(problem, drawing, threads.get(), counts);
        } catch (const std::bad_alloc&) {
            threads->give_up();
            threads.reset();
        }
    }
    return detail::run_pass(problem, drawing, nullptr, counts);
}

CrossingPass fast_crossing_pass_with(const Problem& problem, const Drawing& drawing, int workers,
                                     FastPassCounts* counts) {
    std::unique_ptr<detail::Team> team;
    if (workers > 1) team = std::make_unique<detail::Team>(workers, problem.edge_count);
    return detail::run_pass(problem, drawing, team.get(), counts);
}

}  // namespace arc
