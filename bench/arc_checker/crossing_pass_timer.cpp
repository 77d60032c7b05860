// Times the crossing pass alone, in-process, on one drawing folder (input.txt
// and output.txt, the output beginning with "YES"): the literal pass and the
// fast pass as the checker runs it, each run several times, with the median
// time, the outcome of each and the fast pass's skipped and tested pairs.
// Fails (exit code 1) when the outcomes differ.
//
//   crossing_pass_timer FOLDER [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "arbiton/stream.h"
#include "judge/drawing.h"
#include "fast_pass/fast_pass.h"
#include "judge/problem.h"
#include "judge/validation.h"

namespace {

template <class Pass>
double median_ms(int runs, Pass pass) {
    std::vector<double> times;
    for (int k = 0; k < runs; ++k) {
        const auto start = std::chrono::steady_clock::now();
        pass();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: crossing_pass_timer FOLDER [RUNS]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    arbiton::CheckStream input;
    arbiton::CheckStream output;
    arbiton::open_stream(input, folder + "/input.txt", arbiton::role_input);
    arbiton::open_stream(output, folder + "/output.txt", arbiton::role_output);
    const arc::ProblemReading problem = arc::read_problem_input(input);
    if (problem.failure) {
        std::fprintf(stderr, "crossing_pass_timer: the test cannot be used\n");
        return 2;
    }
    output.read_line();
    const arc::DrawingReading drawing = arc::read_drawing(output, problem.problem);
    if (drawing.failure) {
        std::fprintf(stderr, "crossing_pass_timer: the drawing cannot be read\n");
        return 2;
    }
    arc::CrossingPass literal;
    arc::CrossingPass fast;
    arc::FastPassCounts counts;
    const double literal_ms =
        median_ms(runs, [&] { literal = arc::literal_crossing_pass(problem.problem, drawing.drawing); });
    const double fast_ms =
        median_ms(runs, [&] { fast = arc::fast_crossing_pass_counted(problem.problem, drawing.drawing, counts); });
    const int edges = problem.problem.edge_count;
    std::printf("edges %d: literal pass %.2f ms, fast pass %.2f ms (%.1fx); "
                "first crossing (%d, %d), dots %d; fast pass skipped %lld pairs, tested %lld (candidates "
                "%lld)\n",
                edges, literal_ms, fast_ms, literal_ms / fast_ms,
                literal.first, literal.second, literal.dots, static_cast<long long>(counts.skipped),
                static_cast<long long>(counts.tested), static_cast<long long>(counts.kept));
    if (literal.first == fast.first && literal.second == fast.second && literal.dots == fast.dots) return 0;
    std::printf("DIFFERENT: the fast pass gives (%d, %d), dots %d\n", fast.first, fast.second, fast.dots);
    return 1;
}
