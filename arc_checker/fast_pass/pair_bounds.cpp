// The pair conditions of the fast crossing pass. Each skip is a necessary
// condition for the pair test to report a crossing or a "." mark, stated
// over its code in terms of the regions of regions.cpp (the notation and
// the bounds SS, SA, AA there).
#include "fast_pass/pair_bounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/geometry.h"

namespace arc::detail {

// The regions' boxes are apart.
static bool boxes_apart(const EdgeShape& p, const EdgeShape& q) {
    return p.x1 < q.x0 || q.x1 < p.x0 || p.y1 < q.y0 || q.y1 < p.y0;
}

// Two straight edges whose directions make an angle with sine below about
// 2^-30: the general-position argument does not hold for them.
bool nearly_parallel(const EdgeShape& p, const EdgeShape& q) {
    const double dxa = p.bx - p.ax, dya = p.by - p.ay;
    const double dxb = q.bx - q.ax, dyb = q.by - q.ay;
    const double det = dxa * dyb - dxb * dya;
    const double norms = std::sqrt((dxa * dxa + dya * dya) * (dxb * dxb + dyb * dyb));
    return !(std::fabs(det) > 0x1p-29 * norms);
}


RadicalLine radical_line(const EdgeShape& p, const EdgeShape& q) {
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

bool steep_arcs(const EdgeShape& p, const EdgeShape& q) {
    const RadicalLine line = radical_line(p, q);
    return !(std::fabs(line.a) * 16 >= std::fabs(line.b));
}

// arc_crosses_arc's one-circle condition, exactly as it evaluates it.
bool one_circle(const EdgeShape& p, const EdgeShape& q) {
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

// The inputs of the power bounds of two arcs, and the bounds themselves
// (pair_bounds.h): an evaluation of the same double operations in the same
// order for one pair, where lo and hi are the same, and an upper bound over
// a set of pairs where hi holds every pair's inputs from above and lo.beta
// every pair's beta from below (each rounding is monotone, so the whole is).
void power_terms_of(const PowerInputs& lo, const PowerInputs& hi, double& first, double& second) {
    using R = double;
    const double up = 1 + 0x1p-20;  // magnitudes evaluated in double, rounded up
    const R x1 = hi.x1, y1 = hi.y1, r1 = hi.r1, beta = hi.beta, gamma = hi.gamma, c = hi.c, squares = hi.squares;
    const R qa = (beta * beta + 1) * up;
    const R qb = 2 * (beta * gamma + x1 * beta + y1) * up;
    const R qc = (gamma * gamma + 2 * x1 * gamma + x1 * x1 + y1 * y1 + r1 * r1) * up;
    const R disc = (qb * qb + 4 * qa * qc) * up;
    const R inverse_qa = up / ((lo.beta * lo.beta + 1) * up);
    const R y = (qb + std::sqrt(disc)) * inverse_qa * 0.5 * up;
    const R x = (gamma + beta * y) * up;
    const R root = 0x1p-51 * disc * inverse_qa * 0.25 + 0x1p-52 * y * (2.01 * qa * y + qb);
    const R coefficients = 0x1p-52 * qa * y * y + (0x1p-53 + 0x1p-59) * qb * y + (0x1p-53 + 0x1p-58) * qc;
    const R x_error = 0x1p-52 * x + 0x1p-63 * beta * y;
    const R moved = x_error * (2 * (x + x1) + x_error);
    first = 2 * (root + coefficients + moved) * up;
    const R off_line = hi.abs_a * x_error + 0x1p-52 * (hi.abs_a * x + hi.abs_b * y) + 0x1p-53 * c + 0x1p-61 * squares;
    second = first + 2 * off_line * up;
}

// The power bounds' inputs for circles p (pcx, pcy, pr) and q and the line's a and b.
static void power_terms(double pcx, double pcy, double pr, double qcx, double qcy, double qr, double line_a,
                        double line_b, double& first, double& second) {
    const double up = 1 + 0x1p-20;
    PowerInputs in;
    // c as the test forms it, bounded through its double evaluation.
    in.squares = qr * qr + pr * pr + pcx * pcx + qcx * qcx + pcy * pcy + qcy * qcy;
    in.c = std::fabs((((qr * qr - pr * pr) + pcx * pcx) - qcx * qcx) + pcy * pcy - qcy * qcy) + 0x1p-48 * in.squares;
    in.x1 = std::fabs(pcx), in.y1 = std::fabs(pcy), in.r1 = pr;
    const double inverse_a = up / std::fabs(line_a);
    in.beta = std::fabs(line_b) * inverse_a * up, in.gamma = in.c * inverse_a * up;
    in.abs_a = std::fabs(line_a), in.abs_b = std::fabs(line_b);
    power_terms_of(in, in, first, second);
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
// sqrt(L^2/4 - Em - E1) = T. So X - Z is a part of at most T along R and
// parts of at most w and max(wA, wB) normal to it; with l the unit
// direction of R, a length along R or normal to it has L1 length |l.x| +
// |l.y| (at most sqrt 2) times its own, so the L1 distance is at most
// (|l.x| + |l.y|) (w + T + max(wA, wB)): below 0.999e-6, the test drops X as
// points_close to a vertex (the argument is exact; only its evaluation
// rounds, each term a few units, covered by the pads). A failed or
// non-finite bound skips nothing.
double chord_length(const EdgeShape& p) {
    const double abx = p.bx - p.ax, aby = p.by - p.ay;
    return std::sqrt(abx * abx + aby * aby) * (1 - pad);
}

bool same_chord_ends_hold(const SameChordTerms& in) {
    const double d = in.d;
    if (!(d > 0)) return false;
    const double up = 1 + pad, down = 1 - pad;
    const double inverse_2d = up / (2 * d);
    const double dp = in.dp;
    const double w = (in.E_p + in.E_q) * inverse_2d * up;
    const double wa = (in.p_power_a + in.q_power_a) * inverse_2d * up;
    const double wb = (in.p_power_b + in.q_power_b) * inverse_2d * up;
    const double e1 = (in.E_p + w * w + 2 * w * dp) * up;
    const double ea = (in.p_power_a + wa * wa + 2 * wa * dp) * up;
    const double eb = (in.p_power_b + wb * wb + 2 * wb * dp) * up;
    const double em = std::max(ea, eb);
    const double l = (in.chord - (wa + wb) * up) * down;
    if (!(l > 0) || !(l * l * down > (ea + eb) * up)) return false;
    const double rest = (l * l * 0.25 * down - (em + e1) * up) * down;
    if (!(rest > 0)) return false;
    const double t = (e1 + em) * up / (std::sqrt(rest) * down) * up;
    const double reach = (w + t + std::max(wa, wb)) * up * std::min(in.l1, std::numbers::sqrt2) * up;
    return reach < 0.999e-6;
}

static bool same_chord_points_at_ends(const EdgeShape& p, const EdgeShape& q, const PowerBounds& E) {
    const bool same_way = p.from == q.from;
    const double dx = q.cx - p.cx, dy = q.cy - p.cy;
    const double d2 = dx * dx + dy * dy;
    SameChordTerms in;
    in.E_p = E.p, in.E_q = E.q;
    in.d = std::sqrt(d2) * (1 - pad);
    const double up = 1 + pad;
    in.dp = (std::fabs(q.r * q.r - p.r * p.r - d2) + 0x1p-48 * (q.r * q.r + p.r * p.r + d2)) * (up / (2 * in.d)) * up;
    in.p_power_a = p.power_from, in.p_power_b = p.power_to;
    in.q_power_a = same_way ? q.power_from : q.power_to;
    in.q_power_b = same_way ? q.power_to : q.power_from;
    in.chord = chord_length(p);
    // The radical line is normal to the exact centre difference (dx, dy):
    // |l.x| + |l.y| = (|dx| + |dy|) / |(dx, dy)|, each rounded difference
    // within u of the exact one.
    in.l1 = d2 > 0 ? (std::fabs(dx) + std::fabs(dy)) / std::sqrt(d2) * (1 + pad) : std::numbers::sqrt2;
    return same_chord_ends_hold(in);
}

// Where the first conditions leave a pair (i, j), i < j, before the two
// costly steps: skipped, tested, or on to the tube test of two arcs (then
// to the pair's own bounds) or straight to those bounds.
enum class Finer { skip, test, tubes, bounds };

// Two arcs whose tubes' annuli are apart: the disks of the outer radii apart,
// or one inside the other's inner disk. For beta <= 16 every test point lies
// in both annuli (regions.cpp), so no point exists. With d2 the double sum
// of squares of the rounded centre differences (within 4u of the exact d^2)
// and the radii sums and differences rounded once, the pad of 2^-40 on each
// comparison holds it for the exact values.
static bool tubes_apart(const EdgeShape& p, const EdgeShape& q) {
    const double dx = q.cx - p.cx, dy = q.cy - p.cy;
    const double d2 = dx * dx + dy * dy;
    const double both = p.outer + q.outer;
    if (d2 > both * both * (1 + pad)) return true;
    const double gp = p.inner - q.outer, gq = q.inner - p.outer;
    return (gp > 0 && d2 * (1 + pad) < gp * gp) || (gq > 0 && d2 * (1 + pad) < gq * gq);
}

// Two straight edges with a common end vertex V, not nearly parallel: their
// lines meet only at V, where the exact parameter of each segment is 0 or 1.
// By (SS) the computed t is within 2^-33 + 2^-62.5 |e| |dB| / |det| of it,
// and |det| >= 2^-30 |dA| |dB|, |e| <= |dA| + |dB|: within 2^-33 + 2^-32.5
// (1 + |dB| / |dA|), below 0.999e-6 while |dB| <= 4096 |dA|, so t stays out
// of the open range (1e-6, 0.999999) and the test reports nothing.
static bool segments_meet_only_at_end(const EdgeShape& p, const EdgeShape& q) {
    const bool common = p.from == q.from || p.from == q.to || p.to == q.from || p.to == q.to;
    if (!common) return false;
    const double la = (p.bx - p.ax) * (p.bx - p.ax) + (p.by - p.ay) * (p.by - p.ay);
    const double lb = (q.bx - q.ax) * (q.bx - q.ax) + (q.by - q.ay) * (q.by - q.ay);
    // Squared lengths within 2^24 of each other, with room for their roundings.
    return la > 0 && lb > 0 && finite(la) && finite(lb) && lb <= 0x1p+23 * la && la <= 0x1p+23 * lb;
}

// The conditions for a pair up to the tube test; line is set for two arcs.
// Test for the pairs that are always tested.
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
        if (ordinary && tubes_apart(p, q)) return Finer::skip;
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
    if (boxes_apart(p, q)) return Finer::skip;
    return segments_meet_only_at_end(p, q) ? Finer::skip : Finer::test;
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

// Whether the pair (i, j), i < j, of edges p and q is skipped: a stated
// necessary condition for the pair test to report a crossing or a "." mark
// fails for it.
bool pair_skipped(const EdgeShape& p, const EdgeShape& q) {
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
}  // namespace arc::detail
