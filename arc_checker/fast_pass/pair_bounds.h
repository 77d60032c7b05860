// The fast crossing pass's conditions on one pair of edges: each is a
// necessary condition for the pair test to report a crossing (or a "."
// mark), derived above its code in pair_bounds.cpp from the edges' regions
// (regions.h); a pair for which one fails is skipped.
#pragma once

#include "fast_pass/regions.h"

namespace arc::detail {

// The regions' boxes are apart.
bool boxes_apart(const EdgeShape& p, const EdgeShape& q);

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

// Whether the pair (i, j), i < j, of edges p and q is skipped: a stated
// necessary condition for the pair test to report a crossing or a "." mark
// fails for it.
bool pair_skipped(const EdgeShape& p, const EdgeShape& q);

}  // namespace arc::detail
