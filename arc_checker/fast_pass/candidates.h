// The candidate finder of the fast crossing pass: for each row i, the edges
// j > i whose pair (i, j) the pair conditions must look at; the finder never
// visits any other pair. Arcs over one chord on one side, where there are
// many, form groups (families.h): a group's members are found by their
// places in its order, from the region of the other edge, and two groups
// whose regions lie between each other's members have no pair to look at.
// The other edges' pairs are found by their boxes' places along each axis,
// as bit sets of edges. Pairs the regions do not bound (always tested,
// unbounded, steep) are added by their own lists.
#pragma once

#include <cstdint>
#include <vector>

#include "fast_pass/families.h"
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
    // Edges without a bounded box that every row tests (unbounded ones), in increasing order.
    std::vector<int> unbounded;
    // The listed partners of edge i above it: pairs always tested (arcs of
    // one circle, nearly parallel segments), steep pairs, and pairs of an
    // edge with members of a group found by the group's order:
    // partner[start[i]] to partner[start[i + 1] - 1].
    std::vector<int> start, partner;
    // The groups, each edge's group (-1: none) and place in it, and the
    // edges outside every group.
    std::vector<ArcGroup> groups;
    std::vector<int> group_of, place_of;
    EdgeBits loose;
};

Candidates find_candidates(const std::vector<EdgeShape>& shapes);

// The row's candidates j > i: listed, in increasing order without repeats,
// the partners by a group's order, the row's own group's members near it,
// steep pairs (steep_arcs), pairs always tested and pairs with an unbounded
// edge; and where boxed is set, boxes (c.words words) the j outside every
// group whose boxes may overlap box i, for the filter.
struct RowCandidates {
    std::vector<int> listed;
    bool boxed = false;
    EdgeBits boxes;
};
void row_candidates(const Candidates& c, const std::vector<EdgeShape>& shapes, int i, RowCandidates& row);

}  // namespace arc::detail
