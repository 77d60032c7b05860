// The crossing pass as validation sees it: a routine that finds the first
// crossing pair of a drawing in (i, j) order and the "." pairs up to it.
// The literal pass (validation.h) is one; the checker's fast pass
// (fast_pass/) is another with the same outcome on every drawing.
#pragma once

#include "judge/drawing.h"
#include "judge/problem.h"

namespace arc {

// The outcome of the crossing pass over the pairs (i, j), i < j, in order.
struct CrossingPass {
    // The first crossing pair; 0 and 0 when no pair crosses.
    int first = 0;
    int second = 0;
    // The "." pairs met up to and including the first crossing pair.
    int dots = 0;
    bool crossed() const { return first != 0; }
};

using CrossingPassRoutine = CrossingPass (*)(const Problem& problem, const Drawing& drawing);

}  // namespace arc
