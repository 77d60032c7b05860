// Crossing tests of two drawn edges: segment and segment, segment and arc,
// arc and arc. They read the drawing's tables and the circles of the arcs.
#pragma once

#include "geometry.h"
#include "problem.h"

namespace arc {

// Scratch records of the tests; each test writes a record before reading it.
extern Circle arc_circle_1;
extern Circle arc_circle_2;
extern Point crossing_point_1;
extern Point crossing_point_2;
extern Point mid_point_1;
extern Point mid_point_2;
extern Point segment_point;

// Tolerances of the crossing tests, as extended constants.
inline constexpr extended parallel_tolerance = 1e-13L;
inline constexpr extended collinear_tolerance = 1e-10L;
// The side product must exceed it; the open parameter range starts above it;
// the overlap margin of collinear edges; below it a line only touches a circle.
inline constexpr extended crossing_margin = 0.000001L;
// The open parameter range ends below it.
inline constexpr extended parameter_end = 0.999999L;

// P and Q lie strictly on the same side of the line of edge e's chord.
bool same_side_of_chord(const Point& P, int e, const Point& Q);
// Both edges straight: the segments cross or overlap.
bool segment_crosses_segment(int a, int b);
// s straight, r an arc: the segment crosses the arc.
bool segment_crosses_arc(int s, int r);
// Both edges arcs: the arcs cross or overlap.
bool arc_crosses_arc(int a, int b);

// Computes the circle of edge e through its ends and its middle point, once,
// before the crossing pass (the tests copy it into their scratch records: the
// same three points always give the same circle, so this only saves the
// recomputation for each of the up to 12 million pairs).
void prepare_arc_circle(int e);
// prepare_arc_circle for every edge of the drawing.
void prepare_arc_circles();

// Whether the arc edge e has a circle; an arc whose circle cannot be computed
// (its middle point exactly on its chord's line) is drawn as its chord.
bool arc_has_circle(int e);

namespace detail {
extern Circle edge_circle[max_edges + 1];
extern bool edge_has_circle[max_edges + 1];
}  // namespace detail

}  // namespace arc
