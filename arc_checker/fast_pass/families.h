// Arcs over one chord on one side of it, as a family of circles through the
// chord's ends: each member is placed by one number, the position t of its
// centre along the chord's bisector, and the members whose tubes a region
// of the plane may meet have their t in ranges that the region's extent
// gives. The candidate finder asks here which members of a group a region
// may meet, and which pairs of one group need a look at all.
#pragma once

#include <vector>

#include "fast_pass/regions.h"

namespace arc::detail {

// A run of members by their places in the group's order.
struct Places {
    int first;
    int last;
};

// A run of a group's members of like magnitude: their largest Mag and
// their largest |pow_k(A)| + |pow_k(B)| (families.cpp).
struct Tier {
    Places places;
    double mag, ends;
};

struct ArcGroup {
    // The chord's vertices (from < to) and the members' side of the line
    // from `from` to `to` (+1 left, -1 right).
    int from = 0, to = 0, side = 0;
    // The frame: M the chord's midpoint, (ux, uy) along the chord from
    // `from` to `to`, (nx, ny) its normal toward the members' side, h half
    // the chord's length.
    double mx = 0, my = 0, ux = 0, uy = 0, nx = 0, ny = 0, h = 0;
    // The members in increasing t, and their t as computed.
    std::vector<int> edge;
    std::vector<double> t;
    // A bound of the error of every computed t.
    double t_err = 0;
    // The members in tiers, in increasing t.
    std::vector<Tier> tiers;
    // For every member k and every test point P of its pairs within its
    // half-plane: |num(P) - 2 t_k d(P)| <= T + ends (|s(P)| / (2h) + 1/2)
    // (T of the pair from mag, the members' largest Mag), and d(P) >=
    // -(floor + floor_slope |P - M|) (families.cpp).
    double mag = 0, ends = 0, floor = 0, floor_slope = 0;
    // The box of all members' regions.
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // The members the rule of one chord leaves to look at with the member at
    // place k where k's edge is the pair's lower one (its row): the runs
    // near[near_begin[k]] to near[near_end[k] - 1] (every other such pair of
    // the group is skipped by it).
    std::vector<Places> near;
    std::vector<int> near_begin, near_end;
    // Two members whose computed t differ by more than this have a radical
    // line that is not steep (infinity: any two may have one).
    double steep_reach = INFINITY;
    // Where steep_reach is finite, the members within it of the member at
    // place k (its own place included): steep[k].
    std::vector<Places> steep;
};

// A part of the plane that holds the test points of an edge: its region's
// box parts are described by these.
struct Cap {
    // The annulus inner <= |X - c| <= outer cut by n.(X - c) >= k (n a unit vector).
    double cx, cy, inner, outer, nx, ny, k;
};

// The groups of a drawing: the arcs over one chord on one side, where there
// are at least min_members of them; group_of[e] is the group of edge e, or -1.
std::vector<ArcGroup> find_groups(const std::vector<EdgeShape>& shapes, std::vector<int>& group_of);

// The members of g whose tubes may hold a test point of edge e's pair tests
// with them (e straight: its segment; an arc: its tube), appended as runs.
void edge_places(const ArcGroup& g, const EdgeShape& e, std::vector<Places>& out);

// Whether no member of g at the places members can meet any member of other
// at the places others (pairs whose tubes hold their test points): the
// region that holds those tubes of other lies between members of g.
bool groups_apart(const ArcGroup& g, const Places& members, const ArcGroup& other, const Places& others);

}  // namespace arc::detail
