// The contestant's drawing: vertex positions and one middle point per edge,
// the shape of every edge (straight segment or circular arc) and the circles
// of the arcs.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "arbiton/stream.h"
#include "model/geometry.h"
#include "judge/judgement.h"
#include "judge/problem.h"

namespace arc {

// Tables indexed from 1 (entry 0 unused): vertices 1..vertex_count, edges
// 1..edge_count of the problem drawn.
struct Drawing {
    std::vector<Stored> vertex_x;
    std::vector<Stored> vertex_y;
    // The same coordinates as points, for the crossing tests.
    std::vector<Point> vertex_point;
    std::vector<Stored> edge_mid_x;
    std::vector<Stored> edge_mid_y;
    // True: the edge is its chord; false: the arc through its ends and middle point.
    std::vector<std::uint8_t> edge_straight;
    // The circle through each edge's ends and middle point, computed once;
    // an arc without one (its middle point exactly on its chord's line) is
    // drawn as its chord.
    std::vector<Circle> edge_circle;
    std::vector<std::uint8_t> edge_has_circle;
};

// A drawing of the problem's size with every entry zero (no edge straight,
// no circle), for filling in place.
Drawing blank_drawing(const Problem& problem);

// Computes edge_circle and edge_has_circle of edge e from its ends and middle point.
void prepare_arc_circle(const Problem& problem, Drawing& drawing, int e);

// The largest coordinate magnitude accepted: with every coordinate within it,
// no squared distance of the middle-point pass can leave the double range.
inline constexpr extended max_coordinate = 1e153L;

// The drawing as far as it could be read, and why it cannot be read further.
struct DrawingReading {
    Drawing drawing;
    // Vertices with both coordinates read, edges with their middle point read
    // (classified, with their circles).
    int vertices_read = 0;
    int edges_read = 0;
    // Empty when the whole drawing was read; otherwise the reading problem
    // (presentation_error for a bad number) that ends the check.
    std::optional<Judgement> failure;
};

// Reads the 2n vertex coordinates and 2m middle-point coordinates of the
// problem's drawing from output and classifies every edge.
DrawingReading read_drawing(arbiton::CheckStream& output, const Problem& problem);

}  // namespace arc
