// The tests of the orthogonal-polygon problem, validated: the canonical
// layout, and a simple orthogonal polygon listed counter-clockwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "arbiton/validation.h"

namespace polygon_validator {

struct Vertex {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct PolygonRules {
    bool any_orientation = false;  // --any-orientation: clockwise is valid too
};

// The first fault of the polygon, or an empty text when it has none. Edge k
// (from 1) joins vertex k to vertex k + 1, edge n vertex n to vertex 1. The
// faults, looked for in this order: fewer than 4 vertices; an edge neither
// horizontal nor vertical, or of length 0; a vertex whose two edges are both
// horizontal or both vertical; two edges not next to each other with a
// common point (a sweep over x, O(n log n)); clockwise order.
std::string polygon_fault(const std::vector<Vertex>& vertices, const PolygonRules& rules);

// Reads one test from in and ends the run: exit 42 when it is valid, 43 with
// the fault otherwise. The layout: the vertex count n on the first line,
// then one vertex "x y" a line (32-bit signed, canonical decimals, one
// blank, LF line ends), nothing after.
[[noreturn]] void validate_polygon_test(arbiton::StrictStream& in, const PolygonRules& rules);

}  // namespace polygon_validator
