// The judgement of one check as a value: the verdict and comment that end the
// run, what failed with the numbers it names, and the "." marks of the
// crossing pass.
#pragma once

#include <cstdint>

#include "arbiton/check.h"
#include "arbiton/stream_failure.h"
#include "arbiton/text.h"

namespace arc {

enum class Fault : std::uint8_t {
    none,                  // accepted, or the claims agree
    broken_test,           // the test input or the jury's answer cannot be used
    unreadable_output,     // the contestant's output cannot be read
    claim_differs,         // the contestant's first line is not the jury's
    solution_for_no_test,  // a valid drawing for a test the jury calls unsolvable
    middle_point,          // the middle point of edge `first` is not halfway
    coincident_vertices,   // vertices `first` and `second` coincide
    crossing_edges,        // edges `first` and `second` cross
};

struct Judgement {
    arbiton::Verdict verdict = arbiton::ok;
    arbiton::Text255 comment;
    Fault fault = Fault::none;
    // The edge or vertex numbers the fault names, from 1; 0 when it names none.
    int first = 0;
    int second = 0;
    // The "." marks written before the verdict, one per pair of arcs of one
    // circle without a shared end met by the crossing pass.
    int dots = 0;
};

// The judgement of a reading problem: the contestant's when it is in the
// contestant's output, the jury's otherwise.
Judgement reading_failure(const arbiton::StreamFailure& failure);

}  // namespace arc
