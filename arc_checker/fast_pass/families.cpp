// The families of arcs over one chord. Notation: for a group over the chord
// A B (A its `from` vertex), M = (A + B) / 2, h = |B - A| / 2, m the unit
// vector from A to B and n the unit normal toward the members' side, all
// exact for the stored A and B; for a point P, s(P) = (P - M).m, d(P) =
// (P - M).n and num(P) = |P - M|^2 - h^2. A stored circle k (centre C_k,
// radius r_k) is written C_k = M + t_k n + e_k m, r_k^2 = h^2 + t_k^2 +
// e_k^2 + rho_k; its power at P is then
//   pow_k(P) = num(P) - 2 t_k d(P) - 2 e_k s(P) - rho_k,
// and at A (s = -h, d = 0) and B: pow_k(A) = 2 e_k h - rho_k, pow_k(B) =
// -2 e_k h - rho_k, so |e_k| <= (|pow_k(A)| + |pow_k(B)|) / (4h) and |rho_k|
// <= (|pow_k(A)| + |pow_k(B)|) / 2. A test point P of member k and an edge
// q has |pow_k(P)| <= T (regions.cpp: for two arcs with beta <= 16, 17062u
// M^2 < 2^-38.9 M^2, M = Mag(k) + Mag(q); for a straight q, E_sa = 2^-40 (3
// Mag(q) + Mag(k))^2 < 2^-36.8 M^2 and 1e-6 / m more inside; T = 2^-34 M^2
// (+ 1e-6 / m) holds both), so
//   |num(P) - 2 t_k d(P)| <= T + (|pow_k(A)| + |pow_k(B)|) (|s(P)| / (2h) + 1/2)   (band)
// and the band bounds t_k through P alone: for d(P) > 0, t_k lies in
// [(num(P) - band) / (2 d(P)), (num(P) + band) / (2 d(P))]. A region of
// points, bounded in a box by intervals of num, d and |s|, thus bounds the
// members it can share a point with: the t of those lie in the intervals
// of box_intervals. Each member's half-plane holds only points with d(P)
// >= -floor (its normal is n up to a few roundings). The computed frame,
// t, num, d and s err by at most 2^-46 of the magnitudes involved, which
// the pads below exceed.
#include "fast_pass/families.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <tuple>
#include <utility>

#include "fast_pass/pair_bounds.h"

namespace arc::detail {

namespace {

// A group needs at least this many members: below it, its pairs are few.
constexpr int min_members = 8;
// Pieces of a region are halved at most this many times.
constexpr int max_depth = 9;

double down(double v) { return v - std::fabs(v) * 0x1p-50 - 0x1p-1060; }
double up(double v) { return v + std::fabs(v) * 0x1p-50 + 0x1p-1060; }

struct Interval {
    double lo, hi;
};

struct BoxPiece {
    double x0, x1, y0, y1;
};

// How a box is bounded: the power bound T of the pairs asked about, and
// either the box's own extent or (for the boundary of a region,
// band_extent > 0) the band of that extent, only where the whole box has d > 0.
struct BoxMode {
    double tube = 0;
    double band_extent = 0;
    // The largest |pow_k(A)| + |pow_k(B)| of the members asked about.
    double ends = 0;
};

// T for the pairs of members of Mag at most members_mag and an arc of
// magnitude mag (m = 0) or a straight edge of squared length m. At least
// 2^-990, far above what the roundings into the subnormal range add
// (regions.cpp, (v)).
double pair_power(double members_mag, double mag, double m) {
    const double M = members_mag + mag;
    const double touch = m > 0 ? 1e-6 / (m * (1 - pad)) : 0;
    return std::max((0x1p-34 * M * M + touch) * (1 + 0x1p-30), 0x1p-990);
}

// The t of the members that can share a point with a box (in up to two
// intervals; count 0 when none can), or false when the box says nothing
// (every member may).
bool box_intervals(const ArcGroup& g, const BoxPiece& b, const BoxMode& mode, Interval out[2], int& count) {
    count = 0;
    const double cxs[2] = {b.x0, b.x1}, cys[2] = {b.y0, b.y1};
    double d_lo = INFINITY, d_hi = -INFINITY, far2 = 0;
    for (const double x : cxs) {
        for (const double y : cys) {
            const double rx = x - g.mx, ry = y - g.my;
            const double d = rx * g.nx + ry * g.ny;
            d_lo = std::min(d_lo, d), d_hi = std::max(d_hi, d);
            far2 = std::max(far2, rx * rx + ry * ry);
        }
    }
    // The nearest point of the box to M.
    const double qx = g.mx - std::clamp(g.mx, b.x0, b.x1), qy = g.my - std::clamp(g.my, b.y0, b.y1);
    const double near2 = qx * qx + qy * qy;
    const double sigma = std::max(std::fabs(b.x0), std::fabs(b.x1)) + std::max(std::fabs(b.y0), std::fabs(b.y1)) +
                         std::fabs(g.mx) + std::fabs(g.my) + g.h;
    const double err_d = 0x1p-44 * sigma, err_num = 0x1p-43 * sigma * sigma;
    d_lo -= err_d, d_hi += err_d;
    const double S = std::sqrt(far2) * (1 + 0x1p-40) + err_d;
    const double h2 = g.h * g.h;
    const double num_lo = near2 - h2 - err_num, num_hi = far2 - h2 + err_num;
    if (!finite(S) || !finite(num_lo) || !finite(num_hi) || !finite(d_lo) || !finite(d_hi)) return false;
    const bool boundary = mode.band_extent > 0;
    if (boundary && !(d_lo > 0)) return false;
    const double floor = (g.floor + g.floor_slope * S) * (1 + 0x1p-30);
    if (d_hi < -floor) return true;
    d_lo = std::max(d_lo, -floor);
    const double extent = boundary ? std::max(S, mode.band_extent) : S;
    const double band = (mode.tube + mode.ends * (extent / (2 * g.h) + 0.5)) * (1 + 0x1p-30);
    const double x_lo = num_lo - band, x_hi = num_hi + band;
    if (!finite(band) || !finite(x_lo) || !finite(x_hi)) return false;
    if (d_lo > 0) {
        const double lo = x_lo / (2 * (x_lo >= 0 ? d_hi : d_lo));
        const double hi = x_hi / (2 * (x_hi >= 0 ? d_lo : d_hi));
        out[count++] = Interval{down(lo), up(hi)};
        return true;
    }
    // The box reaches the chord's line: where d is 0 any t fits a num
    // within the band.
    if (x_lo <= 0 && x_hi >= 0) return false;
    if (x_lo > 0) {
        if (d_hi > 0) out[count++] = Interval{down(x_lo / (2 * d_hi)), INFINITY};
        if (d_lo < 0) out[count++] = Interval{-INFINITY, up(x_lo / (2 * d_lo))};
    } else {
        if (d_hi > 0) out[count++] = Interval{-INFINITY, up(x_hi / (2 * d_hi))};
        if (d_lo < 0) out[count++] = Interval{down(x_hi / (2 * d_lo)), INFINITY};
    }
    return true;
}

// The places of the members with t in [lo, hi] (computed t within t_err)
// among those within.
Places places_in(const ArcGroup& g, const Interval& i, const Places& within) {
    const auto begin = g.t.begin() + within.first, end = g.t.begin() + within.last + 1;
    const auto first = std::lower_bound(begin, end, down(i.lo - g.t_err));
    const auto last = std::upper_bound(first, end, up(i.hi + g.t_err));
    return Places{static_cast<int>(first - g.t.begin()), static_cast<int>(last - g.t.begin()) - 1};
}

// A part of a region, halved until its box keeps no member or the depth runs out.
struct Piece {
    // A segment from (ax, ay) to (bx, by) at parameters [u0, u1], widened;
    // or an annular sector of a cap over angles [u0, u1].
    bool segment;
    double u0, u1;
};

struct Region {
    bool segment;
    // A segment's points from parameter u0 to u1 along it, widened.
    double ax, ay, bx, by, widen, u0, u1;
    Cap cap;
    BoxMode mode;
    // The members asked about.
    Places within;
};

BoxPiece piece_box(const Region& r, double u0, double u1) {
    if (r.segment) {
        const double dx = r.bx - r.ax, dy = r.by - r.ay;
        const double x0 = r.ax + dx * u0, x1 = r.ax + dx * u1, y0 = r.ay + dy * u0, y1 = r.ay + dy * u1;
        return BoxPiece{std::min(x0, x1) - r.widen, std::max(x0, x1) + r.widen, std::min(y0, y1) - r.widen,
                        std::max(y0, y1) + r.widen};
    }
    const Cap& c = r.cap;
    BoxPiece box{INFINITY, -INFINITY, INFINITY, -INFINITY};
    auto add = [&](double x, double y) {
        box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
        box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
    };
    for (const double angle : {u0, u1}) {
        const double cs = std::cos(angle), sn = std::sin(angle);
        add(c.cx + c.inner * cs, c.cy + c.inner * sn);
        add(c.cx + c.outer * cs, c.cy + c.outer * sn);
    }
    // The axis extremes of the outer circle within the angles.
    for (int k = static_cast<int>(std::floor(u0 / (pi / 2))); k * (pi / 2) <= u1; ++k) {
        const double angle = k * (pi / 2);
        if (angle < u0) continue;
        const int quarter = ((k % 4) + 4) % 4;
        const double cs = quarter == 0 ? 1 : quarter == 2 ? -1 : 0, sn = quarter == 1 ? 1 : quarter == 3 ? -1 : 0;
        add(c.cx + c.outer * cs, c.cy + c.outer * sn);
    }
    // cos and sin within a few units, the sums within a unit each.
    const double grow = 0x1p-40 * (std::fabs(c.cx) + std::fabs(c.cy) + c.outer);
    return BoxPiece{box.x0 - grow, box.x1 + grow, box.y0 - grow, box.y1 + grow};
}

bool refine(const ArcGroup& g, const Region& r, double u0, double u1, int depth, bool keep,
            std::vector<Places>* out, int parent_count = 1 << 28);

// The places of the members (among r.within) that can share a point with
// the piece [u0, u1] of a region (a segment, or the exact circle of a cap),
// from the curve itself:
// every point P of the region is P0 + delta, P0 on the curve and |delta| <=
// w (the segment's widening, the annulus's half width), and for the exact
// family circle t, f_t(P) = num(P) - 2 t d(P) = |P - C_t|^2 - r_t^2 gives
// |f_t(P0)| <= |f_t(P)| + 2 |P0 - C_t| w + w^2 with |P0 - C_t| <= S + T
// (S a bound of |P0 - M|, T of the members' |t|). Where d > 0 along the
// piece, t lies in [min F-, max F+], F+- = (num(P0) +- band') / (2 d(P0)),
// whose extremes along a circle or a segment are at the piece's ends or at
// the at most two critical points of that ratio: on a circle, num and d are
// a0 + a1 cos + a2 sin and b0 + b1 cos + b2 sin, and F' = 0 is P cos + Q sin
// = K with P = b0 a2 - A b2, Q = A b1 - b0 a1, K = a1 b2 - a2 b1 (A = a0 +-
// band'); on a segment, num is al u^2 + be u + ga and d is e u + f, and F'
// = 0 is al e u^2 + 2 al f u + (be f - ga e) = 0. The run of places these
// give is then checked at its edges against the condition itself (below).
// None where the whole
// piece lies beyond the members' half-planes; straddles where it comes
// within its error of the chord's line (d <= 0): halves or boxes decide there.
enum class Curve { none, straddles, bounded };

Curve curve_places(const ArcGroup& g, const Region& r, double u0, double u1, Places& places) {
    double w = 0, S = 0;
    double a0 = 0, a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0;
    double lift = 0;  // |M| and the curve's coordinates, for the errors
    if (r.segment) {
        const double vx = r.ax - g.mx, vy = r.ay - g.my, dx = r.bx - r.ax, dy = r.by - r.ay;
        // num = al u^2 + be u + ga, d = e u + f.
        a0 = vx * vx + vy * vy - g.h * g.h;  // ga
        a1 = 2 * (vx * dx + vy * dy);        // be
        a2 = dx * dx + dy * dy;              // al
        b0 = vx * g.nx + vy * g.ny;          // f
        b1 = dx * g.nx + dy * g.ny;          // e
        w = r.widen;
        S = std::max(std::hypot(vx, vy), std::hypot(vx + dx, vy + dy)) * (1 + 0x1p-40);
        lift = std::fabs(r.ax) + std::fabs(r.ay) + std::fabs(r.bx) + std::fabs(r.by);
    } else {
        const Cap& c = r.cap;
        const double rho = (c.inner + c.outer) / 2;
        w = (c.outer - c.inner) / 2 + 0x1p-40 * c.outer;
        const double vx = c.cx - g.mx, vy = c.cy - g.my;
        a0 = vx * vx + vy * vy + rho * rho - g.h * g.h;
        a1 = 2 * rho * vx, a2 = 2 * rho * vy;
        b0 = vx * g.nx + vy * g.ny, b1 = rho * g.nx, b2 = rho * g.ny;
        S = (std::hypot(vx, vy) + rho) * (1 + 0x1p-40);
        lift = std::fabs(c.cx) + std::fabs(c.cy) + rho;
    }
    const double extent = std::max(S + w, r.mode.band_extent);
    // |f_t(P0)| <= band + 2 w (S + |t|) + w^2, so t lies where
    // |num - 2 t d| <= B0 + 2 w |t|, B0 = band + 2 w S + w^2: between the
    // ratios with d - w and d + w for both signs of t.
    const double B0 = (r.mode.tube + r.mode.ends * (extent / (2 * g.h) + 0.5)) * (1 + 0x1p-30) + 2 * w * S + w * w;
    // Points of the piece by their parameter u (a segment) or their direction
    // (c, s) from the circle's centre (a cap, whose piece is the sector of
    // directions from angle u0 to u1).
    struct Spot {
        double c, s;
    };
    auto d_at = [&](const Spot& p, double shift) {
        return r.segment ? (b0 + shift) + b1 * p.c : (b0 + shift) + b1 * p.c + b2 * p.s;
    };
    auto num_at = [&](const Spot& p) { return r.segment ? (a2 * p.c + a1) * p.c + a0 : a0 + a1 * p.c + a2 * p.s; };
    const Spot start = r.segment ? Spot{u0, 0} : Spot{std::cos(u0), std::sin(u0)};
    const Spot stop = r.segment ? Spot{u1, 0} : Spot{std::cos(u1), std::sin(u1)};
    // Whether a direction lies within the sector (a direction at its edge
    // either way: its value is that of the edge's up to the errors below).
    const bool whole = u1 - u0 >= 2 * pi;
    auto in_sector = [&](const Spot& v) {
        if (whole) return true;
        const double after_start = start.c * v.s - start.s * v.c, before_stop = v.c * stop.s - v.s * stop.c;
        if (u1 - u0 <= pi) return after_start >= 0 && before_stop >= 0;
        return after_start >= 0 || before_stop >= 0;
    };
    double d_min = std::min(d_at(start, 0), d_at(stop, 0)), d_max = std::max(d_at(start, 0), d_at(stop, 0));
    if (!r.segment) {
        // The lowest and highest d on the circle, where they lie within the piece.
        const double reach = std::sqrt(b1 * b1 + b2 * b2);
        if (!finite(reach)) return Curve::straddles;
        if (reach > 0) {
            if (in_sector(Spot{-b1 / reach, -b2 / reach})) d_min = std::min(d_min, b0 - reach);
            if (in_sector(Spot{b1 / reach, b2 / reach})) d_max = std::max(d_max, b0 + reach);
        }
    }
    // The errors of num and d as computed here (frame, coefficients, cos
    // and sin), far below these.
    const double size = lift + std::fabs(g.mx) + std::fabs(g.my) + g.h + S;
    const double err_d = 0x1p-40 * size, err_num = 0x1p-39 * size * size;
    if (!finite(d_min) || !finite(d_max) || !finite(B0)) return Curve::straddles;
    const double floor = (g.floor + g.floor_slope * (S + w)) * (1 + 0x1p-30);
    if (d_max + err_d + w < -floor) return Curve::none;
    d_min -= err_d + w;
    if (!(d_min > 0)) return Curve::straddles;
    double lo = INFINITY, hi = -INFINITY;
    for (const double shift : {-w, w}) {
        for (const double sign : {-1.0, 1.0}) {
            // The points to look at: the ends and the ratio's critical points.
            Spot at[4] = {start, stop, start, start};
            int n = 2;
            const double A = a0 + sign * B0, f = b0 + shift;
            if (r.segment) {
                // al e u^2 + 2 al f u + (be f - ga e) = 0.
                // The roots as q / qa and qc / q, q = -(qb + sign(qb) sqrt(disc)) / 2:
                // no cancellation, also where qa is tiny (a segment along the
                // chord's line has e near 0 and one root near -qc / qb).
                const double qa = a2 * b1, qb = 2 * a2 * f, qc = a1 * f - A * b1;
                const double disc = qb * qb - 4 * qa * qc;
                if (disc >= 0) {
                    const double q = -(qb + std::copysign(std::sqrt(disc), qb)) / 2;
                    double roots[2] = {NAN, NAN};
                    if (qa != 0) roots[0] = q / qa;
                    if (q != 0) roots[1] = qc / q;
                    for (const double x : roots) {
                        if (x > u0 && x < u1) at[n++] = Spot{x, 0};
                    }
                }
            } else {
                // P c + Q s = K: the direction (P, Q) turned by +-acos(K / |(P, Q)|).
                const double P = f * a2 - A * b2, Q = A * b1 - f * a1, K = a1 * b2 - a2 * b1;
                const double len = std::sqrt(P * P + Q * Q);
                if (!finite(len)) return Curve::straddles;
                if (len > 0 && std::fabs(K) <= len) {
                    const double cb = P / len, sb = Q / len, cs = K / len, ss = std::sqrt(std::max(0.0, 1 - cs * cs));
                    for (const double turn : {-1.0, 1.0}) {
                        const Spot v{cb * cs - turn * sb * ss, sb * cs + turn * cb * ss};
                        if (in_sector(v)) at[n++] = v;
                    }
                }
            }
            for (int k = 0; k < n; ++k) {
                const double ratio = (num_at(at[k]) + sign * B0) / (2 * d_at(at[k], shift));
                if (sign < 0) lo = std::min(lo, ratio);
                else hi = std::max(hi, ratio);
            }
        }
    }
    // The evaluation's own error, and the extremes between the points
    // looked at (a critical point computed a few units off): far below.
    const double n_max = std::fabs(a0) + std::fabs(a1) + std::fabs(a2) + B0;
    const double d_sum = std::fabs(b0) + std::fabs(b1) + std::fabs(b2) + w;
    const double err = (err_num + 0x1p-40 * n_max) / (2 * d_min) + n_max * (err_d + 0x1p-40 * d_sum) / (2 * d_min * d_min);
    const Interval found{down(lo - err), up(hi + err)};
    if (!finite(found.lo) || !finite(found.hi)) return Curve::straddles;
    places = places_in(g, found, r.within);
    // The places found are checked at their edges against the condition
    // itself, so that no error of the extremes above can lose a member: t is
    // a candidate only if N - 2 t D, whose extremes over the piece are at
    // its ends or where its gradient along it vanishes (on a circle c0 +- |(c1,
    // c2)| in the direction of +-(c1, c2); on a segment the quadratic's
    // vertex), comes within B0 + 2 w |t| of 0; with D > w on the piece that
    // bound falls as t grows (N - 2 t D falls by 2 D per unit of t, the
    // bound rises by 2 w), so the candidates are one run of places, and the
    // run is widened until both its neighbours fail (or the members end).
    auto candidate = [&](double t) {
        const double c0 = a0 - 2 * t * b0, c1 = a1 - 2 * t * b1, c2 = a2 - 2 * t * b2;
        double low = INFINITY, high = -INFINITY;
        auto value = [&](const Spot& p) {
            return r.segment ? (a2 * p.c + c1) * p.c + c0 : c0 + c1 * p.c + c2 * p.s;
        };
        for (const Spot& p : {start, stop}) {
            low = std::min(low, value(p)), high = std::max(high, value(p));
        }
        if (r.segment) {
            if (a2 > 0) {
                const double vertex = -c1 / (2 * a2);
                if (vertex > u0 && vertex < u1) low = std::min(low, value(Spot{vertex, 0}));
            }
        } else {
            const double len = std::sqrt(c1 * c1 + c2 * c2);
            if (len > 0) {
                if (in_sector(Spot{-c1 / len, -c2 / len})) low = std::min(low, c0 - len);
                if (in_sector(Spot{c1 / len, c2 / len})) high = std::max(high, c0 + len);
            }
        }
        // The coefficients' and the evaluation's errors, t's own error (N -
        // 2 t D moves by 2 D per unit of t), far above their roundings.
        const double slack = 0x1p-40 * (std::fabs(c0) + std::fabs(c1) + std::fabs(c2)) + err_num +
                             2 * std::fabs(t) * err_d + 2 * g.t_err * (d_sum + err_d);
        const double limit = B0 + 2 * w * std::fabs(t) + slack;
        return !(low > limit) && !(high < -limit);
    };
    while (places.first > r.within.first && candidate(g.t[static_cast<std::size_t>(places.first) - 1])) --places.first;
    while (places.last < r.within.last && candidate(g.t[static_cast<std::size_t>(places.last) + 1])) ++places.last;
    return Curve::bounded;
}

// The members a region's piece may meet, by exact curves while they narrow
// the members down, else by boxes; as refine, with keep.
bool curve_refine(const ArcGroup& g, const Region& r, double u0, double u1, int depth, bool keep,
                  std::vector<Places>* out, int parent_count = 1 << 28) {
    Places p{};
    const Curve curve = curve_places(g, r, u0, u1, p);
    if (curve == Curve::none) return true;
    if (curve == Curve::straddles) {
        // Halves leave the line; what stays near it the boxes decide (they
        // bound t on both sides of it).
        if (depth >= 8) return refine(g, r, u0, u1, 4, keep, out);
        const double mid = (u0 + u1) / 2;
        const bool first = curve_refine(g, r, u0, mid, depth + 1, keep, out, parent_count);
        if (!first && !keep) return false;
        return curve_refine(g, r, mid, u1, depth + 1, keep, out, parent_count) && first;
    }
    const int count = p.last - p.first + 1;
    if (p.first > p.last) return true;
    // Halving stops where it no longer narrows the members down.
    if (depth >= 20 || (keep && count < 4) || 3 * std::int64_t{count} > 2 * std::int64_t{parent_count}) {
        if (!keep) return false;
        out->push_back(p);
        return true;
    }
    const double mid = (u0 + u1) / 2;
    const bool first = curve_refine(g, r, u0, mid, depth + 1, keep, out, count);
    if (!first && !keep) return false;
    return curve_refine(g, r, mid, u1, depth + 1, keep, out, count) && first;
}

// The members whose t the piece's box leaves possible, refined by halves
// (halves only narrow what a box leaves: a piece's box holds its halves').
// Returns false when a piece at the last depth keeps members (with keep
// set, they are appended to out instead).
bool refine(const ArcGroup& g, const Region& r, double u0, double u1, int depth, bool keep,
            std::vector<Places>* out, int parent_count) {
    Interval found[2];
    int intervals = 0;
    const bool bounded = box_intervals(g, piece_box(r, u0, u1), r.mode, found, intervals);
    Places runs[2];
    int runs_found = 0;
    if (!bounded) {
        runs[runs_found++] = r.within;
    } else {
        for (int k = 0; k < intervals; ++k) {
            const Places p = places_in(g, found[k], r.within);
            if (p.first <= p.last) runs[runs_found++] = p;
        }
    }
    if (runs_found == 0) return true;
    int count = 0;
    for (int k = 0; k < runs_found; ++k) count += runs[k].last - runs[k].first + 1;
    // Halving stops where it no longer narrows the members down.
    if (depth >= max_depth || 3 * std::int64_t{count} > 2 * std::int64_t{parent_count}) {
        if (!keep) return false;
        for (int k = 0; k < runs_found; ++k) out->push_back(runs[k]);
        return true;
    }
    const double mid = (u0 + u1) / 2;
    const bool first = refine(g, r, u0, mid, depth + 1, keep, out, count);
    if (!first && !keep) return false;
    return refine(g, r, mid, u1, depth + 1, keep, out, count) && first;
}

// The angles [from, to] of a cap's annulus that its half-plane leaves
// (cos(angle - phi) >= k / rho for some radius rho of the annulus); false
// when it leaves none.
bool cap_angles(const Cap& c, double& from, double& to) {
    const double phi = std::atan2(c.ny, c.nx);
    double half = pi;
    if (c.k > 0) {
        if (!(c.k <= c.outer)) return false;
        half = std::acos(std::max(-1.0, c.k / c.outer * (1 - 0x1p-40) - 0x1p-40));
    } else if (c.inner > -c.k) {
        half = std::acos(std::max(-1.0, c.k / c.inner * (1 + 0x1p-40) - 0x1p-40));
    }
    half = std::min(pi, half + 0x1p-30);
    from = phi - half, to = phi + half;
    return finite(from) && finite(to);
}

// The region of e's test points with the members of a tier, as a segment
// or a cap (e's annulus with the pairs' T, cut by its half-plane).
bool region_of(const Tier& tier, const EdgeShape& e, Region& r) {
    if (e.unbounded || e.empty) return false;
    r.mode.ends = tier.ends;
    r.within = tier.places;
    if (!e.arc) {
        const double dx = e.bx - e.ax, dy = e.by - e.ay;
        r.mode.tube = pair_power(tier.mag, e.mag, dx * dx + dy * dy);
        r.segment = true;
        r.ax = e.ax, r.ay = e.ay, r.bx = e.bx, r.by = e.by;
        // The test's point is within 2^-51 Mag(s) of the segment's point at
        // its parameter t, which lies in the open range (1e-6, 0.999999):
        // the parts at the end vertices hold none (where a member meets a
        // segment from its chord's end, at the end itself). The piece's own
        // rounding is within a few units of its coordinates.
        r.widen = 0x1p-44 * (e.mag + 1e-300);
        r.u0 = 1e-6 * (1 - 0x1p-30), r.u1 = 0.999999 + 0x1p-60;
        return true;
    }
    r.segment = false;
    r.mode.tube = pair_power(tier.mag, e.mag, 0);
    const double outer = std::sqrt(e.r * e.r + r.mode.tube) * (1 + 4 * unit);
    const double inner = std::sqrt(std::max(0.0, e.r * e.r - r.mode.tube)) * (1 - 4 * unit);
    r.cap = Cap{e.cx, e.cy, inner, outer, e.nx, e.ny, e.k};
    return finite(outer);
}

// A segment from an end V of the chord (not the chord itself), as its
// region r with a tier: on its line P = V + l D (D from V to its other
// end), the exact circle k has
//   pow_k(P) = pow_k(V) + l |D|^2 (l - mu_k),  mu_k = 2 D.(C_k - V) / |D|^2,
// where C_k - V = +-h m + t_k n + e_k m (+ for V = A). A test point X is
// within w of such a P with l in [1e-6 (1 - 2^-20), 1] (r.u0, r.u1 from
// either end) and |pow_k(X)| <= T, so |pow_k(P)| <= B = T + 2 w |P - C_k| +
// w^2 with |P - C_k| <= S + |t_k| + |e_k|; with |pow_k(V)| <= ends, mu_k
// lies within (B + ends) / (l |D|^2) of l, and so
//   t_k D.n in [(lo - dmu) |D|^2 / 2 -+ h D.m - |e_k| |D.m|, (1 + dmu) |D|^2 / 2 -+ h D.m + |e_k| |D.m|]:
// the members with t in that interval (out), whatever the half-planes. The
// frame and D err by a few units of the magnitudes involved, covered by the
// pad (t_k D.n against the computed D.n: |t_k| |D| a few units). False
// when D is nearly along the chord (any t may fit).
bool second_meeting(const ArcGroup& g, const Tier& tier, const EdgeShape& e, const Region& r, Interval& out) {
    const bool at_a = e.from == g.from || e.from == g.to;
    const int v = at_a ? e.from : e.to;
    const double vx = at_a ? e.ax : e.bx, vy = at_a ? e.ay : e.by;
    const double dx = at_a ? e.bx - e.ax : e.ax - e.bx, dy = at_a ? e.by - e.ay : e.ay - e.by;
    // |D|^2 from below and above, and |D| from above.
    const double squares = dx * dx + dy * dy;
    const double len2_lo = squares * (1 - 0x1p-40), len2_hi = squares * (1 + 0x1p-40);
    const double len = std::sqrt(squares) * (1 + 0x1p-40);
    const double dn = dx * g.nx + dy * g.ny, dm = dx * g.ux + dy * g.uy;
    if (!(len2_lo > 0) || !(std::fabs(dn) > 0x1p-30 * len)) return false;
    const double e_abs = tier.ends / (4 * g.h) * (1 + 0x1p-40);
    const double t_abs = std::max(std::fabs(g.t[static_cast<std::size_t>(tier.places.first)]),
                                  std::fabs(g.t[static_cast<std::size_t>(tier.places.last)])) + g.t_err;
    const double wx = at_a ? e.bx : e.ax, wy = at_a ? e.by : e.ay;
    // M is computed within a unit of its coordinates.
    const double S = std::max(std::hypot(vx - g.mx, vy - g.my), std::hypot(wx - g.mx, wy - g.my)) * (1 + 0x1p-40) +
                     0x1p-50 * (std::fabs(g.mx) + std::fabs(g.my));
    const double w = r.widen;
    const double B = (r.mode.tube + 2 * w * (S + t_abs + e_abs) + w * w) * (1 + 0x1p-30);
    const double lo = 1e-6 * (1 - 0x1p-20), hi = 1;
    const double dmu = (B + tier.ends) / (lo * len2_lo) * (1 + 0x1p-30);
    const double side = v == g.from ? 1 : -1;
    const double shift = side * g.h * dm;
    const double spread = e_abs * std::fabs(dm);
    // (lo - dmu) may have either sign: the lower end with either bound of |D|^2.
    const double low = std::min((lo - dmu) * len2_lo, (lo - dmu) * len2_hi) * 0.5 - shift - spread;
    const double high = (hi + dmu) * len2_hi * 0.5 - shift + spread;
    const double err = 0x1p-40 * ((hi + dmu) * len2_hi + g.h * len + spread + t_abs * len);
    if (!finite(low) || !finite(high) || !finite(err)) return false;
    const double a = (low - err) / dn, b = (high + err) / dn;
    out = dn > 0 ? Interval{down(a), up(b)} : Interval{down(b), up(a)};
    return true;
}

bool region_pieces(const ArcGroup& g, const Region& r, bool keep, std::vector<Places>* out) {
    if (r.segment) return curve_refine(g, r, r.u0, r.u1, 0, keep, out);
    double from = 0, to = 0;
    if (!cap_angles(r.cap, from, to)) return true;
    return curve_refine(g, r, from, to, 0, keep, out);
}

// Maxima over a set of members, for the rule of one chord.
struct MemberBounds {
    double x = 0, y = 0, r = 0, r_low = INFINITY, power = 0, t = 0;
    void add(const EdgeShape& s, double t_k) {
        x = std::max(x, std::fabs(s.cx)), y = std::max(y, std::fabs(s.cy));
        r = std::max(r, s.r), r_low = std::min(r_low, s.r);
        power = std::max({power, s.power_from, s.power_to});
        t = std::max(t, std::fabs(t_k));
    }
    void add(const MemberBounds& o) {
        x = std::max(x, o.x), y = std::max(y, o.y), r = std::max(r, o.r), r_low = std::min(r_low, o.r_low);
        power = std::max(power, o.power), t = std::max(t, o.t);
    }
};

// The rule of one chord for every pair of members whose exact t differ by
// at least dt and at most spread, of magnitudes within b, whose first arc
// (the test's p, the lower edge number) has its magnitudes within first
// (and whose radical line is not steep, |b| <= 16 |a|: steep pairs are
// looked at anyway), with every term of the pair rule bounded from the safe
// side (pair_bounds.h). The terms of p alone: the centre and radius in the
// first power bound, t_p in dp, and p's powers at A and B (a block of near
// members as first arcs is not weighed down by the flattest members, whose
// powers there are far larger, when those are the others).
bool same_chord_rule_holds(const ArcGroup& g, const EdgeShape& any, const MemberBounds& first, const MemberBounds& b,
                           double dt, double spread) {
    // power_bounds gives up below these radii.
    if (!(b.r_low >= 0x1p-400) || !(dt > 0)) return false;
    const double ax = any.from == g.from ? any.ax : any.bx, ay = any.from == g.from ? any.ay : any.by;
    const double t_abs = first.t + g.t_err;
    // |e_k| <= (|pow_k(A)| + |pow_k(B)|) / (4h).
    const double e_abs = b.power / (2 * g.h);
    // The largest distance of the two centres, and so of the test's |a|, |b|.
    const double d_max = (spread + 2 * g.t_err + 2 * e_abs) * (1 + 0x1p-40);
    const double u = 1 + 0x1p-36;
    PowerInputs lo{}, hi{};
    hi.x1 = first.x, hi.y1 = first.y, hi.r1 = first.r;
    hi.squares = 2 * (b.r * b.r + b.x * b.x + b.y * b.y) * u;
    hi.abs_a = hi.abs_b = 2 * d_max * u;
    // c at A: a A.x + b A.y + c = pow_p(A) - pow_q(A), and the test's c
    // within 2^-48 of the squares of its own rounding and 2^-48 more added.
    hi.c = (hi.abs_a * (std::fabs(ax) + std::fabs(ay)) + 2 * b.power + 0x1p-47 * hi.squares) * u;
    // The centres differ by dt' n + de m (dt' >= dt, |de| <= 2 e_abs), each
    // coordinate rounded once: |b / a| lies within the slope of n widened
    // by eps; an ordinary pair has beta <= 16 besides.
    const double eps = 2 * e_abs / dt + 0x1p-48;
    const double nx = std::fabs(g.nx), ny = std::fabs(g.ny);
    if (!(nx > eps)) return false;
    const double beta_hi = std::min((ny + eps) / (nx - eps) * u, 16.0) * u;
    lo.beta = std::max(0.0, (ny - eps) / (nx + eps) * (1 - 0x1p-36));
    hi.beta = beta_hi;
    // |a| >= 2 dt (|n.x| - eps), and |c| <= |a| (|A.x| + beta |A.y|) + 2 power.
    const double a_low = 2 * dt * (nx - eps) * (1 - 0x1p-36);
    hi.gamma = (std::fabs(ax) + beta_hi * std::fabs(ay) + (2 * b.power + 0x1p-47 * hi.squares) / a_low) * u;
    double first_bound = 0, second_bound = 0;
    power_terms_of(lo, hi, first_bound, second_bound);
    SameChordTerms terms;
    terms.E_p = first_bound, terms.E_q = second_bound;
    terms.d = dt * (1 - 0x1p-38);
    // |r_q^2 - r_p^2 - d^2| = |2 t_p dt + 2 e_p de + rho_q - rho_p| <= 2 d (|t_p| + |e_p|) + |rho_p| +
    // |rho_q| (|rho_k| <= power), and the test's rounding within 2^-47 of its squares.
    terms.dp = (t_abs + e_abs + b.power / dt + 0x1p-47 * b.r * b.r / dt + 0x1p-48 * d_max) * (1 + 0x1p-36);
    // The first arc's own powers at A and B, the other's within b's.
    terms.p_power_a = terms.p_power_b = first.power;
    terms.q_power_a = terms.q_power_b = b.power;
    terms.chord = chord_length(any);
    // The radical line's direction is m turned by at most atan(eps) <= eps,
    // and |l.x| + |l.y| changes by at most sqrt 2 per radian.
    terms.l1 = (std::fabs(g.ux) + std::fabs(g.uy) + std::numbers::sqrt2 * eps) * (1 + 0x1p-36);
    const double values[] = {terms.E_p, terms.E_q, terms.dp, terms.chord, hi.gamma};
    for (const double v : values) {
        if (!finite(v)) return false;
    }
    return same_chord_ends_hold(terms);
}

// The tiers of a group: runs of places whose largest Mag is at most
// tier_ratio times their smallest. The flattest members of a family have
// circles thousands of times larger than the rest, and with them their
// power bounds (as Mag squared): a region's band for the others need not
// carry theirs.
void make_tiers(ArcGroup& g, const std::vector<EdgeShape>& shapes) {
    constexpr double tier_ratio = 4;
    g.tiers.clear();
    const int n = static_cast<int>(g.edge.size());
    double low = 0;  // the smallest Mag of the last tier
    for (int k = 0; k < n; ++k) {
        const EdgeShape& s = shapes[static_cast<std::size_t>(g.edge[static_cast<std::size_t>(k)])];
        const double ends = (s.power_from + s.power_to) * (1 + 0x1p-40);
        if (!g.tiers.empty()) {
            Tier& last = g.tiers.back();
            const double high = std::max(last.mag, s.mag);
            if (high <= tier_ratio * std::min(low, s.mag)) {
                last.places.last = k;
                low = std::min(low, s.mag), last.mag = high, last.ends = std::max(last.ends, ends);
                continue;
            }
        }
        g.tiers.push_back(Tier{Places{k, k}, s.mag, ends});
        low = s.mag;
    }
}

// For each member, the places of the members the rule of one chord leaves
// to look at with it. The members go in blocks of a few neighbours; beyond
// a block, the others go in runs whose distance from it at most quadruples
// within each run (wider runs cost fewer evaluations of the rule and, on
// nested drawings, leave hardly more pairs than doubling ones), and a run is
// skipped when the rule holds for the block and the run together (their
// maxima, the distance of t from the block to the run's nearest member and
// to its farthest), with the block's members as the pairs' first arcs: a
// member's near places serve only its own row, the pairs in which it is the
// lower edge. A block's members look at the block and the runs it does not
// hold for.
void near_members(ArcGroup& g, const std::vector<EdgeShape>& shapes) {
    const int n = static_cast<int>(g.edge.size());
    auto shape = [&](int k) -> const EdgeShape& {
        return shapes[static_cast<std::size_t>(g.edge[static_cast<std::size_t>(k)])];
    };
    constexpr int block = 4;
    g.near.clear();
    g.near_begin.assign(static_cast<std::size_t>(n), 0);
    g.near_end.assign(static_cast<std::size_t>(n), 1);
    // The rule needs a radical line off the bisector's normal: with the
    // bisector along the y axis every pair is looked at.
    if (!(std::fabs(g.nx) > 0x1p-40)) {
        g.near.push_back(Places{0, n - 1});
        return;
    }
    // Maxima of runs of members: a tree over the places, bottom up, node k
    // over nodes 2k and 2k + 1 and the places at n + k (a maximum needs no
    // order, so n need not be a power of two; the tree's memory is 2n).
    const std::size_t leaves = static_cast<std::size_t>(n);
    std::vector<MemberBounds> tree(2 * leaves);
    for (int k = 0; k < n; ++k) tree[leaves + static_cast<std::size_t>(k)].add(shape(k), g.t[static_cast<std::size_t>(k)]);
    for (std::size_t k = leaves - 1; k >= 1; --k) {
        tree[k] = tree[2 * k];
        tree[k].add(tree[2 * k + 1]);
    }
    auto maxima = [&](int first, int last) {
        MemberBounds b;
        for (std::size_t lo = leaves + static_cast<std::size_t>(first), hi = leaves + static_cast<std::size_t>(last) + 1;
             lo < hi; lo /= 2, hi /= 2) {
            if (lo & 1) b.add(tree[lo++]);
            if (hi & 1) b.add(tree[--hi]);
        }
        return b;
    };
    auto t_at = [&](int k) { return g.t[static_cast<std::size_t>(k)]; };
    // Each place's tier, by its first and last places: runs and tails stop
    // at a tier's edge, so that the flattest members' bounds (large powers at
    // A and B, which the rule divides by the distance of t) never meet the
    // distance of a near run.
    std::vector<int> tier_low(leaves), tier_high(leaves);
    for (const Tier& tier : g.tiers) {
        for (int k = tier.places.first; k <= tier.places.last; ++k) {
            tier_low[static_cast<std::size_t>(k)] = tier.places.first;
            tier_high[static_cast<std::size_t>(k)] = tier.places.last;
        }
    }
    auto low_of = [&](int k) { return tier_low[static_cast<std::size_t>(k)]; };
    auto high_of = [&](int k) { return tier_high[static_cast<std::size_t>(k)]; };
    for (int first = 0, last = 0; first < n; first = last + 1) {
        // A block holds up to `block` neighbours, each next one taken while
        // it is not much farther from the block than the block's own gaps of
        // t, nor much nearer to the members after it than to the block: one
        // far from the rest (the flattest arcs of a family lie far apart)
        // makes a block of its own, whose maxima and distance to the next
        // pass the rule where a block mixing it with near ones would not.
        last = first;
        const double slack = 4 * g.t_err;
        auto gap_after = [&](int k) { return t_at(k + 1) - t_at(k); };
        while (last + 1 < n && last - first + 1 < block) {
            const double gap = gap_after(last);
            if (last > first && !(gap <= 2 * gap_after(last - 1) + slack)) break;
            if (last + 2 < n && !(2 * gap_after(last + 1) + slack >= gap)) break;
            ++last;
        }
        const MemberBounds own = maxima(first, last);
        const int begin = static_cast<int>(g.near.size());
        // Runs of members whose distance from the block at most quadruples within each.
        auto run_end_up = [&](int at) {
            const double reach = t_at(last) + 4 * (t_at(at) - t_at(last)) + g.t_err;
            const int end = static_cast<int>(std::upper_bound(g.t.begin(), g.t.end(), reach) - g.t.begin()) - 1;
            return std::max(at, std::min(end, high_of(at)));
        };
        auto run_end_down = [&](int at) {
            const double reach = t_at(first) - 4 * (t_at(first) - t_at(at)) - g.t_err;
            const int end = static_cast<int>(std::lower_bound(g.t.begin(), g.t.end(), reach) - g.t.begin());
            return std::min(at, std::max(end, low_of(at)));
        };
        // Whether the rule holds for the block and the members at places run,
        // whose t lie dt to spread from the block's.
        auto holds = [&](Places run, double dt, double spread) {
            MemberBounds b = own;
            b.add(maxima(run.first, run.last));
            return same_chord_rule_holds(g, shape(first), own, b, dt, spread);
        };
        // The members of a run the rule does not hold for with the block.
        auto look = [&](Places run, bool upwards) {
            const double dt = (upwards ? t_at(run.first) - t_at(last) : t_at(first) - t_at(run.last)) - 2 * g.t_err;
            if (holds(run, dt, upwards ? t_at(run.last) - t_at(first) : t_at(last) - t_at(run.first))) return true;
            g.near.push_back(run);
            return false;
        };
        // The block's own pairs: their exact t differ by at least the
        // block's smallest computed gap less 2 t_err, at most its width.
        if (last > first) {
            double gap = INFINITY;
            for (int k = first; k < last; ++k) gap = std::min(gap, gap_after(k));
            if (!holds(Places{first, last}, gap - 2 * g.t_err, t_at(last) - t_at(first))) g.near.push_back(Places{first, last});
        }
        // Whether the rule holds for every member from place at outwards,
        // tier by tier.
        auto beyond_up = [&](int at) {
            for (int from = at; from < n; from = high_of(from) + 1) {
                const int to = high_of(from);
                if (!holds(Places{from, to}, t_at(from) - t_at(last) - 2 * g.t_err, t_at(to) - t_at(first))) return false;
            }
            return true;
        };
        auto beyond_down = [&](int at) {
            for (int to = at; to >= 0; to = low_of(to) - 1) {
                const int from = low_of(to);
                if (!holds(Places{from, to}, t_at(first) - t_at(to) - 2 * g.t_err, t_at(last) - t_at(from))) return false;
            }
            return true;
        };
        // Outwards run by run; once all beyond a run that holds hold too, the rest is skipped.
        for (int at = last + 1; at < n;) {
            const int end = run_end_up(at);
            if (look(Places{at, end}, true) && end + 1 < n && beyond_up(end + 1)) break;
            at = end + 1;
        }
        for (int at = first - 1; at >= 0;) {
            const int end = run_end_down(at);
            if (look(Places{end, at}, false) && end > 0 && beyond_down(end - 1)) break;
            at = end - 1;
        }
        for (int k = first; k <= last; ++k) {
            g.near_begin[static_cast<std::size_t>(k)] = begin;
            g.near_end[static_cast<std::size_t>(k)] = static_cast<int>(g.near.size());
        }
    }
}

}  // namespace

std::vector<ArcGroup> find_groups(const std::vector<EdgeShape>& shapes, std::vector<int>& group_of) {
    const int m = static_cast<int>(shapes.size()) - 1;
    group_of.assign(static_cast<std::size_t>(m) + 1, -1);
    std::map<std::tuple<int, int, int>, std::vector<int>> by_chord;
    for (int e = 1; e <= m; ++e) {
        const EdgeShape& s = shapes[static_cast<std::size_t>(e)];
        if (!s.arc || s.unbounded || s.empty || s.from == s.to) continue;
        const bool forward = s.from < s.to;
        by_chord[{std::min(s.from, s.to), std::max(s.from, s.to), forward ? s.side : -s.side}].push_back(e);
    }
    std::vector<ArcGroup> groups;
    for (const auto& [key, members] : by_chord) {
        if (static_cast<int>(members.size()) < min_members) continue;
        ArcGroup g;
        std::tie(g.from, g.to, g.side) = key;
        const EdgeShape& first = shapes[static_cast<std::size_t>(members.front())];
        const bool forward = first.from == g.from;
        const double ax = forward ? first.ax : first.bx, ay = forward ? first.ay : first.by;
        const double bx = forward ? first.bx : first.ax, by = forward ? first.by : first.ay;
        const double len = std::hypot(bx - ax, by - ay);
        if (!(len > 0) || !finite(len)) continue;
        g.mx = (ax + bx) / 2, g.my = (ay + by) / 2;
        g.ux = (bx - ax) / len, g.uy = (by - ay) / len;
        // line_through's normal (a, b) = (A.y - B.y, B.x - A.x) is the left one.
        g.nx = -g.uy * g.side, g.ny = g.ux * g.side;
        g.h = len / 2;
        std::vector<std::pair<double, int>> placed;
        g.x0 = g.y0 = INFINITY, g.x1 = g.y1 = -INFINITY;
        bool usable = true;
        for (const int e : members) {
            const EdgeShape& s = shapes[static_cast<std::size_t>(e)];
            const double t = (s.cx - g.mx) * g.nx + (s.cy - g.my) * g.ny;
            placed.emplace_back(t, e);
            const double size = std::fabs(s.cx) + std::fabs(s.cy) + std::fabs(g.mx) + std::fabs(g.my) + g.h;
            g.t_err = std::max(g.t_err, 0x1p-44 * size);
            g.mag = std::max(g.mag, s.mag);
            g.ends = std::max(g.ends, s.power_from + s.power_to);
            // d(X) >= k + n_k.(c - M) - 4u |X - M| for X in the half-plane.
            const double offset = s.k + (s.nx * (s.cx - g.mx) + s.ny * (s.cy - g.my));
            g.floor = std::max(g.floor, -offset + 0x1p-46 * (std::fabs(s.k) + size));
            g.x0 = std::min(g.x0, s.x0), g.x1 = std::max(g.x1, s.x1);
            g.y0 = std::min(g.y0, s.y0), g.y1 = std::max(g.y1, s.y1);
            usable = usable && finite(t) && finite(g.mag) && finite(g.ends) && finite(g.floor);
        }
        if (!usable) continue;
        g.floor_slope = 0x1p-46;
        g.ends *= 1 + 0x1p-40;
        std::sort(placed.begin(), placed.end());
        for (const auto& [t, e] : placed) {
            g.t.push_back(t);
            g.edge.push_back(e);
        }
        make_tiers(g, shapes);
        near_members(g, shapes);
        // The centres differ by dt n + de m with |de| <= 2 e, e = ends / (4h),
        // each coordinate rounded once: |b| < 16 |a| (with 2^-20 to spare)
        // once dt (16 |n.x| (1 - 2^-20) - |n.y|) > 34 e.
        const double margin = 16 * std::fabs(g.nx) * (1 - 0x1p-20) - std::fabs(g.ny);
        if (margin > 0) {
            g.steep_reach = 34 * (g.ends / (4 * g.h)) / margin * (1 + 0x1p-30) + 2 * g.t_err;
            // Both ends of the window only move up with t.
            const int n = static_cast<int>(g.t.size());
            g.steep.resize(g.t.size());
            for (int k = 0, lo = 0, hi = 0; k < n; ++k) {
                const double t = g.t[static_cast<std::size_t>(k)];
                while (g.t[static_cast<std::size_t>(lo)] < t - g.steep_reach) ++lo;
                while (hi + 1 < n && !(t + g.steep_reach < g.t[static_cast<std::size_t>(hi) + 1])) ++hi;
                g.steep[static_cast<std::size_t>(k)] = Places{lo, hi};
            }
        }
        for (const int e : g.edge) group_of[static_cast<std::size_t>(e)] = static_cast<int>(groups.size());
        groups.push_back(std::move(g));
    }
    return groups;
}

void edge_places(const ArcGroup& g, const EdgeShape& e, std::vector<Places>& out) {
    // The chord itself lies on the line where any t fits.
    if (!e.arc && std::min(e.from, e.to) == g.from && std::max(e.from, e.to) == g.to) {
        out.push_back(Places{0, static_cast<int>(g.t.size()) - 1});
        return;
    }
    const bool from_end = e.from == g.from || e.from == g.to || e.to == g.from || e.to == g.to;
    if (!e.arc && from_end) {
        // Tier by tier: near V every member's tube comes close to the
        // segment, and the flattest members' bounds would widen everyone's.
        for (const Tier& tier : g.tiers) {
            Region r{};
            if (!region_of(tier, e, r)) continue;
            Interval second{};
            if (!second_meeting(g, tier, e, r, second)) {
                region_pieces(g, r, true, &out);
                continue;
            }
            const Places p = places_in(g, second, tier.places);
            if (p.first <= p.last) out.push_back(p);
        }
        return;
    }
    Region r{};
    const Tier everyone{Places{0, static_cast<int>(g.t.size()) - 1}, g.mag, g.ends};
    if (region_of(everyone, e, r)) region_pieces(g, r, true, &out);
}

bool groups_apart(const ArcGroup& g, const Places& members, const ArcGroup& other, const Places& others) {
    // The region holding other's tubes lies, where d' >= 0, between the
    // exact circles of its family with t' = lowest - t_err and highest +
    // t_err widened by the band: |P - C'|^2 <= h'^2 + t_hi^2 + band and >=
    // h'^2 + t_lo^2 - band; the rest of it, where -floor' <= d' < 0 or on
    // the line, lies near A' and B'. The bounds of the t of g over a region
    // in d > 0 take their extremes on its boundary ((num +- band) / (2 d)
    // has no critical point there while band < h^2), and the region is
    // connected: so when every piece of the two circles' arcs and of the
    // boxes at A' and B' keeps no member of g, no point of the region does.
    const double t_lo = other.t[static_cast<std::size_t>(others.first)] - 2 * other.t_err;
    const double t_hi = other.t[static_cast<std::size_t>(others.last)] + 2 * other.t_err;
    const double T = std::max(std::fabs(t_lo), std::fabs(t_hi));
    // Every point of the region is within S_other of M' (|t| + the outer
    // radius, with band < h'^2 / 4).
    const double S_other = 2 * (T + other.h) * (1 + 0x1p-30);
    const double tube = pair_power(g.mag, other.mag, 0);
    const double band = (tube + other.ends * (S_other / (2 * other.h) + 0.5)) * (1 + 0x1p-30);
    // ... and within S of M, for g's band.
    const double S = (std::hypot(other.mx - g.mx, other.my - g.my) + S_other) * (1 + 0x1p-30);
    if (!(band < other.h * other.h / 4) || !finite(S)) return false;
    if (!(tube + g.ends * (S / (2 * g.h) + 0.5) < g.h * g.h / 4)) return false;
    const double size = std::fabs(other.mx) + std::fabs(other.my) + other.h + T;
    const double pad_r = 0x1p-40 * size;
    for (const double t : {t_lo, t_hi}) {
        const double r2 = other.h * other.h + t * t + (t == t_hi ? band : -band);
        if (!(r2 > 0)) return false;
        const double radius = std::sqrt(r2);
        Region r{};
        r.segment = false;
        r.cap = Cap{other.mx + t * other.nx, other.my + t * other.ny, radius * (1 - 0x1p-40) - pad_r,
                    radius * (1 + 0x1p-40) + pad_r, other.nx, other.ny, -t - pad_r};
        r.mode.band_extent = S;
        r.mode.tube = tube;
        r.mode.ends = g.ends;
        r.within = members;
        if (!region_pieces(g, r, false, nullptr)) return false;
    }
    // Near A' and B': |s' -+ h'| <= (band + 2 T floor + floor^2) / h', |d'| <= floor.
    const double floor = (other.floor + other.floor_slope * S_other) * (1 + 0x1p-30);
    const double reach = ((band + 2 * T * floor + floor * floor) / other.h + floor) * (1 + 0x1p-30) + pad_r;
    for (const double side : {-1.0, 1.0}) {
        const double ex = other.mx + side * other.h * other.ux, ey = other.my + side * other.h * other.uy;
        Interval found[2];
        int count = 0;
        BoxMode mode;
        mode.band_extent = S;
        mode.tube = tube;
        mode.ends = g.ends;
        if (!box_intervals(g, BoxPiece{ex - reach, ex + reach, ey - reach, ey + reach}, mode, found, count)) {
            return false;
        }
        for (int k = 0; k < count; ++k) {
            const Places p = places_in(g, found[k], members);
            if (p.first <= p.last) return false;
        }
    }
    return true;
}

}  // namespace arc::detail
