/*
 * Checks the drawing held in shared arrays indexed from 1 and passes the first fault it meets to
 * conclude as a wrong answer. The stages run from cheap to costly: middle points, then vertex
 * pairs, then edge pairs. Circles are prepared just before the edge pairs, whose test picks a
 * routine by the shapes of the two edges.
 */
#include "validation.h"

#include <cmath>
#include <utility>

#include "arbiton/check.h"
#include "arbiton/text.h"
#include "crossings.h"
#include "drawing.h"
#include "geometry.h"
#include "problem.h"

namespace arc {

using arbiton::operator""_cp866;

namespace detail {

// The shape an edge is tested as: an arc without a circle is its chord.
static bool drawn_straight(int e) { return edge_straight[e] || !arc_has_circle(e); }

}  // namespace detail

bool edges_cross(int i, int j) {
    bool straight_i = detail::drawn_straight(i);
    bool straight_j = detail::drawn_straight(j);
    // Moves a straight edge into i, so a mixed pair reaches the segment-and-arc test segment
    // first. Two straight edges are exchanged as well: (2, 5) is tested as (5, 2).
    if (straight_j) {
        std::swap(i, j);
        std::swap(straight_i, straight_j);
    }
    // After the exchange, i is an arc only when both edges are.
    if (!straight_i) return arc_crosses_arc(i, j);
    if (straight_j) return segment_crosses_segment(i, j);
    return segment_crosses_arc(i, j);
}

void validate_drawing() {
    using arbiton::conclude;
    using arbiton::int_to_text;
    using arbiton::wrong_answer;

    // Every middle point halfway between its edge's ends.
    for (int k = 1; k <= edge_count; ++k) {
        const int a = edge_from[k];
        const int b = edge_to[k];
        const double mx = edge_mid_x[k];
        const double my = edge_mid_y[k];
        const double d1 = (extended(vertex_x[a]) - extended(mx)) * (extended(vertex_x[a]) - extended(mx)) +
                          (extended(vertex_y[a]) - extended(my)) * (extended(vertex_y[a]) - extended(my));
        const double d2 = (extended(vertex_x[b]) - extended(mx)) * (extended(vertex_x[b]) - extended(mx)) +
                          (extended(vertex_y[b]) - extended(my)) * (extended(vertex_y[b]) - extended(my));
        // The bound is relative to the squared distances. For ends (0, 0) and (10, 0), middle (4,
        // 3) gives 25 and 45 and fails, while (5, 3) gives 34 twice and passes though off the
        // chord. Equality must pass, as both sides are 0 when all three points are one.
        const bool halfway = std::fabs(extended(d1) - extended(d2)) <=
                             middle_point_tolerance * (std::fabs(extended(d1)) + std::fabs(extended(d2)));
        if (!halfway) {
            conclude(wrong_answer, "А это вовсе не середина! ("_cp866 + int_to_text(k, 0) + "-e ребро)"_cp866);
        }
    }

    // No two vertices at one position.
    for (int i = 1; i <= vertex_count - 1; ++i) {
        for (int j = i + 1; j <= vertex_count; ++j) {
            const extended apart = std::fabs(extended(vertex_x[i]) - extended(vertex_x[j])) +
                                   std::fabs(extended(vertex_y[i]) - extended(vertex_y[j]));
            // Distance is |dx| + |dy|, so offsets of 0.0000006 and 0.0000003 count as 0.0000009.
            if (apart < coincidence_tolerance) {
                conclude(wrong_answer, "Вершины "_cp866 + int_to_text(i, 0) + " и "_cp866 + int_to_text(j, 0) +
                                           " совпадают"_cp866);
            }
        }
    }

    // No two edges crossing; the first crossing pair in order is reported.
    prepare_arc_circles();
    // Pairs go by smaller i first, so (2, 5) comes before (3, 4).
    for (int i = 1; i <= edge_count - 1; ++i) {
        for (int j = i + 1; j <= edge_count; ++j) {
            if (edges_cross(i, j)) {
                conclude(wrong_answer, "Ребра "_cp866 + int_to_text(i, 0) + " и "_cp866 + int_to_text(j, 0) +
                                           " пересекаются"_cp866);
            }
        }
    }
}

}  // namespace arc
