#include "judge/problem.h"

#include "arbiton/check.h"
#include "arbiton/numbers.h"
#include "arbiton/stream_failure.h"
#include "arbiton/text.h"

namespace arc {

using arbiton::operator""_cp866;

namespace detail {

static Judgement broken_test(const arbiton::Text255& comment) {
    Judgement judgement;
    judgement.verdict = arbiton::judge_failure;
    judgement.comment = comment;
    judgement.fault = Fault::broken_test;
    return judgement;
}

// A vertex number of the test, checked against 1..n before it is stored or
// used as an index; edge names its place in the test ("ребра 3"), 0 the
// cycle ("цикла"). The place is named only in the failure, built when one
// occurs.
static std::optional<std::uint8_t> read_vertex_number(arbiton::CheckStream& input, std::int16_t n, int edge,
                                                      std::optional<Judgement>& failure) {
    const std::int16_t v = arbiton::read_int16(input);
    if (v < 1 || v > n) {
        const arbiton::Text255 where = edge == 0 ? "цикла"_cp866 : "ребра "_cp866 + arbiton::int_to_text(edge, 0);
        failure = broken_test("Неверный тест: вершина "_cp866 + arbiton::int_to_text(v, 0) + " "_cp866 + where +
                              " вне пределов 1.."_cp866 + arbiton::int_to_text(n, 0));
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(v);
}

// The reading and the checks of the test; a failure found here is stored in
// reading.failure, one of the stream escapes through stream_error.
static void read_and_check(arbiton::CheckStream& input, ProblemReading& reading) {
    using arbiton::int_to_text;
    using arbiton::read_int16;
    Problem& problem = reading.problem;
    std::optional<Judgement>& failure = reading.failure;

    // A test beyond the limits of the tables is refused before it is stored.
    const std::int16_t n = read_int16(input);
    if (n < 0 || n > max_vertices) {
        failure = broken_test("Неверный тест: n = "_cp866 + int_to_text(n, 0) + " вне пределов 0..100"_cp866);
        return;
    }
    const std::int16_t m = read_int16(input);
    if (m < 0 || m > max_edges) {
        failure = broken_test("Неверный тест: m = "_cp866 + int_to_text(m, 0) + " вне пределов 0..4950"_cp866);
        return;
    }
    problem.vertex_count = n;
    problem.edge_count = m;

    for (int k = 1; k <= problem.edge_count; ++k) {
        const std::optional<std::uint8_t> from = read_vertex_number(input, n, k, failure);
        if (!from) return;
        problem.edge_from[k] = *from;
        const std::optional<std::uint8_t> to = read_vertex_number(input, n, k, failure);
        if (!to) return;
        problem.edge_to[k] = *to;
        reading.edges_read = k;
    }
    for (int i = 1; i <= problem.vertex_count; ++i) {
        const std::optional<std::uint8_t> v = read_vertex_number(input, n, 0, failure);
        if (!v) return;
        problem.cycle_order[i] = *v;
        reading.cycle_read = i;
    }
    problem.cycle_order[problem.vertex_count + 1] = problem.cycle_order[1];
    for (int i = 1; i <= problem.vertex_count; ++i) {
        problem.cycle_position[problem.cycle_order[i]] = static_cast<std::uint8_t>(i);
    }

    if (!input.seek_eof()) {
        failure = broken_test("Лишняя информация во входном файле"_cp866);
        return;
    }

    // Every pair of consecutive cycle vertices must be joined by exactly one
    // listed edge, in either direction.
    for (int k = 1; k <= problem.edge_count; ++k) {
        for (int probe = 0; probe < 2; ++probe) {
            const int a = probe == 0 ? problem.edge_from[k] : problem.edge_to[k];
            const int b = probe == 0 ? problem.edge_to[k] : problem.edge_from[k];
            const int p = problem.cycle_position[a];
            if (p >= 1 && problem.cycle_order[p + 1] == b) ++problem.link_count[p];
        }
    }
    for (int p = 1; p <= problem.vertex_count; ++p) {
        if (problem.link_count[p] != 1) {
            failure = broken_test("Плохой гамильтонов цикл."_cp866);
            return;
        }
    }

    // A loop edge has a chord of length zero, on which no arc is defined and
    // the crossing tests would divide by zero: such a test is broken.
    for (int k = 1; k <= problem.edge_count; ++k) {
        if (problem.edge_from[k] == problem.edge_to[k]) {
            failure = broken_test("Неверный тест: ребро "_cp866 + int_to_text(k, 0) + " - петля"_cp866);
            return;
        }
    }
}

}  // namespace detail

ProblemReading read_problem_input(arbiton::CheckStream& input) {
    ProblemReading reading;
    const std::optional<arbiton::StreamFailure> stream_failure =
        arbiton::catch_stream_failure([&] { detail::read_and_check(input, reading); });
    if (stream_failure) reading.failure = reading_failure(*stream_failure);
    return reading;
}

}  // namespace arc
