// The contestant's drawing: vertex positions and one middle point per edge,
// and the shape of every edge (straight segment or circular arc).
#pragma once

#include "geometry.h"
#include "problem.h"

namespace arc {

extern double vertex_x[max_vertices + 1];
extern double vertex_y[max_vertices + 1];
// The same coordinates as points, for the crossing tests.
extern Point vertex_point[max_vertices + 1];
// Two blocks of max_edges + 1 doubles each (entry 0 unused), obtained once by
// read_drawing and kept to the end of the run.
extern double* edge_mid_x;
extern double* edge_mid_y;
// True: the edge is its chord; false: the arc through its ends and middle point.
extern bool edge_straight[max_edges + 1];

// The largest coordinate magnitude accepted: with every coordinate within it,
// no squared distance of the middle-point pass can leave the double range.
inline constexpr extended max_coordinate = 1e153L;

// Reads the 2n vertex coordinates and 2m middle-point coordinates from the
// contestant's output and classifies every edge. A bad number ends the run
// as presentation_error.
void read_drawing();

namespace detail {
// Obtains the two middle-point blocks unless they are already there.
void obtain_middle_point_blocks();
}  // namespace detail

}  // namespace arc
