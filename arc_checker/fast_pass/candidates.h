// The candidate finder of the fast crossing pass: for each row i, the edges
// j > i whose pair (i, j) the pair conditions must look at. Every other pair
// has regions whose boxes are apart, which the pair test cannot report
// (regions.cpp), so the finder never visits it: it works on the boxes'
// places along each axis as bit sets of edges.
#pragma once

#include <cstdint>
#include <vector>

#include "fast_pass/regions.h"

namespace arc::detail {

// A set of edge numbers 0..edge_count, one bit each, in 64-bit words.
using EdgeBits = std::vector<std::uint64_t>;

struct Candidates {
    int edge_count = 0;
    int words = 0;
    // Each axis is cut into slabs; a box's ends fall into slabs by a
    // monotone map, so boxes that overlap have slab ranges that overlap.
    int slabs = 1;
    double x_low = 0, x_scale = 0, y_low = 0, y_scale = 0;
    // Slab by slab (words each): the edges whose box starts in a slab at
    // most s, and whose box ends in a slab at least s, along x and y.
    EdgeBits x_start_le, x_end_ge, y_start_le, y_end_ge;
    // Edges without a bounded box that every row tests (unbounded ones).
    EdgeBits everywhere;
    // The always tested partners of edge i under it (arcs of one circle,
    // nearly parallel segments): partner[start[i]] to partner[start[i + 1] - 1].
    std::vector<int> start, partner;
    // The arcs with finite bounds by their centres' x, for the steep pairs,
    // and the widest gap in x a steep pair can have.
    std::vector<double> arc_x;
    std::vector<int> arc_edge;
    double steep_reach = 0;
};

Candidates find_candidates(const std::vector<EdgeShape>& shapes);

// The row's candidates, each set of c.words words: boxes the j > i whose
// boxes may overlap box i, steep the j > i of steep pairs (steep_arcs), and
// forced the j > i of pairs that are always tested or have an unbounded edge.
struct RowCandidates {
    EdgeBits boxes, steep, forced;
};
void row_candidates(const Candidates& c, const std::vector<EdgeShape>& shapes, int i, RowCandidates& row);

}  // namespace arc::detail
