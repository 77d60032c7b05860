// The fast crossing pass: the rows i in order, each row's candidates
// (candidates.h) in increasing j, each candidate through the pair
// conditions (pair_bounds.h), and the pairs they cannot skip through the
// pair test itself, up to the first crossing.
#include "fast_pass/fast_pass.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fast_pass/candidates.h"
#include "fast_pass/filter.h"
#include "fast_pass/pair_bounds.h"
#include "fast_pass/regions.h"
#include "judge/validation.h"

namespace arc {

bool fast_pass_checks_skips() {
#ifdef ARC_CHECKER_CHECK_SKIPS
    return true;
#else
    return false;
#endif
}

namespace detail {

[[noreturn]] static void skipped_pair_crosses(int i, int j, const PairTest& test) {
    std::fprintf(stderr, "arc_checker: the fast pass skipped edges %d and %d, which the pair test finds %s\n", i, j,
                 test.cross ? "crossing" : "writing a \".\" mark");
    std::abort();
}

// In the checking build, the pairs (i, j) for j from next to last, all skipped.
static void check_skipped(const Problem& problem, const Drawing& drawing, int i, int next, int last) {
    if (!fast_pass_checks_skips()) return;
    for (int j = next; j <= last; ++j) {
        const PairTest check = edges_cross(problem, drawing, i, j);
        if (check.cross || check.dot) skipped_pair_crosses(i, j, check);
    }
}

static CrossingPass run_pass(const Problem& problem, const Drawing& drawing, FastPassCounts& counts) {
    const int m = problem.edge_count;
    counts = FastPassCounts{};
    CrossingPass pass;
    if (m < 2) return pass;
    const std::vector<EdgeShape> shapes = describe_edges(problem, drawing);
    const Candidates candidates = find_candidates(shapes);
    const Filter filter = build_filter(shapes, candidates.group_of);
    RowCandidates row;
    for (int i = 1; i <= m - 1; ++i) {
        row_candidates(candidates, shapes, i, row);
        const EdgeShape& p = shapes[static_cast<std::size_t>(i)];
        int next = i + 1;
        std::int64_t tested = 0;
        int stop = m;
        // Decides the candidate (i, j); false once it crosses.
        auto decide = [&](int j) {
            const EdgeShape& q = shapes[static_cast<std::size_t>(j)];
            ++counts.kept;
            if (pair_skipped(p, q)) return true;
            check_skipped(problem, drawing, i, next, j - 1);
            next = j + 1;
            ++tested;
            const PairTest test = edges_cross(problem, drawing, i, j);
            if (test.dot) ++pass.dots;
            if (!test.cross) return true;
            pass.first = i;
            pass.second = j;
            stop = j;
            return false;
        };
        const std::vector<int>& listed = row.listed;
        if (!row.boxed) {
            for (const int j : listed) {
                if (!decide(j)) break;
            }
        } else {
            // The listed places and those the boxes leave that the filter
            // keeps, word by word in increasing j.
            std::size_t at = 0;
            for (std::size_t w = static_cast<std::size_t>(i) >> 6; w < row.boxes.size() && stop == m; ++w) {
                std::uint64_t bits = 0;
                const int word_end = static_cast<int>(w * 64 + 64);
                for (; at < listed.size() && listed[at] < word_end; ++at) bits |= std::uint64_t{1} << (listed[at] & 63);
                for (std::uint64_t boxed = row.boxes[w] & ~bits; boxed != 0; boxed &= boxed - 1) {
                    const int j = static_cast<int>(w * 64) + std::countr_zero(boxed);
                    if (filter_keeps(filter, i, j)) bits |= boxed & -boxed;
                }
                for (; bits != 0 && stop == m; bits &= bits - 1) decide(static_cast<int>(w * 64) + std::countr_zero(bits));
            }
        }
        if (stop == m) check_skipped(problem, drawing, i, next, m);
        counts.tested += tested;
        counts.skipped += (stop - i) - tested;
        if (pass.crossed()) break;
    }
    return pass;
}

}  // namespace detail

CrossingPass fast_crossing_pass(const Problem& problem, const Drawing& drawing) {
    FastPassCounts counts;
    return detail::run_pass(problem, drawing, counts);
}

CrossingPass fast_crossing_pass_counted(const Problem& problem, const Drawing& drawing, FastPassCounts& counts) {
    return detail::run_pass(problem, drawing, counts);
}

}  // namespace arc
