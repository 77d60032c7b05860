// Every tolerance of the arc checker, one name per role. Each is the 80-bit
// extended value nearest to its decimal and is compared with extended values.
#pragma once

#include "model/numeric.h"

namespace arc {

// Two reals are equal below this difference (the straight-edge box test, equal radii).
inline constexpr extended equal_tolerance = 0.00001L;
// Two points are one position below this sum |dx| + |dy| (vertices coincide; a
// common point at an end vertex; one centre of two circles).
inline constexpr extended same_point_tolerance = 0.000001L;
// A middle point is halfway when its squared distances to the ends differ by at
// most this fraction of their sum.
inline constexpr extended halfway_tolerance = 0.000001L;
// Two straight edges are parallel below this |det| (a squared length).
inline constexpr extended parallel_tolerance = 1e-13L;
// Parallel straight edges are collinear up to this cross product (a squared length).
inline constexpr extended collinear_tolerance = 1e-10L;
// A point is on an arc's side of its chord when the product of the two side
// values exceeds this (a length to the fourth power: the chord line is not normalised).
inline constexpr extended side_margin = 0.000001L;
// A crossing parameter along a segment must lie strictly between these
// (fractions of the segment).
inline constexpr extended parameter_start = 0.000001L;
inline constexpr extended parameter_end = 0.999999L;
// Collinear edges overlap when each sticks out beyond the other by more than
// this along an axis (a length).
inline constexpr extended overlap_margin = 0.000001L;
// A line only touches a circle while the quarter discriminant h*h - m*w stays
// below this (a length to the fourth power).
inline constexpr extended touch_margin = 0.000001L;

}  // namespace arc
