// The fast crossing pass's first look at a row: a filter in single precision
// over the regions' boxes and the arcs' tubes (regions.h), each rounded
// outwards so that it holds the double region, 64 partners at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "fast_pass/regions.h"

namespace arc::detail {

// The filter's per-edge bounds in single precision (so that a vector
// register holds four or eight pairs where the compiler makes the row's loop
// vector code): every value translated to
// the drawing's centre, scaled by a power of two to an extent near 1 and
// rounded outwards (a lower bound down, an upper bound up), so that each
// float region holds the double one. Boxes: the region's box (inverted for
// an empty region, unbounded for an unbounded edge). Arcs: the tube's
// annulus about the centre rounded to a float, widened by slop, a bound of
// that rounding (inner below 2^-40 becomes 0, outer at least 2^-40, so that
// no square the filter compares is subnormal).
struct Filter {
    std::vector<float> x0, x1, y0, y1, cx, cy, outer, inner, slop;
    // All bits set for an arc, none for a straight edge.
    std::vector<std::int32_t> arc_mask;
    // Else the drawing's extent left the float range: every pair is kept.
    bool usable = false;
};

// The filter of the edges outside every group (group_of[e] < 0; the others,
// whose pairs the groups' orders find, are never kept).
Filter build_filter(const std::vector<EdgeShape>& shapes, const std::vector<int>& group_of);

// Whether the filter keeps the pair (i, j).
bool filter_keeps(const Filter& f, int i, int j);

}  // namespace arc::detail
