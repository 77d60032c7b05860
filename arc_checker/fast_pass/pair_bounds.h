// The fast crossing pass's conditions on one pair of edges: each is a
// necessary condition for the pair test to report a crossing (or a "."
// mark), derived above its code in pair_bounds.cpp from the edges' regions
// (regions.h); a pair for which one fails is skipped.
#pragma once

#include <numbers>

#include "fast_pass/regions.h"

namespace arc::detail {

// Two straight edges whose directions make an angle with sine below about
// 2^-30: the general-position argument does not hold for them (always tested).
bool nearly_parallel(const EdgeShape& p, const EdgeShape& q);

// Two arcs that arc_crosses_arc takes as one circle (always tested: the
// only pairs that write "." marks).
bool one_circle(const EdgeShape& p, const EdgeShape& q);

// The coefficients a and b of the radical line of the circles of p (first)
// and q, as arc_crosses_arc forms them.
struct RadicalLine {
    double a;
    double b;
};
RadicalLine radical_line(const EdgeShape& p, const EdgeShape& q);

// Two arcs whose radical line is steep, |b| > 16 |a| as the test forms a and
// b: the regions' boxes do not bound their test points, so such pairs are
// found by their centres, not by their boxes.
bool steep_arcs(const EdgeShape& p, const EdgeShape& q);

// The inputs of the two power bounds of arc_crosses_arc's points (see
// pair_bounds.cpp): |pcx|, |pcy|, pr of the test's first circle, beta and
// gamma (|b/a|, |c/a|), |a|, |b|, c and the sum of the six squares.
struct PowerInputs {
    double x1, y1, r1, beta, gamma, abs_a, abs_b, c, squares;
};
// first (for p) and second (for q). For one pair lo and hi are its inputs;
// for a set of pairs, hi bounds every input from above and lo.beta bounds
// beta from below, and the results bound every pair's from above.
void power_terms_of(const PowerInputs& lo, const PowerInputs& hi, double& first, double& second);

// The terms of the rule for two arcs over one chord (same_chord_ends_hold):
// the power bounds, the centres' distance d (rounded down), the first
// centre's distance from the radical line (rounded up), the powers of the
// chord's ends A and B for both circles, and the chord's length (rounded down).
struct SameChordTerms {
    double E_p, E_q, d, dp, p_power_a, p_power_b, q_power_a, q_power_b, chord;
    // At least |l.x| + |l.y| for the unit direction l of the exact radical
    // line (at most sqrt 2): an L1 length over its Euclidean one.
    double l1 = std::numbers::sqrt2;
};
// The chord's length as the rule takes it.
double chord_length(const EdgeShape& p);
// Whether every test point of the pair lies within 1e-6 of an end of the
// chord (where the test drops it). Monotone: terms that bound a pair's from
// the safe side (all larger, d and chord smaller) hold only if the pair's do.
bool same_chord_ends_hold(const SameChordTerms& terms);

// Whether the pair (i, j), i < j, of edges p and q is skipped: a stated
// necessary condition for the pair test to report a crossing or a "." mark
// fails for it.
bool pair_skipped(const EdgeShape& p, const EdgeShape& q);

}  // namespace arc::detail
