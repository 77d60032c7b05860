// The crossing pass the checker runs: the same outcome as literal_crossing_pass
// (the first crossing pair in (i, j) order and the "." pairs up to it) on every
// drawing, with most pairs decided without the pair test. A pair is skipped
// only when a necessary condition for the pair test to report a crossing (or
// a "." mark) fails; every other pair goes to edges_cross, in order.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing.h"
#include "problem.h"
#include "validation.h"

namespace arc {

namespace detail {
class Team;
}  // namespace detail

// How the pass went: pairs skipped on a stated condition and pairs handed to
// the pair test (for the benchmarks and the tests).
struct FastPassCounts {
    std::int64_t skipped = 0;
    std::int64_t tested = 0;
    std::int64_t kept = 0;
};

CrossingPass fast_crossing_pass(const Problem& problem, const Drawing& drawing, FastPassCounts* counts = nullptr);

// The threads and memory of one fast pass over a drawing of edge_count edges
// (none when fast_pass_workers gives one), made before the drawing is read so
// that their start-up overlaps the reading. It serves one pass; dropped
// unused, it ends its threads.
class FastPassTeam {
public:
    explicit FastPassTeam(int edge_count);
    ~FastPassTeam();
    FastPassTeam(const FastPassTeam&) = delete;
    FastPassTeam& operator=(const FastPassTeam&) = delete;

private:
    friend CrossingPass fast_crossing_pass(const Problem& problem, const Drawing& drawing, FastPassTeam& team,
                                           FastPassCounts* counts);
    int edge_count_;
    std::unique_ptr<detail::Team> team_;
};

// The same pass on a team made for it (a team of another number of edges, or
// one already used, leaves the pass to the calling thread).
CrossingPass fast_crossing_pass(const Problem& problem, const Drawing& drawing, FastPassTeam& team,
                                FastPassCounts* counts = nullptr);

// The same pass with its work shared by at most `workers` threads at once,
// the calling one among them (1: all of it on the calling thread). The
// outcome and the counts do not depend on the number or the timing of the
// threads.
CrossingPass fast_crossing_pass_with(const Problem& problem, const Drawing& drawing, int workers,
                                     FastPassCounts* counts = nullptr);

// The workers fast_crossing_pass takes for a drawing of this many edges: one
// for small drawings, else one per processor the process may run on (its
// affinity), at most 16; one under an address-space or data limit below 2 GiB.
int fast_pass_workers(int edge_count);

// Whether this build tests every skipped pair with the pair test as well and
// stops the process on any skipped pair that crosses or writes a "." mark
// (the CMake option ARC_CHECKER_CHECK_SKIPS).
bool fast_pass_checks_skips();

}  // namespace arc
