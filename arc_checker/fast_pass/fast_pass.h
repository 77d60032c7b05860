// The crossing pass the checker runs: the same outcome as literal_crossing_pass
// (the first crossing pair in (i, j) order and the "." pairs up to it) on every
// drawing, with most pairs never visited. A pair is skipped only when a
// necessary condition for the pair test to report a crossing (or a "."
// mark) fails; every other pair goes to edges_cross, in order.
#pragma once

#include <cstdint>

#include "judge/crossing_pass.h"

namespace arc {

// How the pass went: pairs skipped on a stated condition, pairs handed to
// the pair test, and pairs the candidate finder gave the pair conditions
// (for the benchmarks and the tests).
struct FastPassCounts {
    std::int64_t skipped = 0;
    std::int64_t tested = 0;
    std::int64_t kept = 0;
};

// A CrossingPassRoutine.
CrossingPass fast_crossing_pass(const Problem& problem, const Drawing& drawing);

// The same pass, with its counts.
CrossingPass fast_crossing_pass_counted(const Problem& problem, const Drawing& drawing, FastPassCounts& counts);

// Whether this build tests every skipped pair with the pair test as well and
// stops the process on any skipped pair that crosses or writes a "." mark
// (the CMake option ARC_CHECKER_CHECK_SKIPS).
bool fast_pass_checks_skips();

}  // namespace arc
