// Validation of the contestant's drawing: middle points, distinct vertices and
// no two crossing edges.
#pragma once

namespace arc {

// The middle-point tolerance (relative) and the coincidence tolerance
// (absolute): the extended value nearest to 1e-6.
inline constexpr long double middle_point_tolerance = 1e-6L;
inline constexpr long double coincidence_tolerance = 1e-6L;

// Returns only for a valid drawing; otherwise ends the run as wrong_answer
// naming the first faulty edge, vertex pair or edge pair.
void validate_drawing();

// Edges i and j cross as drawn. An arc whose circle cannot be computed is
// taken as straight; the straight edge goes first to the segment-and-arc test,
// and two straight edges go to the segment test in exchanged order.
bool edges_cross(int i, int j);

}  // namespace arc
