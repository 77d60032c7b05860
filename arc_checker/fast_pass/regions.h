// What the fast crossing pass knows of each edge: where its pair tests can
// put a crossing (its region: a box, and for an arc the tube about its
// circle cut by a half-plane), from the drawing and drawing-wide margins.
// The derivations of the regions are in regions.cpp.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "judge/drawing.h"
#include "judge/problem.h"

namespace arc::detail {

// The double rounding unit.
constexpr double unit = 0x1p-53;
// The relative pad of every bound evaluated in double (far above its rounding).
constexpr double pad = 0x1p-40;
constexpr double pi = std::numbers::pi;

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
    // Mag(e) of regions.cpp's notes.
    double mag;
    // The side sign of the middle point with respect to the chord's line (arcs).
    int side;
    // Vertex numbers of the chord.
    int from, to;
    // Bounds of |power| of the chord's ends with respect to the circle (arcs).
    double power_from, power_to;
};

inline bool finite(double v) { return std::isfinite(v); }

// The shapes of edges 1..edge_count (entry 0 is no edge), every region
// built on the drawing-wide margins.
std::vector<EdgeShape> describe_edges(const Problem& problem, const Drawing& drawing);

}  // namespace arc::detail
