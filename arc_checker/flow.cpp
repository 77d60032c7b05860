/*
 * Settles the run from two answer lines, one by the contestant and one by the jury, reading and
 * validating a drawing only when the contestant claims YES. That work comes before the lines are
 * compared, so a YES goes through validation whatever the jury says. The second part puts the
 * checker's global tables back to zero so that another check can start in the same process.
 */
#include "flow.h"

#include <algorithm>
#include <iterator>

#include "arbiton/check.h"
#include "arbiton/text.h"
#include "crossings.h"
#include "drawing.h"
#include "geometry.h"
#include "problem.h"
#include "validation.h"

namespace arc {

using arbiton::operator""_cp866;

void run_arc_check() {
    using arbiton::compare_text;
    using arbiton::conclude;

    const arbiton::Text255 contestant_line = arbiton::contestant_output.read_line();
    const arbiton::Text255 jury_line = arbiton::jury_answer.read_line();

    // Contestant NO against jury YES skips this block and ends as a wrong answer below. YES
    // against YES passes through it and reaches the plain ok at the end.
    if (compare_text(contestant_line, "YES"_cp866) == 0) {
        read_problem_input();
        read_drawing();
        validate_drawing();
        // A valid drawing for a test the jury calls unsolvable.
        if (compare_text(jury_line, "NO"_cp866) == 0) conclude(arbiton::judge_failure, "Он нашёл решение!"_cp866);
    }
    if (compare_text(jury_line, contestant_line) != 0) {
        conclude(arbiton::wrong_answer, contestant_line + " вместо "_cp866 + jury_line);
    }
    // The two lines compare equal from here on, so testing the jury's line also settles the
    // contestant's.
    if (compare_text(jury_line, "NO"_cp866) == 0) conclude(arbiton::ok, "No solution"_cp866);
    conclude(arbiton::ok);
}

namespace detail {

void reset_run_state() {
    vertex_count = 0;
    edge_count = 0;
    std::fill(std::begin(edge_from), std::end(edge_from), 0);
    std::fill(std::begin(edge_to), std::end(edge_to), 0);
    std::fill(std::begin(cycle_order), std::end(cycle_order), 0);
    std::fill(std::begin(cycle_position), std::end(cycle_position), 0);
    std::fill(std::begin(link_count), std::end(link_count), 0);
    std::fill(std::begin(vertex_x), std::end(vertex_x), 0.0);
    std::fill(std::begin(vertex_y), std::end(vertex_y), 0.0);
    std::fill(std::begin(vertex_point), std::end(vertex_point), Point{});
    std::fill(std::begin(edge_straight), std::end(edge_straight), false);
    // These two tables are reached through pointers that may still be null. The pointer carries no
    // length, hence the explicit max_edges + 1 entries, index 0 included.
    if (edge_mid_x != nullptr) std::fill(edge_mid_x, edge_mid_x + max_edges + 1, 0.0);
    if (edge_mid_y != nullptr) std::fill(edge_mid_y, edge_mid_y + max_edges + 1, 0.0);
    arc_circle_1 = Circle{};
    arc_circle_2 = Circle{};
    crossing_point_1 = Point{};
    crossing_point_2 = Point{};
    mid_point_1 = Point{};
    mid_point_2 = Point{};
    segment_point = Point{};
    no_intersection = false;
    std::fill(std::begin(detail::edge_circle), std::end(detail::edge_circle), Circle{});
    std::fill(std::begin(detail::edge_has_circle), std::end(detail::edge_has_circle), false);
}

}  // namespace detail

}  // namespace arc
