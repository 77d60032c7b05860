#include "problem.h"

#include "arbiton/check.h"
#include "arbiton/numbers.h"
#include "arbiton/text.h"

namespace arc {

using arbiton::operator""_cp866;

std::int16_t vertex_count = 0;
std::int16_t edge_count = 0;
std::uint8_t edge_from[max_edges + 1] = {};
std::uint8_t edge_to[max_edges + 1] = {};
std::uint8_t cycle_order[max_vertices + 2] = {};
std::uint8_t cycle_position[max_vertices + 2] = {};
std::int16_t link_count[max_vertices + 1] = {};

namespace detail {

// A vertex number of the test, checked against 1..n before it is stored or
// used as an index; where names the place in the test ("ребра 3", "цикла").
static std::uint8_t read_vertex_number(std::int16_t n, const arbiton::Text255& where) {
    const std::int16_t v = arbiton::read_int16(arbiton::test_input);
    if (v < 1 || v > n) {
        arbiton::conclude(arbiton::judge_failure, "Неверный тест: вершина "_cp866 + arbiton::int_to_text(v, 0) +
                                                      " "_cp866 + where + " вне пределов 1.."_cp866 +
                                                      arbiton::int_to_text(n, 0));
    }
    return static_cast<std::uint8_t>(v);
}

}  // namespace detail

void read_problem_input() {
    using arbiton::conclude;
    using arbiton::int_to_text;
    using arbiton::judge_failure;
    using arbiton::read_int16;
    using arbiton::test_input;

    // A test beyond the limits of the tables is refused before it is stored.
    const std::int16_t n = read_int16(test_input);
    if (n < 0 || n > max_vertices) {
        conclude(judge_failure, "Неверный тест: n = "_cp866 + int_to_text(n, 0) + " вне пределов 0..100"_cp866);
    }
    const std::int16_t m = read_int16(test_input);
    if (m < 0 || m > max_edges) {
        conclude(judge_failure, "Неверный тест: m = "_cp866 + int_to_text(m, 0) + " вне пределов 0..4950"_cp866);
    }
    vertex_count = n;
    edge_count = m;

    for (int k = 1; k <= edge_count; ++k) {
        const arbiton::Text255 where = "ребра "_cp866 + int_to_text(k, 0);
        edge_from[k] = detail::read_vertex_number(n, where);
        edge_to[k] = detail::read_vertex_number(n, where);
    }
    for (int i = 1; i <= vertex_count; ++i) cycle_order[i] = detail::read_vertex_number(n, "цикла"_cp866);
    cycle_order[vertex_count + 1] = cycle_order[1];
    for (int i = 1; i <= vertex_count; ++i) cycle_position[cycle_order[i]] = static_cast<std::uint8_t>(i);

    if (!test_input.seek_eof()) conclude(judge_failure, "Лишняя информация во входном файле"_cp866);

    // Every pair of consecutive cycle vertices must be joined by exactly one
    // listed edge, in either direction.
    for (int k = 1; k <= edge_count; ++k) {
        for (int probe = 0; probe < 2; ++probe) {
            const int a = probe == 0 ? edge_from[k] : edge_to[k];
            const int b = probe == 0 ? edge_to[k] : edge_from[k];
            const int p = cycle_position[a];
            if (p >= 1 && cycle_order[p + 1] == b) ++link_count[p];
        }
    }
    for (int p = 1; p <= vertex_count; ++p) {
        if (link_count[p] != 1) conclude(judge_failure, "Плохой гамильтонов цикл."_cp866);
    }

    // A loop edge has a chord of length zero, on which no arc is defined and
    // the crossing tests would divide by zero: such a test is broken.
    for (int k = 1; k <= edge_count; ++k) {
        if (edge_from[k] == edge_to[k]) {
            conclude(judge_failure, "Неверный тест: ребро "_cp866 + int_to_text(k, 0) + " - петля"_cp866);
        }
    }
}

}  // namespace arc
