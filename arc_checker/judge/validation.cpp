/*
 * Checks a drawing in three stages, each relying on the one before, and stops at the first fault.
 * Middle points are tested per edge, then vertices pairwise, and only then are edges tested for
 * crossings by the routine passed in. Ruling out coincident vertices first, with loop edges
 * already refused by read_problem_input, keeps chords of zero length away from the crossing tests.
 * edges_cross picks the test for a pair by its shapes, and literal_crossing_pass applies it to the
 * pairs in order.
 */
#include "judge/validation.h"

#include <cmath>
#include <utility>

#include "arbiton/check.h"
#include "arbiton/text.h"
#include "model/geometry.h"

namespace arc {

using arbiton::operator""_cp866;

namespace detail {

// The shape an edge is tested as: an arc without a circle is its chord.
static bool drawn_straight(const Drawing& drawing, int e) {
    return drawing.edge_straight[e] || !drawing.edge_has_circle[e];
}

static Judgement wrong_drawing(Fault fault, int first, int second, const arbiton::Text255& comment) {
    Judgement judgement;
    judgement.verdict = arbiton::wrong_answer;
    judgement.comment = comment;
    judgement.fault = fault;
    judgement.first = first;
    judgement.second = second;
    return judgement;
}

}  // namespace detail

PairTest edges_cross(const Problem& problem, const Drawing& drawing, int i, int j) {
    bool straight_i = detail::drawn_straight(drawing, i);
    bool straight_j = detail::drawn_straight(drawing, j);
    // After this swap edge i is straight whenever either edge is, so an arc i below means two
    // arcs. For i an arc and j straight, the exchange puts the segment first; with both straight
    // it only reverses their order.
    if (straight_j) {
        std::swap(i, j);
        std::swap(straight_i, straight_j);
    }
    if (!straight_i) return arc_crosses_arc(problem, drawing, i, j);
    if (straight_j) return segment_crosses_segment(problem, drawing, i, j);
    return segment_crosses_arc(problem, drawing, i, j);
}

CrossingPass literal_crossing_pass(const Problem& problem, const Drawing& drawing) {
    CrossingPass pass;
    for (int i = 1; i <= problem.edge_count - 1; ++i) {
        for (int j = i + 1; j <= problem.edge_count; ++j) {
            const PairTest test = edges_cross(problem, drawing, i, j);
            // Counted before the crossing test, so a pair that both dots and crosses still adds
            // its mark; pairs after the first crossing add none.
            if (test.dot) ++pass.dots;
            if (test.cross) {
                pass.first = i;
                pass.second = j;
                return pass;
            }
        }
    }
    return pass;
}

Judgement validate_drawing(const Problem& problem, const Drawing& drawing, CrossingPassRoutine pass_routine) {
    using arbiton::int_to_text;
    const std::vector<Stored>& x = drawing.vertex_x;
    const std::vector<Stored>& y = drawing.vertex_y;

    // Every middle point halfway between its edge's ends: its squared
    // distances to them agree up to a fraction of their sum.
    for (int k = 1; k <= problem.edge_count; ++k) {
        const int a = problem.edge_from[k];
        const int b = problem.edge_to[k];
        const Stored mx = drawing.edge_mid_x[k];
        const Stored my = drawing.edge_mid_y[k];
        const Stored d1 = rounded((x[a] - mx) * (x[a] - mx) + (y[a] - my) * (y[a] - my));
        const Stored d2 = rounded((x[b] - mx) * (x[b] - mx) + (y[b] - my) * (y[b] - my));
        // Only equal distance is required, so the point may lie off the chord: ends (0,0) and
        // (4,0) with middle (2,1) give 5 and 5 and pass, while (2.1,0) gives 4.41 and 3.61 and
        // fails. The <= lets two zero distances pass; the vertex test below then reports the
        // coincident ends.
        const bool halfway = std::fabs(d1 - d2) <= halfway_tolerance * (std::fabs(d1) + std::fabs(d2));
        if (!halfway) {
            return detail::wrong_drawing(Fault::middle_point, k, 0,
                                         "А это вовсе не середина! ("_cp866 + int_to_text(k, 0) + "-e ребро)"_cp866);
        }
    }

    // No two vertices at one position: the same closeness as points_close.
    for (int i = 1; i <= problem.vertex_count - 1; ++i) {
        for (int j = i + 1; j <= problem.vertex_count; ++j) {
            // Offsets of 0.0000004 on both axes sum to 0.0000008 and coincide; 0.0000006 on both
            // sum to 0.0000012 and do not.
            if (points_close(Point{x[i], y[i]}, Point{x[j], y[j]})) {
                return detail::wrong_drawing(Fault::coincident_vertices, i, j,
                                             "Вершины "_cp866 + int_to_text(i, 0) + " и "_cp866 + int_to_text(j, 0) +
                                                 " совпадают"_cp866);
            }
        }
    }

    // No two edges crossing; the first crossing pair in order is reported.
    const CrossingPass pass = pass_routine(problem, drawing);
    Judgement judgement;
    if (pass.crossed()) {
        judgement = detail::wrong_drawing(Fault::crossing_edges, pass.first, pass.second,
                                          "Ребра "_cp866 + int_to_text(pass.first, 0) + " и "_cp866 +
                                              int_to_text(pass.second, 0) + " пересекаются"_cp866);
    }
    // Set last, because wrong_drawing builds a fresh judgement with zero dots.
    judgement.dots = pass.dots;
    return judgement;
}

}  // namespace arc
